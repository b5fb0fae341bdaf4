#include "stagekit2/core/ConfigFilePlayers.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/OutputFile.h"
#include "stagekit2/core/RandomNumbers.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"

namespace {

constexpr const char16_t* kPlayersPrefix = u"players/";
// A progress file, its scrambled copy, and the name's third file.
constexpr const char16_t* kProgressEndings[] = {u"", u"e", u"b"};

bool AboveLatin1(char16_t c) { return c > 0xFF; }

// The name as it stands in its file name: a Latin-1 letter as itself, one
// above as "#" and its four hex digits.
std::u16string FileStem(const std::u16string& name) {
  std::u16string stem;
  for (char16_t c : name)
    stem += AboveLatin1(c) ? Text::Format(u"#%04x", static_cast<unsigned>(c)) : std::u16string(1, c);
  return stem;
}

// Control characters of a file name as the log shows them.
std::u16string Readable(const std::u16string& text) {
  std::u16string shown;
  for (char16_t c : text) shown += c < u' ' ? Text::Format(u"\\x%02x", static_cast<unsigned>(c)) : std::u16string(1, c);
  return shown;
}

}  // namespace

ConfigFilePlayers::ConfigFilePlayers(const std::u16string& path) : ConfigFile(path, false, false, true, true) {
  SetDescription(u"ConfigFilePlayers");
  MarkItsEnd();
  SayIfNoSection();
  SayCutShort();
  _playerCounter = ReadCounter();
  _currentPlayer = Value(u"info", u"curplayer", u"").Text();
  // Ids are drawn from 0..2147483647.
  _currentPlayerId = ConfigRange::Int(this, u"info", u"curplayerid", 0, 0, INT_MAX);
  _currentPlayerLocation = Value(u"info", u"curplayerloc", u"").Text();
  _currentPlayerRating = Value(u"info", u"curplayerrating", u"").Text();
  if (_playerCounter != 1) return;

  // A new file: the first player is "me". Written at the next flush.
  _playerCounter = 2;
  _currentPlayer = u"me";
  _currentPlayerId = 1;
  _currentPlayerLocation.clear();
  _currentPlayerRating.clear();
  Write(u"info", u"n", 2);
  Write(u"info", u"curplayer", u"");
  Write(u"info", u"curplayerid", 1);
  Write(u"info", u"curplayerloc", u"");
  Write(u"info", u"curplayerrating", u"");
  Write(u"playerid", u"me", 1);
  Write(u"players", u"me", 1);
}

ConfigFilePlayers::~ConfigFilePlayers() { _sortedPlayers.clear(); }

int ConfigFilePlayers::ReadCounter() {
  if (!ValueExists(u"info", u"n")) return 1;
  // A counter that is no number, or lies outside what a counter reaches,
  // goes on after the players listed: a new player sorts last, as always.
  int highest = 0;
  const std::u16string prefix = kPlayersPrefix;
  for (auto it = GetEntries().lower_bound(prefix); it != GetEntries().end() && it->first.starts_with(prefix); ++it)
    highest = std::max(highest, std::clamp(RuntimeNumbers::Truncate(static_cast<double>(it->second)), 0, kMostNumber - 1));
  return ConfigRange::IntOr(this, u"info", u"n", 1, kMostNumber, highest + 1);
}

bool ConfigFilePlayers::IsValidPlayerName(const std::u16string& name) {
  if (name.empty() || name.size() > kMostNameLength || FileStem(name).size() > kMostNameLength) return false;
  if (name.front() == u' ' || name.back() == u' ') return false;
  // A leading dot would hide the player's files among the temporary files
  // of saves (".<file>.XXXXXX"), which a start removes.
  if (name.front() == u'[' || name.front() == u';' || name.front() == u'.') return false;
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c == u'=' || c == u'#') return false;
    // File names once kept the low byte of each character, so a letter such
    // as U+042F was a "/" there, and U+0100 ended the name: never a name.
    const char16_t low = c & 0xFF;
    if (low == 0 || low == u'/' || low == u'\\') return false;
  }
  return true;
}

std::u16string ConfigFilePlayers::ProgressFileName(const std::u16string& name) {
  return IsValidPlayerName(name) ? FileStem(name) + u".plr" : std::u16string();
}

bool ConfigFilePlayers::CarryOverFormerProgress(const std::u16string& name, const std::u16string& folder) {
  const std::u16string file = ProgressFileName(name);
  if (file.empty() || std::none_of(name.begin(), name.end(), AboveLatin1)) return false;
  const std::u16string own = folder + file;
  const std::u16string former = folder + Text::Widen(Text::Narrow(name)) + u".plr";
  for (const char16_t* ending : kProgressEndings)
    if (File::Exists(File::ChooseReadPath(own + ending))) return false;
  bool copied = false;
  for (const char16_t* ending : kProgressEndings) {
    File from(former + ending);
    char* bytes = nullptr;
    int size = 0;
    if (!File::Exists(File::ChooseReadPath(former + ending)) || !from.LoadData(&bytes, size)) continue;
    const std::unique_ptr<char[]> held(bytes);
    // A new file, written whole or not at all.
    OutputFile to(own + ending, ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_BINARY);
    const bool written = to.OpenReplace() && (size == 0 || to.Write(bytes, size) == size);
    if (to.Close() && written) copied = true;
  }
  if (copied) {
    Debug log(u"ConfigFilePlayers", 0);
    LogOnce::Say(log, 0,
                 own + u" is copied from " + Readable(former) +
                     u", the progress file of the name's low bytes, which other names may share (it stays)");
  }
  return copied;
}

bool ConfigFilePlayers::Refuse(const std::u16string& name) {
  if (IsValidPlayerName(name)) return false;
  DebugVar2(0, u"Player name refused (it cannot be stored or named as a file): \"%ls\"", name.c_str());
  return true;
}

std::vector<std::u16string>& ConfigFilePlayers::GetSortedPlayers() {
  struct Listed {
    std::u16string name;
    int number;
  };
  // Kept in descending number order; reversed below, so equal numbers end up
  // in descending name order.
  std::vector<Listed> descending;
  const std::u16string prefix = kPlayersPrefix;
  for (auto it = GetEntries().lower_bound(prefix); it != GetEntries().end() && it->first.starts_with(prefix); ++it) {
    Listed player{it->first.substr(prefix.size()), RuntimeNumbers::Truncate(static_cast<double>(it->second))};
    auto at = descending.begin();
    while (at != descending.end() && at->number >= player.number) ++at;
    descending.insert(at, player);
  }
  _sortedPlayers.clear();
  for (auto it = descending.rbegin(); it != descending.rend(); ++it) _sortedPlayers.push_back(it->name);
  return _sortedPlayers;
}

bool ConfigFilePlayers::AddPlayer(const std::u16string& name) {
  if (Refuse(name)) return false;
  Write(u"players", name, _playerCounter);
  Write(u"playerid", name, static_cast<int>(RandomNumbers::RandInt32(0, 2147483647u)));
  // Past the last number new players share it, sorted by name.
  _playerCounter = std::min(_playerCounter, kMostNumber - 1) + 1;
  Write(u"info", u"n", _playerCounter);
  Flush();
  return true;
}

bool ConfigFilePlayers::AddLocation(const std::u16string& name, const std::u16string& location) {
  if (Refuse(name)) return false;
  Write(u"playerloc", name, location);
  Write(u"info", u"curplayerloc", location);
  Flush();
  return true;
}

bool ConfigFilePlayers::AddRating(const std::u16string& name, int rating) {
  if (Refuse(name)) return false;
  Write(u"playerrating", name, rating);
  Write(u"info", u"curplayerrating", rating);
  Flush();
  return true;
}

bool ConfigFilePlayers::SetCurrentPlayer(const std::u16string& name) {
  if (Refuse(name)) return false;
  _currentPlayer = name;
  Write(u"info", u"curplayer", name);
  _currentPlayerId = ConfigRange::Whole(this, u"playerid", name, 0);
  Write(u"info", u"curplayerid", _currentPlayerId);
  Flush();
  return true;
}

bool ConfigFilePlayers::DeletePlayer(const std::u16string& name) {
  if (!ValueExists(u"players", name)) return false;
  Entries().erase(u"players/" + name);
  MarkChanged();
  Flush();
  // A name that reached the file by hand could point elsewhere: its entry
  // goes, but no file is deleted for it.
  if (Refuse(name)) return true;
  for (const char16_t* ending : kProgressEndings) File::Delete((ProgressFileName(name) + ending).c_str());
  return true;
}

std::u16string ConfigFilePlayers::ContainsPlayer(const std::u16string& name) {
  std::u16string wanted = name;
  StringUtils::ToUpper(wanted);
  for (const auto& player : GetSortedPlayers()) {
    std::u16string upper = player;
    StringUtils::ToUpper(upper);
    if (upper == wanted) return player;
  }
  return std::u16string();
}
