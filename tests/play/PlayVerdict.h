#pragma once
// Reading a run's outcome back: the attempt lines of the play history (the
// same line in GameHistory.txt and in debug.txt, read by the tests' shared
// reader), and the player's progress file, whose sections are "game<N>" (the puzzles' status letters in
// "stats") and "MiniGame<N>" (the best times, "BestTime<puzzle>").
#include <optional>
#include <string>
#include <vector>

#include "tests/support/AttemptLines.h"

namespace play {

using sktest::Attempts;
using sktest::HistoryLine;
using sktest::ReadHistory;
using sktest::ResultName;

// A player's progress file (<player>.plr), read as the game writes it.
class ProgressFile {
 public:
  explicit ProgressFile(std::string text) : _text(std::move(text)) {}
  static ProgressFile Read(const std::string& path);

  std::string Value(const std::string& section, const std::string& key, const std::string& def = "") const;
  // The status letter of a puzzle of a game ('a' not started, 'b' started,
  // 'c' solved once, 'd' twice, 'e' more); 0 when the file holds none.
  char Stat(int game, int puzzle) const;
  // A puzzle's best time in seconds, when one is stored.
  std::optional<int> BestTime(int game, int puzzle) const;
  const std::string& Text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace play
