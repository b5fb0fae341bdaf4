#include "tests/play/PlayVerdict.h"

#include <fstream>
#include <iterator>
// GCC 12 at -O1 with AddressSanitizer takes std::function members of the
// regex compiler's states for uninitialized (a known false report): the code is
// the library's own and right.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>

#include "tests/play/PlaySetup.h"

namespace play {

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

ProgressFile ProgressFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return ProgressFile({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::string ProgressFile::Value(const std::string& section, const std::string& key, const std::string& def) const {
  return ConfigValue(_text, section, key, def);
}

char ProgressFile::Stat(int game, int puzzle) const {
  const std::string stats = Value("game" + std::to_string(game), "stats");
  if (puzzle < 1 || static_cast<size_t>(puzzle) > stats.size()) return 0;
  return stats[static_cast<size_t>(puzzle) - 1];
}

std::optional<int> ProgressFile::BestTime(int game, int puzzle) const {
  const std::string value = Value("MiniGame" + std::to_string(game), "BestTime" + std::to_string(puzzle));
  if (value.empty()) return std::nullopt;
  return std::stoi(value);
}

}  // namespace play
