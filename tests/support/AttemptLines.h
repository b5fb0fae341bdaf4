#pragma once
// The attempt lines a game writes when an attempt ends: the same line in the
// play history (GameHistory.txt, after its tick stamp) and in debug.txt
// (after the object's name). One reader for the unit tests and the plays.
#include <string>
#include <vector>

namespace sktest {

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
// "Won", "Lost" or "Did Not Finish", as the line writes it.
const char* ResultName(HistoryLine::Result result);

// The lines of that game with that result (puzzle 0: any puzzle).
std::vector<HistoryLine> Attempts(const std::vector<HistoryLine>& lines, const std::string& game,
                                  HistoryLine::Result result, int puzzle = 0);

// The results of the attempt lines the debug log holds from byte `from` on
// (a size of LogText() taken earlier), in order.
std::vector<std::string> LoggedResults(size_t from);

}  // namespace sktest
