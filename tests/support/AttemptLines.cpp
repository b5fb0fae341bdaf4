#include "tests/support/AttemptLines.h"

// GCC 12 at -O1 with AddressSanitizer takes std::function members of the
// regex compiler's states for uninitialized (a known false report): the code is
// the library's own and right.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <sstream>

#include "tests/support/TestSupport.h"

namespace sktest {

namespace {

// The attempt line wherever it stands in a line (the history's tick stamp or
// the log's object name before it).
const std::regex& AttemptPattern() {
  static const std::regex pattern(
      R"((\d+):(\d{2})-(-?\d+) (.+?): P: *(-?\d+), T: *(\d+):(\d{2}), LD: *(-?\d+), C: *(-?\d+), )"
      R"((Won|Lost|Did Not Finish)\s*$)");
  return pattern;
}

HistoryLine::Result ResultOf(const std::string& text) {
  if (text == "Won") return HistoryLine::kWon;
  if (text == "Lost") return HistoryLine::kLost;
  return HistoryLine::kDidNotFinish;
}

}  // namespace

std::vector<HistoryLine> ReadHistory(const std::string& text) {
  std::vector<HistoryLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, AttemptPattern())) continue;
    HistoryLine h;
    h.runMinutes = std::stoi(m[1]);
    h.runSeconds = std::stoi(m[2]);
    h.seed = std::stoi(m[3]);
    h.game = m[4];
    h.game.erase(0, h.game.find_first_not_of(' '));
    h.puzzle = std::stoi(m[5]);
    h.minutes = std::stoi(m[6]);
    h.seconds = std::stoi(m[7]);
    h.longestPause = std::stoi(m[8]);
    h.actions = std::stoi(m[9]);
    h.result = ResultOf(m[10]);
    lines.push_back(h);
  }
  return lines;
}

const char* ResultName(HistoryLine::Result result) {
  switch (result) {
    case HistoryLine::kWon:
      return "Won";
    case HistoryLine::kLost:
      return "Lost";
    default:
      return "Did Not Finish";
  }
}

std::vector<HistoryLine> Attempts(const std::vector<HistoryLine>& lines, const std::string& game,
                                  HistoryLine::Result result, int puzzle) {
  std::vector<HistoryLine> found;
  for (const HistoryLine& line : lines)
    if (line.game == game && line.result == result && (puzzle == 0 || line.puzzle == puzzle)) found.push_back(line);
  return found;
}

std::vector<std::string> LoggedResults(size_t from) {
  const std::string log = LogText();
  std::vector<std::string> results;
  for (const HistoryLine& line : ReadHistory(from < log.size() ? log.substr(from) : std::string()))
    results.push_back(ResultName(line.result));
  return results;
}

}  // namespace sktest
