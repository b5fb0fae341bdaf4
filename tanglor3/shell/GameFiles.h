#pragma once
// Each game's own file, "cfg/minigames/<cfg>.cfg", named by the "cfg" key of
// its section in the game descriptions and registered as "CFG_<cfg>"; and
// what the menu's counts read of it: whether the game is a quest that keeps
// only its place (the step it goes on from) rather than its steps as solved
// puzzles.
#include <string>

class ConfigFile;

namespace GameFiles {

// The resource name of game n's file ("CFG_Not Found" when the descriptions
// name none).
std::u16string ResourceName(ConfigFile* descConfig, int n);
// The path of game n's file ("cfg/minigames/<cfg>.cfg").
std::u16string FilePath(ConfigFile* descConfig, int n);
// Game n's file, registered and read (null when it cannot be read).
ConfigFile* Open(ConfigFile* descConfig, int n);
// [Control] "quest" set and "allQuest" not: its steps are played as other
// games' puzzles, and only the step it stands at is kept.
bool KeepsOnlyItsPlace(ConfigFile* gameFile);

}  // namespace GameFiles
