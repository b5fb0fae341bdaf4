// The main puzzle's road to a win on the board: a click picks, a second copy
// of the same object makes a match that scores, a wrong pick is a mistake;
// the last match ends the puzzle with the applause, and the solved check
// records the win once and sends what is left on the board away.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/core/LogFile.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

constexpr int kChainSeconds = 10;
constexpr int kSameObjectLaps = 10;
constexpr int kMusicFadeMs = 300;
constexpr int kFlareMs = 300;
constexpr int kFlareTurnMs = 5000;
constexpr int kFlareLoops = 50;
constexpr int kLastPieceMs = 500;
constexpr int kBlinkMs = 500;

}  // namespace

int TanglorGame::lastMatched = -1;

bool TanglorGame::Matches(TanglorPiece* a, TanglorPiece* b) const {
  const bool same = a->objectId == b->objectId ||
                    (options.useAllGloams != 0 && a->objectId / kGloams == b->objectId / kGloams) ||
                    (options.multiTrick != 0 && a->objectId % options.multiTrick == b->objectId % options.multiTrick);
  return same && (options.doubleOn == 0 || a->sizeFlag == b->sizeFlag);
}

void TanglorGame::PieceClicked(TanglorPiece* piece, int button) {
  if (!piece || piece->leaving != 0) return;
  if ((piece->star != 0 && piece->starUsed != 0) || endLocked || (piece == firstPick && piece->star != 0)) return;
  if (GetGameOption(12) == 1 && (piece->letter != 0 || piece->tile != 0)) {
    Sound::Play(u"MISTAKE");
    return;
  }
  const int now = static_cast<int>(myScript->Now() / 1000);
  longestIdle = std::max(longestIdle, now - lastClickTime);
  lastClickTime = now;
  if (InDevelopment() && button == 3) return;
  if (piece->released != 0 && !(piece->star != 0 && options.everyOther != 0)) Sound::Play(u"TANGLOR_CLICK");
  if (piece->gloam != 0) {
    Sound::Play(u"MISTAKE");
    return;
  }
  const int left = GetMatchesLeft();
  if (piece->letter != 0 || piece->coin != 0 || piece->tile != 0) {
    ++specialsTaken;
    myScript->PlayMatchSound();
    ++hits;
    piece->StartLeave();
    ResetIdle();
    if (piece->letter != 0) letterPoints += 25 * left;
    if (piece->tile != 0) tilePoints += 50 * left;
    if (piece->coin != 0) coinPoints += 10 * left;
    return;
  }
  if (options.noMatch != 0) {
    if (GetRole(piece->objectId) == kSingle) {
      myScript->PlayMatchSound();
      ScoreMatch(piece);
      piece->StartLeave();
    } else {
      Mistake();
    }
    return;
  }
  if (piece == firstPick || piece == secondPick) {
    DropSelection();
    return;
  }
  if (options.gameStyle != 0 && options.threes == 0) {
    // Against the belt: a box's copy, or a slice's.
    if (options.gameStyle == 1)
      BoxMatch(piece);
    else if (treadMill && treadMill->MatchOnSlices(piece))
      GloamMatch(piece);
    else
      Mistake();
    return;
  }
  if (!firstPick) {
    firstPick = piece;
    piece->Select();
    return;
  }
  if (Matches(firstPick, piece)) {
    TanglorPiece* first = firstPick;
    firstPick = nullptr;
    GloamMatch(piece);
    myScript->PlayMatchSound();
    first->Deselect();
    first->side = 1;
    piece->side = 0;
    ScoreMatch(piece);
    first->StartLeave();
    piece->StartLeave();
    if (secondPick) {
      secondPick->Deselect();
      secondPick->side = TanglorPiece::kTreadSide;
      secondPick->StartLeave();
      secondPick = nullptr;
    }
    return;
  }
  if (firstPick->star != 0) {
    firstPick->StopRotating(false);
    firstPick = nullptr;
  } else {
    Mistake();
    DropSelection();
  }
  firstPick = piece;
  piece->Select();
}

void TanglorGame::GloamMatch(TanglorPiece*) {
  ++hits;
  ++matchesMade;
}

void TanglorGame::Mistake() {
  Sound::Play(u"MISTAKE");
  static int mistakes = 0;
  if (lapsLeft > 5 && options.smallTop == 0 && mistakes++ % 4 == 0) AdjustCountdown(lapsLeft - 1);
  ++misses;
}

void TanglorGame::ScoreMatch(TanglorPiece* piece) {
  if (piece->letter != 0 || piece->coin != 0 || piece->tile != 0 || piece->gloam != 0 || timeUpLock) return;
  if (options.afterDrag != 0) AdjustCountdown(lapsLeft + 5);
  if (piece->objectId == lastMatched) {
    if (options.doubleStyle == 0) AdjustCountdown(lapsLeft + kSameObjectLaps);
    Sound::Play(u"QUAD");
  }
  lastMatched = piece->objectId;
  counterValue = std::max(counterValue - 1, 0);
  ShowNumber(counterValue);
  if (counterValue >= 1 && counterValue <= 3 && counter) counter->Blink(4 - counterValue, kBlinkMs);
  if (counterValue == 0) {
    piece->lastMatch = 1;
    puzzleOver = true;
    EnableButtons(false);
  }
  if (options.gridLock != 0 || options.useFlashLight != 0 || !questMode) return;
  if (options.gameStyle != 2) chainExtra = 0;
  const int now = static_cast<int>(myScript->Now() / 1000);
  int chain = 1;
  for (int t : matchTimes) chain += t != 0 && t + kChainSeconds > now;
  *std::min_element(matchTimes.begin(), matchTimes.end()) = now;
  static const int kBonus[] = {0, 100, 250, 500, 1000, 5000, 5000};
  SetScore(scoreValue + kBonus[std::min(chain, 6)] + chainExtra);
}

void TanglorGame::EndWonPuzzle(TanglorPiece* piece) {
  counterValue = 0;
  Music::FadeOut(kMusicFadeMs);
  if (playerStats) playerStats->replays = 0;
  if (questMode && playerStats) playerStats->SaveStrength(lapsLeft / 15);
  const int seconds = static_cast<int>(myScript->Now() / 1000) - resumeMark;
  const std::u16string line =
      Text::Format(u"ATRACK = %2d, %2d, %2d, %2d, %2d:%02d, %4d, %3d, %3d, %3d, %2d", puzzleNumber,
                   playerStats ? playerStats->replays : 0, strengthUsed, matchCount, seconds / 60, seconds % 60,
                   startLaps, lapsLeft, hits, misses, options.gameStyle);
  if (history) history->OutLine(line);
  DebugVar2(0, u"%ls", line.c_str());
  DebugFlush();
  endLocked = true;
  puzzleOver = true;
  EnableButtons(false);
  if (options.useFlashLight != 0) RevealFlashlight();
  if (flare) {
    flare->Show();
    flare->LockPriority(10);
    flare->CenterAt(512, 250, false);
    flare->ScaleTo(4.0f, kFlareMs, nullptr);
    flare->Loop(0, kFlareLoops, 0, 0);
    flare->SetRotation(0);
    flare->RotateTo(720, kFlareTurnMs, nullptr);
  }
  Sound::Play(SPN(u"APPLAUSE_", (puzzleNumber - 1) % 4 + 1));
  piece->ChangeState(TanglorPiece::kFlareGrow, kLastPieceMs);
  if (options.gameStyle == 1 && treadMill && piece->boxIndex >= 0)
    if (Box* box = treadMill->GetBox(piece->boxIndex)) box->ChangeState(Box::kSinkAndRefill, 1);
}

void TanglorGame::CheckSolved() {
  inputLocked = false;
  if (GetMatchesLeft() != 0 || sentAway) return;
  sentAway = true;
  PuzzleSolved();
  PlayWinMusic();
  hintLocked = true;
  myScript->lossMark = 0;
  playing = 0;
  inputLocked = true;
  if (treadMill) {
    treadMill->SetPeriod(500);
    treadMill->SetMode(TreadMill::kFlushing, 0);
  }
  if (options.useFlashLight != 0) RevealFlashlight();
  const int n = SendRemainingAway();
  TallyScore(false);
  miniScript->ChangeState(kWon, 15 * n + 1000);
}

void TanglorGame::PuzzleSolved() {
  // Recorded once, whatever leads here again.
  if (!won) {
    won = true;
    RecordWin();
  }
  // A skip wins with matches left: they are cleared, and the check sends the board away.
  if (GetMatchesLeft() != 0) {
    counterValue = 0;
    ShowNumber(0);
    CheckSolved();
  }
}

bool TanglorGame::OnKey(SDLKey key, SDLMod mod) {
  if (MiniGame::OnKey(key, mod)) return true;
  if (!InDevelopment() || inputLocked) return false;
  if (key == SDLK_f) {
    // The first pair on the board is clicked for the player.
    for (int object = 0; object < kObjects; ++object) {
      TanglorPiece* a = boardPieces[0][object];
      TanglorPiece* b = boardPieces[1][object];
      if (!a || !b || a->leaving != 0 || b->leaving != 0) continue;
      PieceClicked(a, 1);
      PieceClicked(b, 1);
      return true;
    }
    return true;
  }
  if (key == SDLK_t) {
    AdjustCountdown(3);
    return true;
  }
  return false;
}
