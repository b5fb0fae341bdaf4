#include "stagekit2/core/Resources.h"

#include <mutex>
#include <set>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Framework.h"

Framework* Resources::_framework = nullptr;
Resources::CfgMap* Resources::_cfgs = nullptr;
Resources::CfgNamesMap* Resources::_cfgNames = nullptr;

namespace {
// Every configuration lookup reads the registry (for the global and the
// strings configuration), on the main thread and on the loader thread alike.
// Re-entrant: opening a file may look other names up.
std::recursive_mutex& CfgLock() {
  static std::recursive_mutex lock;
  return lock;
}
}  // namespace

Resources::Resources(Framework* framework) : ResourceLoader(framework) {
  _framework = framework;
  // Each kind of load section has its reader; the configuration-file reader
  // comes with the loader itself.
  Start();
}

Resources::~Resources() {
  StopAndWait();
  _framework = nullptr;
}

Framework* Resources::GetFramework() { return _framework; }

Resources::CfgMap& Resources::GetCfgsMap() {
  std::lock_guard<std::recursive_mutex> guard(CfgLock());
  if (!_cfgs) _cfgs = new CfgMap;
  return *_cfgs;
}

Resources::CfgNamesMap& Resources::GetCfgNamesMap() {
  std::lock_guard<std::recursive_mutex> guard(CfgLock());
  if (!_cfgNames) _cfgNames = new CfgNamesMap;
  return *_cfgNames;
}

void Resources::RegisterCfg(ConfigFile* cfg, const std::u16string& name) {
  if (!cfg) return;
  std::lock_guard<std::recursive_mutex> guard(CfgLock());
  GetCfgsMap()[name] = cfg;
  cfg->SetCfgFileName(name);
}

void Resources::RegisterCfgName(const std::u16string& name, const std::u16string& path) {
  std::lock_guard<std::recursive_mutex> guard(CfgLock());
  GetCfgNamesMap()[name] = path;
}

ConfigFile* Resources::GetCfg(const std::u16string& name) {
  std::lock_guard<std::recursive_mutex> guard(CfgLock());
  if (_cfgs) {
    auto found = _cfgs->find(name);
    if (found != _cfgs->end()) return found->second;
  }
  if (!_cfgNames) return nullptr;
  auto path = _cfgNames->find(name);
  if (path == _cfgNames->end()) return nullptr;
  auto* cfg = new ConfigFile(path->second, false, false, false, false);
  RegisterCfg(cfg, name);
  return cfg;
}

void Resources::PurgeCfg(const std::u16string& name) {
  ConfigFile* cfg = nullptr;
  {
    std::lock_guard<std::recursive_mutex> guard(CfgLock());
    if (!_cfgs) return;
    auto found = _cfgs->find(name);
    if (found == _cfgs->end()) return;
    cfg = found->second;
    _cfgs->erase(found);
    // A file held under a second name stays alive for that name.
    for (const auto& entry : *_cfgs)
      if (entry.second == cfg) return;
  }
  delete cfg;
}

void Resources::PurgeCfgs(const std::u16string& cfgName, const std::u16string& section) {
  ConfigFile* cfg = GetCfg(cfgName);
  if (!cfg) return;
  for (const auto& key : cfg->GetKeysInSection(section)) PurgeCfg(key);
}

void Resources::DestroyCfgs() {
  CfgMap* cfgs = nullptr;
  CfgNamesMap* names = nullptr;
  {
    std::lock_guard<std::recursive_mutex> guard(CfgLock());
    cfgs = _cfgs;
    names = _cfgNames;
    _cfgs = nullptr;
    _cfgNames = nullptr;
  }
  if (cfgs) {
    // One file may be held under several names; it is deleted once.
    std::set<ConfigFile*> owned;
    for (const auto& entry : *cfgs) owned.insert(entry.second);
    for (ConfigFile* cfg : owned) delete cfg;
  }
  delete cfgs;
  delete names;
}
