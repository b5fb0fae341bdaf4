/*
 * Derives a game's resource name and path from the same "cfg" text in its description section, so
 * the two stay in step, and uses them to register and fetch its file.
 */
#include "tanglor3/shell/GameFiles.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/stage/Resources.h"

namespace GameFiles {

namespace {

std::u16string FileStem(ConfigFile* descConfig, int n) {
  return ConfigRange::Text(descConfig, Debug::SPN(u"game", n), u"cfg", u"Not Found");
}

}  // namespace

std::u16string ResourceName(ConfigFile* descConfig, int n) { return u"CFG_" + FileStem(descConfig, n); }

std::u16string FilePath(ConfigFile* descConfig, int n) { return u"cfg/minigames/" + FileStem(descConfig, n) + u".cfg"; }

ConfigFile* Open(ConfigFile* descConfig, int n) {
  const std::u16string name = ResourceName(descConfig, n);
  // The name must be registered before GetCfg can look it up.
  Resources::RegisterCfgName(name, FilePath(descConfig, n));
  return Resources::GetCfg(name);
}

// An absent key counts as 0, so a file with neither key gives false.
bool KeepsOnlyItsPlace(ConfigFile* gameFile) {
  return ConfigRange::Whole(gameFile, u"Control", u"quest", 0) != 0 &&
         ConfigRange::Whole(gameFile, u"Control", u"allQuest", 0) == 0;
}

}  // namespace GameFiles
