/*
 * Answers questions about a player's progress file from its text, using the configuration lookup
 * of PlaySetup.
 */
#include "tests/play/PlayVerdict.h"

#include <fstream>
#include <iterator>

#include "tests/play/PlaySetup.h"

namespace play {

// A file that cannot be opened gives an empty text, so each later question gets its "nothing
// stored" answer.
ProgressFile ProgressFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return ProgressFile({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::string ProgressFile::Value(const std::string& section, const std::string& key, const std::string& def) const {
  return ConfigValue(_text, section, key, def);
}

char ProgressFile::Stat(int game, int puzzle) const {
  const std::string stats = Value("game" + std::to_string(game), "stats");
  // Puzzles count from 1, letters from 0: with "cab", puzzle 1 is 'c' and puzzle 4 gives 0.
  if (puzzle < 1 || static_cast<size_t>(puzzle) > stats.size()) return 0;
  return stats[static_cast<size_t>(puzzle) - 1];
}

std::optional<int> ProgressFile::BestTime(int game, int puzzle) const {
  const std::string value = Value("MiniGame" + std::to_string(game), "BestTime" + std::to_string(puzzle));
  if (value.empty()) return std::nullopt;
  return std::stoi(value);
}

}  // namespace play
