// What the lap countdown means to the puzzle: the belt's steps take laps off
// once play has begun, the last lap makes the pairs blink, and a count
// reaching 0 loses the puzzle.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/core/LogFile.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorGameNumbers.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

constexpr int kLastLapBlinks = 35;

// The loss's help: with this many matches left the player was far from a
// win, and hears the first losses' two helps in turn, or, replayed more
// than kOftenReplayed times, the replays' help; nearer a win, the near help.
constexpr int kFarFromWin = 4;
constexpr int kOftenReplayed = 1;
constexpr int kFirstLossHelp = 80;
constexpr int kReplayedLossHelp = 82;
constexpr int kNearLossHelp = 83;
// The belt flushes its riders at this step period (ms).
constexpr int kFlushPeriodMs = 500;
// A quest loss with more than kStrengthLeft matches left, played with no
// idle spell of kStrengthIdleS seconds, lowers the player's strength by the
// matches past it, by kMostStrengthDrop at most.
constexpr int kStrengthLeft = 5;
constexpr int kStrengthIdleS = 60;
constexpr int kMostStrengthDrop = 10;

}  // namespace

void TanglorGame::SetCountdown(int count) { ChangeCountdown(count, false); }

void TanglorGame::AddLaps(int more) { ChangeCountdown(laps.Left() + more, false); }

void TanglorGame::ClearCountdown() { ChangeCountdown(0, true); }

void TanglorGame::RestartCountdown() {
  ClearCountdown();
  if (laps.Counter()) laps.Counter()->Show();
  laps.Restart(numbers.startLaps);
}

void TanglorGame::BlinkCounter(int times) {
  if (numbers.showCounter) laps.Blink(times);
}

void TanglorGame::ShowLapsLaying(int n) { laps.ShowLaying(n); }

void TanglorGame::PutCountdownAside(bool grid) {
  if (grid) laps.HideCounter();
  laps.ShowLights(!grid);
  laps.StandAside(-TanglorGameNumbers::kTreadsAside, TanglorGameNumbers::kCountersDown);
}

bool TanglorGame::BindCountdown(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text) {
  return laps.Bind(name, member, text, numbers.showCounter);
}

void TanglorGame::ShowLapsCounter() {
  if (laps.Counter()) laps.Counter()->Show();
}

std::optional<int> TanglorGame::WaitLapsCounter(float scale, int x, int y) {
  CastMemberTextImage* text = laps.Counter();
  if (!text) return std::nullopt;
  text->SetScale(scale, scale);
  text->CenterAt(x, y, false);
  text->Hide();
  return text->GetPriority();
}

void TanglorGame::GlideLapsCounter(int dx, int ms) {
  if (laps.Counter()) laps.Counter()->MoveToRel(dx, 0, ms);
}

void TanglorGame::RaiseCountdown(int dy, int ms) {
  for (CastMemberImage* light : laps.Lights())
    if (light) light->MoveToOrig(ms);
  CastMemberTextImage* text = laps.Counter();
  if (text && laps.Plate()) {
    RiseOnPlate(text, laps.Plate());
  } else if (text) {
    text->SetScale(1.0f, 1.0f);
    text->Move(text->GetOrigin().x, text->GetOrigin().y + dy, false);
    text->MoveToOrig(ms);
  }
  if (CastMemberImage* plate = laps.Plate()) {
    plate->Show();
    plate->MoveToOrig(ms);
  }
}

void TanglorGame::GlideCountdownAway(int ms) {
  laps.GlideAside(-TanglorGameNumbers::kTreadsAside, TanglorGameNumbers::kCountersDown, ms);
}

void TanglorGame::ChangeCountdown(int count, bool cleared) {
  if (play.puzzleOver || !treadMill) return;
  const int left = laps.Count(count, cleared, numbers.showCounter);
  if (!cleared && !play.endLocked && left == 1 && GetMatchesLeft() < 3 && options.Style() == GameStyle::kPairs &&
      !numbers.lastLapBlinkOff)
    for (TanglorPiece* piece : AllPieces())
      if (piece->leaving == 0 && !piece->IsDragging() && GetRole(piece->objectId) == kPaired)
        piece->Attention(kLastLapBlinks, 0);
  if (!cleared && !play.endLocked && left == 0) Lose();
  laps.Show(numbers.showCounter);
}

void TanglorGame::LapStep() {
  if (!playing || play.puzzleOver) return;
  if (play.matchesMade != 0 || play.specialsTaken != 0 || pieceReleased != 0) AddLaps(-1);
  if (const LapCountdown::Warning* warning = laps.Step()) {
    BlinkCounter(warning->blinks);
    Sound::Play(u"LAP_WARNING", warning->loops, nullptr, -1, 1);
  }
}

void TanglorGame::Lose() {
  play.endLocked = true;
  DropSelection();
  // The help below plays in every mode.
  HelpState().forceHelp = true;
  Clocks().timedOut = true;
  if (playerStats) playerStats->SetReplays(true);
  const int replays = playerStats ? playerStats->replays : 0;
  const int left = GetMatchesLeft();
  const bool often = replays > kOftenReplayed;
  int topic = kNearLossHelp;
  if (left >= kFarFromWin) topic = often ? kReplayedLossHelp : kFirstLossHelp + myScript->TogglePuzzleSwitch();
  if (often) myScript->SetLossMark(true);
  LogLost();
  if (options.Style() == GameStyle::kBoxes && treadMill)
    for (int k = 0; k < TreadMill::kBoxes; ++k)
      if (Box* box = treadMill->GetBox(k)) box->ChangeState(Box::kSink, 10);
  if (treadMill) {
    treadMill->SetPeriod(kFlushPeriodMs);
    treadMill->SetMode(TreadMill::kFlushing, 0);
  }
  Sound::Play(u"TREADMILL_START");
  playing = false;
  BrightenStage();
  const std::u16string line =
      Text::Format(u"CTRACK = %2d, %2d, %2d, %2d", puzzleNumber, replays, play.strengthUsed, left);
  if (history) history->OutLine(line);
  DebugVar2(0, u"%ls", line.c_str());
  DebugFlush();
  if (questMode && watch.LongestIdle() < kStrengthIdleS && left > kStrengthLeft && playerStats)
    playerStats->SaveStrength(std::max(kStrengthLeft - left, -kMostStrengthDrop));
  play.puzzleOver = true;
  EnableButtons(false);
  ShowHelp(topic, kLost, false);
}
