#pragma once
// Reading a run's outcome back: the attempt lines of the play history (the
// same line in GameHistory.txt and in debug.txt), and the player's progress
// file, whose sections are "game<N>" (the puzzles' status letters in
// "stats") and "MiniGame<N>" (the best times, "BestTime<puzzle>").
#include <optional>
#include <string>
#include <vector>

namespace play {

// One attempt: "mmm:ss-seed <debug name right-aligned in 20>: P: ppp, T: mm:ss,
// LD: ddd, C: ccc, <result>".
struct HistoryLine {
  enum Result { kDidNotFinish = 0, kWon = 1, kLost = 2 };
  int runMinutes = 0;
  int runSeconds = 0;
  int seed = 0;
  // The game object's debug name (the padding taken off).
  std::string game;
  int puzzle = 0;
  int minutes = 0;
  int seconds = 0;
  int longestPause = 0;
  int actions = 0;
  Result result = kDidNotFinish;
};

// Every attempt line of a history file's or a log's text, in order; other
// lines are passed over.
std::vector<HistoryLine> ReadHistory(const std::string& text);
const char* ResultName(HistoryLine::Result result);

// The lines of that game with that result (puzzle 0: any puzzle).
std::vector<HistoryLine> Attempts(const std::vector<HistoryLine>& lines, const std::string& game,
                                  HistoryLine::Result result, int puzzle = 0);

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
