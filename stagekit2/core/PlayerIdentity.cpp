#include "stagekit2/core/PlayerIdentity.h"

#include <utility>

#include "stagekit2/core/ConfigFilePlayers.h"

void PlayerIdentity::Set(const std::u16string& name, std::u16string shown) {
  // Worked out only for a new name; none (the empty name) has no file.
  if (name != _name) _progressFile = ConfigFilePlayers::ProgressFileName(name);
  _name = name;
  _shown = std::move(shown);
}
