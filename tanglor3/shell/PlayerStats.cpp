#include "tanglor3/shell/PlayerStats.h"

#include <algorithm>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/TextFormat.h"

namespace {

// 1 once the player has been shown the game's help.
constexpr const char16_t* kHelpSeen = u"helpSeen";
// The key of a help met apart from the game's.
std::u16string HelpSeenKey(const std::u16string& apart) {
  return apart.empty() ? std::u16string(kHelpSeen) : std::u16string(kHelpSeen) + u"_" + apart;
}
// 1 once the player has completed the quest.
constexpr const char16_t* kCompleted = u"completed";
// A quest's step the quest moved on from without a win ("lost3=1").
constexpr const char16_t* kStepNotWon = u"lost";

}  // namespace

int PlayerStats::forceStrength = -1;

PlayerStats::PlayerStats(const std::u16string& path, bool noEncryptedCopy)
    : ConfigFile(path, noEncryptedCopy, false, true, false) {
  // An emptied or damaged file: the player starts anew, and the log says
  // why; one cut short goes on with what was read, and the log says so.
  MarkItsEnd();
  // Progress kept in memory (nobody chosen yet) has no file: its empty name
  // would point at the data folder itself, which is nothing to warn of.
  if (!path.empty()) SayIfNoSection();
  SayCutShort();
  ForgetGame();
}

void PlayerStats::ForgetGame() {
  SetGame(9);
  puzzleCount = 0;
  std::fill(std::begin(status), std::end(status), -1);
  gameAt = gameAt2 = curBase = 0;
  firstUnsolved = 1;
  stepMarker = currentA = currentB = 0;
}

PlayerStats::~PlayerStats() = default;

int PlayerStats::ReadPlace(const std::u16string& key) {
  const std::u16string text = ConfigRange::Text(this, section, key, u"1");
  if (!RuntimeNumbers::HoldsNumber(text)) return ConfigRange::Int(this, section, key, 1, 0, kMaxPuzzles + 1);
  // Not the nearest bound: past the last puzzle it would read as a finished
  // game. None played last is what a place out of range is taken for.
  return ConfigRange::Replace(this, section, key, static_cast<double>(ConfigRange::Number(this, section, key, 1.0)), 0,
                              kMaxPuzzles + 1, 0);
}

void PlayerStats::Store(const std::u16string& inSection, const char16_t* key, const std::u16string& value) {
  // Each save writes the whole file: one that changes nothing leaves it
  // alone (a game start saves many times; a progress file may be large).
  if (!Holds(inSection, key, value)) Write(inSection, key, value);
}

void PlayerStats::Store(const std::u16string& inSection, const char16_t* key, int value) {
  Store(inSection, key, Text::Format(u"%d", value));
}

std::u16string PlayerStats::BaseSection() const { return gameNumber == 13 ? u"game12" : section; }

bool PlayerStats::StillOnDisk() const {
  for (const std::u16string& path : {GetFileName(), GetFileName() + u"e"})
    if (File::Exists(File::ChooseReadPath(path))) return true;
  return false;
}

void PlayerStats::SetGame(int n) {
  gameNumber = n;
  section = SPN(u"game", n);
}

void PlayerStats::LoadGame(int n, int styles) {
  puzzleCount = std::clamp(styles, 0, kMaxPuzzles / 5) * 5;
  SetGame(n);
  for (int i = 1; i <= kMaxPuzzles; ++i) status[i] = i <= puzzleCount ? 0 : -1;
  const std::u16string stats = ConfigRange::Text(this, section, u"stats", u"");
  // 0: none played last; one past the last puzzle: a finished game.
  gameAt = ReadPlace(u"gameAt");
  gameAt2 = ReadPlace(u"gameAt2");
  // 0: none stored, the game's first picture.
  curBase = ConfigRange::Int(this, BaseSection(), u"curBase", 0, 0, kMostPicture);
  // Letters are kept as they were read, whatever their value: a longer text
  // is not this file's and is ignored. Either is named, once.
  if (stats.size() > static_cast<size_t>(kMaxPuzzles)) {
    ConfigRange::Say(this, section, u"stats", stats, Text::Format(u"holds more than %d letters: it is ignored", kMaxPuzzles));
    return;
  }
  for (size_t i = 0; i < stats.size(); ++i) status[i + 1] = static_cast<int>(stats[i]) - u'a';
  if (std::any_of(stats.begin(), stats.end(), [](char16_t c) { return c < u'a' || c > u'a' + kMostStatus; }))
    ConfigRange::Say(this, section, u"stats", stats, u"holds letters other than a..e: they are kept as they stand");
}

void PlayerStats::Load() {
  curStep = ConfigRange::Int(this, section, u"curStep", 1, 0, kMostSteps);
  curPuzzle = ConfigRange::Int(this, section, u"curPuzzle", 1, 0, kMostSteps);
  curScore = ConfigRange::Int(this, section, u"curScore", 0, 0, kMostScore);
  curHints = ConfigRange::Int(this, section, u"curHints", 10, 0, kMostHints);
  posHints = ConfigRange::Int(this, section, u"posHints", 0, 0, kMostCoins);
  strength = ConfigRange::Int(this, section, u"strength", -50, kLeastStrength, kMostStrength);
  replays = ConfigRange::Int(this, section, u"replays", 0, 0, kMostReplays);
  SaveStrength(0);
}

void PlayerStats::Save() {
  std::u16string stats;
  for (int i = 1; i <= puzzleCount; ++i) stats += static_cast<char16_t>(u'a' + status[i]);
  Store(section, u"stats", stats);
  Store(section, u"gameAt", gameAt);
  Store(section, u"gameAt2", gameAt2);
  Store(BaseSection(), u"curBase", curBase);
  SaveChanges();
}

void PlayerStats::SaveProgress() {
  Store(section, u"curStep", curStep);
  Store(section, u"curPuzzle", curPuzzle);
  Store(section, u"curScore", curScore);
  SaveHints();
  SaveStrength(0);
}

void PlayerStats::SaveHints() {
  Store(section, u"curHints", curHints);
  Store(section, u"posHints", posHints);
  SaveChanges();
}

bool PlayerStats::SaveChanges() {
  if (Flush()) return true;
  LogOnce::Warn(*this, u"The progress cannot be written to " + File::ChooseWritePath(GetFileName()) +
                           u": it is not kept while this goes on (is the data folder writable, with room?)");
  return false;
}

void PlayerStats::SetReplays(bool again) {
  // A forced strength is a tester's setting: replays do not count then.
  if (forceStrength != -1) {
    replays = 0;
    return;
  }
  replays = again ? RuntimeNumbers::Add(replays, 1) : 0;
  Store(section, u"replays", replays);
  SaveChanges();
}

void PlayerStats::SaveStrength(int delta) {
  if (delta == -999) {
    if (stepMarker == 0) {
      strength = 50;
      return;
    }
  } else {
    strength = RuntimeNumbers::Add(strength, std::max(delta, -10));
  }
  if (forceStrength > 100) {
    strength = forceStrength - 100;
    forceStrength = -1;
  } else if (forceStrength != -1) {
    strength = forceStrength;
  }
  // The floor rises with the quest; the ceiling holds over it.
  strength = std::min(std::max(strength, curStep / 2 - 50), 50);
  Store(section, u"strength", strength);
  SaveChanges();
}

void PlayerStats::SetForceStrength(int value) {
  Debug reporter;
  reporter.DebugVar2(0, u"Player Stats SetForceStrength %d", value);
  forceStrength = value;
}

void PlayerStats::SetBase(int n) {
  curBase = n;
  Save();
}

bool PlayerStats::HelpSeen(int game, const std::u16string& apart) {
  return ConfigRange::Int(this, SPN(u"game", game), HelpSeenKey(apart), 0, 0, 1) != 0;
}

void PlayerStats::RecordHelpSeen(int game, const std::u16string& apart) {
  if (HelpSeen(game, apart)) return;
  Write(SPN(u"game", game), HelpSeenKey(apart), 1);
  SaveChanges();
}

void PlayerStats::MarkStepNotWon(int step, bool notWon) {
  if (!InRange(step) || StepNotWon(step) == notWon) return;
  Store(section, SPN(kStepNotWon, step).c_str(), notWon ? 1 : 0);
  SaveChanges();
}

bool PlayerStats::StepNotWon(int step) { return ConfigRange::Int(this, section, SPN(kStepNotWon, step), 0, 0, 1) != 0; }

int PlayerStats::QuestStepsDone(int quest) {
  return std::max(0, ConfigRange::Int(this, SPN(u"game", quest), u"gameAt", 1, 0, kMaxPuzzles + 1) - 1);
}

bool PlayerStats::QuestCompleted(int quest) {
  return ConfigRange::Int(this, SPN(u"game", quest), kCompleted, 0, 0, 1) != 0;
}

void PlayerStats::RecordQuestCompleted() {
  Write(section, kCompleted, 1);
  SaveChanges();
}

int PlayerStats::GetStat(int i) const { return i >= 1 && i <= kMaxPuzzles ? status[i] : -2; }

void PlayerStats::RecordStart(int puzzle, int base) {
  if (!InRange(puzzle)) return;
  gameAt = gameAt2 = puzzle;
  if (base != -1) curBase = base;
  if (status[puzzle] < 1) status[puzzle] = 1;
  Save();
  if (GetDebugVarFlag()) DebugVar2(0, u"On Play 3 %d", puzzle);
}

void PlayerStats::RecordSolved(int puzzle, int base) {
  if (!InRange(puzzle)) return;
  int& s = status[puzzle];
  if (s < 2)
    s = 2;
  else if (s < kMostStatus)
    ++s;
  if (base != -1) curBase = base;
  Save();
}

void PlayerStats::OpenFirstPuzzle() {
  for (int i = 1; i <= puzzleCount; ++i) {
    if (status[i] < 1) {
      status[i] = 0;
      Save();
      return;
    }
  }
}

int PlayerStats::GetGameAt() {
  if (gameAt != 0) return gameAt;
  OpenFirstPuzzle();
  firstUnsolved = 1;
  for (int i = 1; i <= puzzleCount; ++i) {
    if (status[i] < 2) {
      firstUnsolved = i;
      break;
    }
  }
  return firstUnsolved;
}

void PlayerStats::SetCurrent(int a, int b, int puzzle, int step, int marker) {
  currentA = a;
  currentB = b;
  curPuzzle = puzzle;
  curStep = step;
  stepMarker = marker;
}

void PlayerStats::DumpStats() {
  for (int row = 0; row < kMaxPuzzles / 5; ++row) {
    const int* s = &status[row * 5 + 1];
    DebugVar2(0, u"STATS %d - %d%d%d%d%d", row, s[0], s[1], s[2], s[3], s[4]);
  }
}
