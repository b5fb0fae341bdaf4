/*
 * Lays out the folder a scenario's game runs in. The chained setters only record wishes; nothing
 * touches the disk until MakeFolder, which copies the content and then writes the overlay in a
 * fixed order: game.cfg, players.cfg, the puzzle's file, the single edits, the plain sheets and
 * the marker. That order decides who wins when two of them set the same key. SetConfigValue and
 * ConfigValue work on a file's whole text, line by line, so comments and unknown keys outlive an
 * edit.
 */
#include "tests/play/PlaySetup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace play {

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Cutting '\r' as well lets files with Windows line ends give the same headers, keys and values.
// Text of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A newline at the end of the text gives no extra empty line, and a last line without one still
// counts. A '\r' stays on its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The section a header line opens ("" for other lines).
std::string HeaderOf(const std::string& line) {
  // A header without its closing bracket still opens a section: both "[game]" and "[game" give
  // "game". Whatever follows the bracket is ignored.
  const std::string trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed[0] != '[') return {};
  const size_t close = trimmed.find(']');
  return trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// "[]" gives an empty name, so it counts as an ordinary line and does not end the section before
// it.
bool IsHeader(const std::string& line) { return !HeaderOf(line).empty(); }

namespace playsetup {

// The key of a "key=value" line ("" for comments and other lines).
std::string KeyOf(const std::string& line) {
  // A line that starts with '=' has an empty key, and so looks to callers like a comment or a
  // blank line.
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';') return {};
  const size_t equals = trimmed.find('=');
  return equals == std::string::npos ? std::string() : Trim(trimmed.substr(0, equals));
}

}  // namespace playsetup

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The quotes keep a path with spaces one argument in the shell command.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

// Example: setting b=2 in [game] of "[game]", "a=1", "[info]" leaves insertAfter at 1, so the
// entry goes in at index 2, just before "[info]".
std::string SetConfigValue(const std::string& text, const std::string& section, const std::string& key,
                           const std::string& value) {
  std::vector<std::string> lines = Lines(text);
  const std::string entry = key + "=" + value;
  // Every line gets a newline, so a text whose last line had none gains one.
  auto joined = [&lines] {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  };
  bool inSection = false;
  // The line after which a new key goes: the section's header or its last key.
  size_t insertAfter = std::string::npos;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsHeader(lines[i])) {
      // The next header ends the search: only the first section of that name is looked at, and
      // insertAfter already marks where a new key goes.
      if (inSection) break;
      inSection = Lower(HeaderOf(lines[i])) == Lower(section);
      // Until a key is seen the header itself is the mark, so in a section without keys the entry
      // goes right beneath the header.
      if (inSection) insertAfter = i;
      continue;
    }
    const std::string lineKey = playsetup::KeyOf(lines[i]);
    // Comments and blank lines do not move insertAfter, so a new key joins the last key rather
    // than following the blank lines before the next section.
    if (!inSection || lineKey.empty()) continue;
    if (Lower(lineKey) == Lower(key)) {
      // The whole line is replaced: the key takes the caller's spelling and a remark behind the
      // old value goes.
      lines[i] = entry;
      return joined();
    }
    insertAfter = i;
  }
  if (insertAfter == std::string::npos) {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  } else {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1, entry);
  }
  return joined();
}

// The first match wins. Unlike SetConfigValue, the search goes on into later sections of the same
// name. A key that is there with nothing behind its '=' gives an empty string, not def.
std::string ConfigValue(const std::string& text, const std::string& section, const std::string& key,
                        const std::string& def) {
  const std::string wantSection = Lower(section);
  const std::string wantKey = Lower(key);
  bool inSection = false;
  for (const std::string& line : Lines(text)) {
    if (IsHeader(line)) {
      inSection = Lower(HeaderOf(line)) == wantSection;
      continue;
    }
    // The second test matters when the wanted key is itself empty: without it, blank lines and
    // comments would match.
    if (!inSection || Lower(playsetup::KeyOf(line)) != wantKey || playsetup::KeyOf(line).empty()) continue;
    const std::string trimmed = Trim(line);
    std::string value = trimmed.substr(trimmed.find('=') + 1);
    // A '#' starts a remark: "stats = ab # note" gives "ab". Without one, find gives npos and min
    // keeps the full length.
    value.resize(std::min(value.find('#'), value.size()));
    return Trim(value);
  }
  return def;
}

PlaySetup& PlaySetup::Game(int game) {
  _game = game;
  return *this;
}

PlaySetup& PlaySetup::Puzzle(int puzzle) {
  _puzzle = puzzle;
  return *this;
}

PlaySetup& PlaySetup::Seed(int seed) {
  _seed = seed;
  return *this;
}

// Options are applied in the order they were added and after MakeFolder's own, so a later call for
// the same key wins, also over a built-in switch.
PlaySetup& PlaySetup::Option(const std::string& key, const std::string& value) {
  _options.emplace_back(key, value);
  return *this;
}

PlaySetup& PlaySetup::Option(const std::string& key, int value) { return Option(key, std::to_string(value)); }

PlaySetup& PlaySetup::Edit(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value) {
  _edits.emplace_back(file, section, key, value);
  return *this;
}

PlaySetup& PlaySetup::Player(const std::string& name) {
  _player = name;
  return *this;
}

Rgb SheetColour(int column, int row) {
  // Sixty-four colours of four levels a channel, at least 70 apart in one;
  // the stride spreads neighbouring frames over all three channels.
  static constexpr uint8_t kLevels[] = {40, 110, 180, 250};
  // 37 is odd and so shares no factor with 64: any 64 frame numbers in a row give 64 different
  // colours, and number 64 repeats number 0. Frame (1, 0) gives i = 37, hence levels 1, 1 and 2:
  // (110, 110, 180). Column and row must not be negative, since i indexes the table.
  const int i = ((row * 12 + column) * 37) % 64;
  return {kLevels[i % 4], kLevels[i / 4 % 4], kLevels[i / 16]};
}

PlaySetup& PlaySetup::PlainSheet(const std::string& picture, int columns, int rows, int frameW, int frameH,
                                 int firstColour) {
  _sheets.push_back({picture, columns, rows, frameW, frameH, firstColour});
  return *this;
}

PlaySetup& PlaySetup::PlainShapes(const std::string& picture, int columns, int rows, int frameW, int frameH,
                                  int firstRow) {
  // The -1 for firstColour makes MakeFolder colour by column and row, which is the branch where
  // firstRow counts.
  _sheets.push_back({picture, columns, rows, frameW, frameH, -1, firstRow, true});
  return *this;
}

PlaySetup& PlaySetup::InWindowBy(const std::string& script) {
  _windowScript = script;
  return *this;
}

// Only the four options and help1 are left alone; the forced game, the seed and the other switches
// still apply.
PlaySetup& PlaySetup::AsShipped() {
  _asShipped = true;
  return *this;
}

PlaySetup& PlaySetup::Bound(int seconds) {
  _bound = seconds;
  return *this;
}

PlaySetup& PlaySetup::SlowFrames(int ms) {
  _shortestFrameMs = ms;
  return *this;
}

// Stops at the first failure and leaves what was laid out so far, so another try needs a new path.
// The reason may be null.
bool PlaySetup::MakeFolder(const std::string& folder, const std::string& contentDir, std::string* reason) const {
  auto fail = [reason](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  // Asked before mkdir, so that missing content leaves no empty folder behind. The sktest helpers
  // answer an empty string for success.
  if (const std::string missing = sktest::ContentMissing(contentDir); !missing.empty()) return fail(missing);
  // mkdir also refuses a folder that exists, which keeps files of an earlier run out of this one.
  if (::mkdir(folder.c_str(), 0755) != 0) return fail("cannot make the folder " + folder);
  if (const std::string why = sktest::MakeGameFolderFrom(folder, contentDir); !why.empty()) return fail(why);

  // game.cfg: the game under test forced at the menu's opening, every entry
  // open, the first start behind, the player's options that would stop play
  // (music, help scenes, a replay of a won puzzle) off, the play history on,
  // the developer keys and captions, no splash pages, frames at most 60 a second
  // as shipped (a game that never rests would take a core from the player).
  std::string options = sktest::ReadText(folder + "/game.cfg");
  std::vector<std::pair<std::string, std::string>> base = {
      {"forceGame", std::to_string(_game)},
      {"forceStep", std::to_string(_puzzle)},
      {"menuUnlock", "17"},
      {"firstCheck", "1"},
      {"doHistory", "1"},
      {"indevelopment", "1"},
      {"splashbypass", "1"},
      {"windowsdelay", "1"},
      {"checkcpu", "0"},
      {"fullscreen", "0"},
  };
  if (!_asShipped)
    for (const char* key : {"gameOption2", "gameOption3", "gameOption9", "gameOption12"}) base.emplace_back(key, "0");
  // The built-in switches go in first and the scenario's options after them, so Option can
  // override each one.
  for (const auto& [key, value] : base) options = SetConfigValue(options, "game", key, value);
  for (const auto& [key, value] : _options) options = SetConfigValue(options, "game", key, value);
  if (!WriteFile(folder + "/game.cfg", options)) return fail("cannot write game.cfg");

  // The file is written whole, so players listed in the content's copy do not carry over.
  const std::string players = "[info]\nn=2\ncurplayer=" + _player + "\ncurplayerid=1\n[players]\n" + _player +
                              "=1\n[playerid]\n" + _player + "=1\n";
  if (!WriteFile(folder + "/players.cfg", players)) return fail("cannot write players.cfg");

  // The puzzle under test: a fixed layout, no help scene before play (unless as shipped).
  if (_game != 0) {
    // The game's number leads to its file by way of gamedesc.cfg: for game 3, a cfg value of "abc"
    // in [game3] means cfg/minigames/abc.cfg.
    const std::string desc = sktest::ReadText(folder + "/cfg/gamedesc.cfg");
    const std::string cfg = ConfigValue(desc, "game" + std::to_string(_game), "cfg");
    const std::string file = folder + "/cfg/minigames/" + cfg + ".cfg";
    if (cfg.empty() || !sktest::PathExists(file))
      return fail("game " + std::to_string(_game) + " has no game file in cfg/gamedesc.cfg");
    std::string text = sktest::ReadText(file);
    const std::string section = "Puzzle" + std::to_string(_puzzle);
    if (_seed != 0) text = SetConfigValue(text, section, "seed1", std::to_string(_seed));
    if (!_asShipped) text = SetConfigValue(text, section, "help1", "0");
    if (!WriteFile(file, text)) return fail("cannot write " + file);
  }

  // Edits come after the files above are written, so they have the last word, even over the seed,
  // help1 and the options in game.cfg.
  for (const auto& [file, section, key, value] : _edits) {
    const std::string path = folder + "/" + file;
    if (!WriteFile(path, SetConfigValue(sktest::ReadText(path), section, key, value))) return fail("cannot write " + path);
  }
  // Every sheet by one run of the tool (a scenario may plain dozens of pictures).
  std::string command = "/usr/bin/python3 " + Quoted(std::string(SK_TOOLS_DIR) + "/plain-sheet.py");
  for (const Sheet& sheet : _sheets) {
    // " --" parts one sheet's arguments from the next; comparing addresses finds the first sheet,
    // which needs none before it.
    if (&sheet != &_sheets.front()) command += " --";
    command += std::string(sheet.keepAlpha ? " --keep-alpha " : " ") + Quoted(folder + "/" + sheet.picture) + " " +
               std::to_string(sheet.frameW) + " " + std::to_string(sheet.frameH) + " " + std::to_string(sheet.columns);
    for (int row = 0; row < sheet.rows; ++row)
      for (int column = 0; column < sheet.columns; ++column) {
        // With firstColour 10 and four columns, frame (2, 1) has number 10 + 4 + 2 = 16, which is
        // SheetColour(4, 1).
        const int n = sheet.firstColour + row * sheet.columns + column;
        const Rgb c = sheet.firstColour < 0 ? SheetColour(column, sheet.firstRow + row) : SheetColour(n % 12, n / 12);
        command += " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
      }
  }
  if (!_sheets.empty() && std::system(command.c_str()) != 0) return fail("cannot make the plain sheets");
  if (!WriteFile(folder + "/forceLocal", "")) return fail("cannot write forceLocal");
  return true;
}

}  // namespace play
