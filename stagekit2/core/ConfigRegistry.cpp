#include "stagekit2/core/ConfigRegistry.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ResourceRegistry.h"

namespace {

// Every configuration lookup reads this registry (for the global and the
// strings configuration), on the main thread and on the loader thread alike.
// A file is opened outside its lock, so opening may look other names up.
ResourceRegistry<ConfigFile>& Cfgs() {
  static ResourceRegistry<ConfigFile> registry;
  return registry;
}

}  // namespace

ConfigRegistry::CfgMap& ConfigRegistry::GetCfgsMap() { return Cfgs().Objects(); }

ConfigRegistry::CfgNamesMap& ConfigRegistry::GetCfgNamesMap() { return Cfgs().Definitions(); }

void ConfigRegistry::RegisterCfg(ConfigFile* cfg, const std::u16string& name) {
  if (!cfg) return;
  Cfgs().Register(cfg, name);
  cfg->SetCfgFileName(name);
}

void ConfigRegistry::RegisterCfgName(const std::u16string& name, const std::u16string& path) {
  Cfgs().RegisterDefinition(name, path);
}

ConfigFile* ConfigRegistry::GetCfg(const std::u16string& name) {
  return Cfgs().FindOrMake(name, [](const std::u16string& cfgName, const std::u16string& path) {
    auto* cfg = new ConfigFile(path, false, false, false, false);
    cfg->SetCfgFileName(cfgName);
    return cfg;
  });
}

void ConfigRegistry::PurgeCfg(const std::u16string& name) { Cfgs().Purge(name); }

void ConfigRegistry::PurgeSection(const std::u16string& cfgName, const std::u16string& section,
                                  void (*purge)(const std::u16string& name)) {
  ConfigFile* cfg = GetCfg(cfgName);
  if (!cfg) return;
  for (const auto& key : cfg->GetKeysInSection(section)) purge(key);
}

void ConfigRegistry::PurgeCfgs(const std::u16string& cfgName, const std::u16string& section) {
  PurgeSection(cfgName, section, PurgeCfg);
}

void ConfigRegistry::DestroyCfgs() { Cfgs().Destroy(); }
