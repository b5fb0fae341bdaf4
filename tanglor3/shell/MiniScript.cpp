/*
 * Turns each state the script enters into a call on its game. Initialize, start of play and the
 * heartbeat chain themselves through timed ChangeState calls, as do the end of play and its music.
 * The remaining cases schedule nothing here, so what follows them is up to the code they call.
 */
#include "tanglor3/shell/MiniScript.h"

#include "stagekit2/app/Framework.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Music.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyScript.h"

namespace {

constexpr int kFadeAwayMs = 500;
constexpr int kWinMusicDelayMs = 300;

}  // namespace

MiniScript::MiniScript(GameTime* time, MiniGame* game) : Script(time), _game(game) { SetName(u"MiniScript"); }

void MiniScript::DoState(int state) {
  Script::DoState(state);
  // A game that cannot be played with its files only waits to be left.
  if (_game->CannotBePlayed()) return;
  switch (state) {
    case MiniGame::kInitialize:
      _game->Initialize();
      ChangeState(MiniGame::kStartPlay, MiniGame::kStartPlayMs);
      break;
    case MiniGame::kStartPlay:
      // Asked for before StartPlay runs, so a state change made inside StartPlay comes later and
      // is not overridden by this one.
      ChangeState(MiniGame::kHeartbeat, MiniGame::kHeartbeatMs);
      _game->StartPlay();
      break;
    case MiniGame::kAfterSolved:
      _game->AfterSolved();
      break;
    case MiniGame::kHeartbeat:
      // Idle until the game moves on by itself.
      ChangeState(MiniGame::kHeartbeat, MiniGame::kHeartbeatMs);
      break;
    case MiniGame::kFadeAway:
      Music::FadeOut(kFadeAwayMs);
      if (AnimationManager* stage = Framework::GetApp() ? Framework::GetApp()->GetAnimationManager() : nullptr) {
        // Full alpha first, so the fade starts from a fully visible stage.
        stage->SetMasterAlpha(255);
        stage->FadeOut(kFadeAwayMs, this, true);
      }
      break;
    case MiniGame::kSolved:
      _game->PuzzleSolved();
      break;
    case MiniGame::kCheckSolved:
      _game->CheckSolved();
      break;
    case MiniGame::kAfterHelp:
      // The one listed state that also reaches the game's own DoState, after play has been
      // resumed.
      _game->ContinueAfterHelp();
      _game->DoState(state);
      break;
    case MiniGame::kEndOfPlay:
      _game->SetEndOfPlay(1);
      // The music follows the end-of-play mark by 300 ms.
      ChangeState(MiniGame::kWinMusic, kWinMusicDelayMs);
      break;
    case MiniGame::kWinMusic:
      _game->PlayWinMusic();
      break;
    case MiniGame::kHelpFinished:
      _game->HelpFinished();
      break;
    case MiniGame::kTimeBonus:
      _game->AwardTimeBonusStep();
      break;
    case MiniGame::kTimeBonusEnd:
      _game->FadeOutTimerBonus();
      break;
    case MiniGame::kLeave:
      _game->LeaveGame();
      break;
    case MiniGame::kEndChooseLevel:
      _game->EndChooseLevel();
      break;
    case MiniGame::kEndChooseLevelResume:
      _game->EndChooseLevelResume();
      break;
    case MiniGame::kNextPuzzle:
      // Goes through MyScript because moving on can mean rebuilding the game itself.
      _game->GetMyScript()->NextPuzzle();
      break;
    default:
      _game->DoState(state);
      break;
  }
}
