#include "tanglor3/shell/PlayerStats.h"

#include <algorithm>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"

int PlayerStats::forceStrength = -1;

PlayerStats::PlayerStats(const std::u16string& path, bool noEncryptedCopy)
    : ConfigFile(path, noEncryptedCopy, false, true, false) {
  std::fill(std::begin(status), std::end(status), -1);
}

PlayerStats::~PlayerStats() = default;

int PlayerStats::ReadInt(const std::u16string& inSection, const std::u16string& key, int defaultValue) {
  return RuntimeNumbers::Truncate(static_cast<double>(Value(inSection, key, static_cast<double>(defaultValue))));
}

std::u16string PlayerStats::BaseSection() const { return gameNumber == 13 ? u"game12" : section; }

void PlayerStats::SetGame(int n) {
  gameNumber = n;
  section = SPN(u"game", n);
}

void PlayerStats::LoadGame(int n, int styles) {
  puzzleCount = std::clamp(styles, 0, kMaxPuzzles / 5) * 5;
  SetGame(n);
  for (int i = 1; i <= kMaxPuzzles; ++i) status[i] = i <= puzzleCount ? 0 : -1;
  const std::u16string stats = Value(section, u"stats", u"");
  // 0: none played last; one past the last puzzle: a finished game.
  gameAt = ConfigRange::Int(this, section, u"gameAt", 1, 0, kMaxPuzzles + 1);
  gameAt2 = ConfigRange::Int(this, section, u"gameAt2", 1, 0, kMaxPuzzles + 1);
  curBase = ReadInt(BaseSection(), u"curBase", 0);
  // Letters are kept as they were read, whatever their value: a longer text
  // is not this file's and is ignored.
  if (!stats.empty() && stats.size() <= static_cast<size_t>(kMaxPuzzles))
    for (size_t i = 0; i < stats.size(); ++i) status[i + 1] = static_cast<int>(stats[i]) - u'a';
}

void PlayerStats::Load() {
  curStep = ReadInt(section, u"curStep", 1);
  curPuzzle = ReadInt(section, u"curPuzzle", 1);
  curScore = ReadInt(section, u"curScore", 0);
  curHints = ReadInt(section, u"curHints", 10);
  // A coin count outside the meter (a hand-edited file) is brought into it.
  posHints = std::clamp(ReadInt(section, u"posHints", 0), 0, 4);
  strength = ReadInt(section, u"strength", -50);
  replays = ConfigRange::Int(this, section, u"replays", 0, 0, kMostReplays);
  SaveStrength(0);
}

void PlayerStats::Save() {
  std::u16string stats;
  for (int i = 1; i <= puzzleCount; ++i) stats += static_cast<char16_t>(u'a' + status[i]);
  Write(section, u"stats", stats);
  Write(section, u"gameAt", gameAt);
  Write(section, u"gameAt2", gameAt2);
  Write(BaseSection(), u"curBase", curBase);
  Flush();
}

void PlayerStats::SaveProgress() {
  Write(section, u"curStep", curStep);
  Write(section, u"curPuzzle", curPuzzle);
  Write(section, u"curScore", curScore);
  SaveHints();
  SaveStrength(0);
}

void PlayerStats::SaveHints() {
  Write(section, u"curHints", curHints);
  Write(section, u"posHints", posHints);
  Flush();
}

void PlayerStats::SetReplays(bool again) {
  // A forced strength is a tester's setting: replays do not count then.
  if (forceStrength != -1) {
    replays = 0;
    return;
  }
  replays = again ? RuntimeNumbers::Add(replays, 1) : 0;
  Write(section, u"replays", replays);
  Flush();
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
  Write(section, u"strength", strength);
  Flush();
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
  else if (s < 4)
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
