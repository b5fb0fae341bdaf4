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
constexpr int kClearCountdown = -99;
constexpr int kBlinkMs = 250;
constexpr int kLastLapBlinks = 35;

}  // namespace

int TanglorGame::lightTurn = 0;

void TanglorGame::AdjustCountdown(int value) {
  if (puzzleOver || !treadMill) return;
  const bool cleared = value == kClearCountdown;
  if (cleared)
    lapsLeft = 0;
  else if (value < -1)
    lapsLeft += value;
  else
    lapsLeft = value;
  lapsLeft = std::max(lapsLeft, 0);
  if (showCounter != 1 && lapsLeft < kHiddenFloor && !cleared) lapsLeft = kHiddenRefill;
  if (!cleared && !endLocked && lapsLeft == 1 && GetMatchesLeft() < 3 && options.Style() == GameStyle::kPairs &&
      !lastLapBlinkOff)
    for (TanglorPiece* piece : AllPieces())
      if (piece->leaving == 0 && !piece->IsDragging() && GetRole(piece->objectId) == kPaired)
        piece->Attention(kLastLapBlinks, 0);
  if (!cleared && !endLocked && lapsLeft == 0) Lose();
  if (lapsCounter) {
    if (showCounter != 1)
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
  if (matchesMade != 0 || specialsTaken != 0 || pieceReleased != 0) AdjustCountdown(lapsLeft - 1);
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
  forceHelp = true;
  timedOut = true;
  if (playerStats) playerStats->SetReplays(true);
  const int replays = playerStats ? playerStats->replays : 0;
  const int left = GetMatchesLeft();
  int topic = 83;
  if (left >= 4) topic = replays > 1 ? 82 : 80 + myScript->TogglePuzzleSwitch();
  if (replays > 1) myScript->lossMark = 1;
  LogLost();
  if (options.Style() == GameStyle::kBoxes && treadMill)
    for (int k = 0; k < TreadMill::kBoxes; ++k)
      if (Box* box = treadMill->GetBox(k)) box->ChangeState(Box::kSink, 10);
  if (treadMill) {
    treadMill->SetPeriod(500);
    treadMill->SetMode(TreadMill::kFlushing, 0);
  }
  Sound::Play(u"TREADMILL_START");
  playing = 0;
  BrightenStage();
  const std::u16string line =
      Text::Format(u"CTRACK = %2d, %2d, %2d, %2d", puzzleNumber, replays, strengthUsed, left);
  if (history) history->OutLine(line);
  DebugVar2(0, u"%ls", line.c_str());
  DebugFlush();
  if (questMode && longestIdle < 60 && left > 5 && playerStats) playerStats->SaveStrength(std::max(5 - left, -10));
  puzzleOver = true;
  EnableButtons(false);
  ShowHelp(topic, kLost, false);
}
