// The main puzzle's road to a win: the last match ends the puzzle with the
// applause, and the solved check records the win once and sends what is left
// on the board away. The rules of a click are TanglorGameMatch.cpp's.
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
#include "tanglor3/shell/TanglorGameNumbers.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

constexpr int kFlareMs = 300;
constexpr int kFlareTurnMs = 5000;
constexpr int kFlareLoops = 50;
constexpr int kLastPieceMs = 500;

}  // namespace

void TanglorGame::EndWonPuzzle(TanglorPiece* piece) {
  Clocks().counterValue = 0;
  Music::FadeOut(TanglorGameNumbers::kMusicFadeMs);
  // Stored as a loss stores its count: the next load must not bring the losses back.
  if (playerStats) playerStats->SetReplays(false);
  if (playerStats) playerStats->SaveStrength(GetLapsLeft() / 15);
  const int seconds = static_cast<int>(myScript->Now() / 1000) - Clocks().resumeMark;
  const std::u16string line =
      Text::Format(u"ATRACK = %2d, %2d, %2d, %2d, %2d:%02d, %4d, %3d, %3d, %3d, %2d", puzzleNumber,
                   playerStats ? playerStats->replays : 0, play.strengthUsed, numbers.matchCount, seconds / 60,
                   seconds % 60, numbers.startLaps, GetLapsLeft(), tally.Hits(), tally.Misses(), options.gameStyle);
  if (history) history->OutLine(line);
  DebugVar2(0, u"%ls", line.c_str());
  DebugFlush();
  play.endLocked = true;
  play.puzzleOver = true;
  EnableButtons(false);
  if (options.useFlashLight != 0) RevealFlashlight();
  if (Hud().flare) {
    Hud().flare->Show();
    Hud().flare->LockPriority(10);
    Hud().flare->CenterAt(512, 250, false);
    Hud().flare->ScaleTo(4.0f, kFlareMs, nullptr);
    Hud().flare->Loop(0, kFlareLoops, 0, 0);
    Hud().flare->SetRotation(0);
    Hud().flare->RotateTo(720, kFlareTurnMs, nullptr);
  }
  const int applause = (puzzleNumber - 1) % 4 + 1;
  Sound::Play(SPN(u"APPLAUSE_", applause));
  // The moment a watcher can count on: the won board stands under the flare
  // until the last piece's flare steps end.
  DebugVar2(0, u"TanglorGame: applause %d stands under the flare", applause);
  piece->ChangeState(TanglorPiece::kFlareGrow, kLastPieceMs);
  if (options.Style() == GameStyle::kBoxes && treadMill && piece->boxIndex >= 0)
    if (Box* box = treadMill->GetBox(piece->boxIndex)) box->ChangeState(Box::kSinkAndRefill, 1);
}

void TanglorGame::CheckSolved() {
  inputLocked = false;
  if (GetMatchesLeft() != 0 || sentAway) return;
  sentAway = true;
  PuzzleSolved();
  PlayWinMusic();
  Rules().hintLocked = true;
  myScript->SetLossMark(false);
  playing = false;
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
  if (!play.won) {
    play.won = true;
    RecordWin();
  }
  // A skip wins with matches left: they are cleared, and the check sends the board away.
  if (GetMatchesLeft() != 0) {
    Clocks().counterValue = 0;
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
      // Layers 0-1 hold a pair; with doubles 2-3 hold the other size's.
      for (int layer : {0, 2}) {
        TanglorPiece* a = boardPieces[layer][object];
        TanglorPiece* b = boardPieces[layer + 1][object];
        if (!a || !b || a->leaving != 0 || b->leaving != 0) continue;
        PieceClicked(a, 1);
        PieceClicked(b, 1);
        return true;
      }
    }
    return true;
  }
  if (key == SDLK_t) {
    SetCountdown(3);
    return true;
  }
  if (key == SDLK_c) {
    AddExtraPair();
    return true;
  }
  if (key == SDLK_h) {
    // The best pair blinks, then is clicked for the player.
    watch.Search().SetQuiet(true);
    ShowHint(1);
    if (!IsHintRunning()) watch.Search().SetQuiet(false);
    return true;
  }
  return false;
}
