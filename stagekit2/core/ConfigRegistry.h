#pragma once
// The process-wide registry of configuration files, found by short names:
// the files already opened, by registered name (a "CFG_" name by
// convention), and the paths registered for opening on first use. The
// registry owns the files it holds; lookups hand out borrowed pointers, valid
// until the file is purged or the registry destroyed.
//
// Core's own readers (the lookups of colours, globals and strings, the update
// client) find their files here; the stage's media registries (`Resources`)
// derive from it, so a lookup through either name is the same lookup.
#include <map>
#include <string>

class ConfigFile;

class ConfigRegistry {
 public:
  using CfgMap = std::map<std::u16string, ConfigFile*>;
  using CfgNamesMap = std::map<std::u16string, std::u16string>;

  // The maps, made empty on first use. Callers that walk them hold no lock:
  // use them only while no other thread registers configurations.
  static CfgMap& GetCfgsMap();
  static CfgNamesMap& GetCfgNamesMap();

  // Holds the file under the name (replacing, not deleting, an earlier one)
  // and tells the file its registered name.
  static void RegisterCfg(ConfigFile* cfg, const std::u16string& name);
  // The path to open when the name is first looked up.
  static void RegisterCfgName(const std::u16string& name, const std::u16string& path);
  // The registered file; else opens the registered path, registers it and
  // returns it; else null.
  static ConfigFile* GetCfg(const std::u16string& name);
  // Deletes the file held under the name (written back when changed); its
  // path stays registered, so the next lookup opens it again.
  static void PurgeCfg(const std::u16string& name);
  // PurgeCfg for every key of the section of the configuration cfgName.
  static void PurgeCfgs(const std::u16string& cfgName, const std::u16string& section);
  // Deletes every held file and both maps.
  static void DestroyCfgs();

 protected:
  // Only the registries that extend this one are made.
  ConfigRegistry() = default;

  // Purges, one by one, the names that are the keys of a section of the
  // configuration cfgName; nothing when there is no such configuration.
  static void PurgeSection(const std::u16string& cfgName, const std::u16string& section,
                           void (*purge)(const std::u16string& name));
};
