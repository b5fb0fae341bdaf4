// The lap countdown that the belt drives step by step: set, added to and
// cleared, its warnings, the four status lights that show it in base 4, and
// the loss when it reaches 0.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/core/LogFile.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

// A counter kept hidden never shows a count this low: it is put back up.
constexpr int kHiddenFloor = 200;
constexpr int kHiddenRefill = 300;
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

int TanglorGame::lightTurn = 0;

void TanglorGame::SetCountdown(int laps) { ChangeCountdown(laps, false); }

void TanglorGame::AddLaps(int laps) { ChangeCountdown(lapsLeft + laps, false); }

void TanglorGame::ClearCountdown() { ChangeCountdown(0, true); }

void TanglorGame::ChangeCountdown(int laps, bool cleared) {
  if (puzzleOver || !treadMill) return;
  lapsLeft = std::max(laps, 0);
  if (!showCounter && lapsLeft < kHiddenFloor && !cleared) lapsLeft = kHiddenRefill;
  if (!cleared && !endLocked && lapsLeft == 1 && GetMatchesLeft() < 3 && options.Style() == GameStyle::kPairs &&
      !lastLapBlinkOff)
    for (TanglorPiece* piece : AllPieces())
      if (piece->leaving == 0 && !piece->IsDragging() && GetRole(piece->objectId) == kPaired)
        piece->Attention(kLastLapBlinks, 0);
  if (!cleared && !endLocked && lapsLeft == 0) Lose();
  if (lapsCounter) {
    if (!showCounter)
      lapsCounter->SetText(u"---", false);
    else
      lapsCounter->SetText(lapsLeft == 0 ? std::u16string(u" ") : Text::Format(u"%d", lapsLeft), false);
  }
  ShowLights();
}

void TanglorGame::ShowLights() {
  // Which light takes the lowest digit moves on whenever the count passes a multiple of 4.
  if (lapsLeft % 4 == 1) lightTurn = (lightTurn + 1) % 4;
  int rest = lapsLeft;
  for (int k = 0; k < 4; ++k) {
    if (CastMemberImage* light = statusLights[(lightTurn + k) % 4]) light->SetFrame(rest % 4 + 1, 0);
    rest /= 4;
  }
}

void TanglorGame::LapStep() {
  if (!playing || puzzleOver) return;
  if (matchesMade != 0 || specialsTaken != 0 || pieceReleased != 0) AddLaps(-1);
  if (++lapSteps % 2 == 0 && RuntimeRandom::Next() % 2 == 0) Sound::Play(SPN(u"TING", RuntimeRandom::Next() % 7 + 1));
  struct Warning {
    int laps, blinks, loops;
  };
  static const Warning kWarnings[] = {{100, 2, 0}, {50, 3, 1}, {15, 4, 2}};
  for (const Warning& w : kWarnings) {
    if (lapsLeft != w.laps) continue;
    if (lapsCounter) lapsCounter->SetBlinkByScaling(2.0);
    BlinkCounter(w.blinks);
    Sound::Play(u"LAP_WARNING", w.loops, nullptr, -1, 1);
  }
}

void TanglorGame::Lose() {
  endLocked = true;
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
      Text::Format(u"CTRACK = %2d, %2d, %2d, %2d", puzzleNumber, replays, strengthUsed, left);
  if (history) history->OutLine(line);
  DebugVar2(0, u"%ls", line.c_str());
  DebugFlush();
  if (questMode && longestIdle < kStrengthIdleS && left > kStrengthLeft && playerStats)
    playerStats->SaveStrength(std::max(kStrengthLeft - left, -kMostStrengthDrop));
  puzzleOver = true;
  EnableButtons(false);
  ShowHelp(topic, kLost, false);
}
