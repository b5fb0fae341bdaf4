#include "tanglor3/unbuilt/FullPicGame.h"

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "tanglor3/shell/MiniScript.h"

FullPicGame::FullPicGame(MyScript* script) : MiniGame(script) { SetName(u"FullPicGame"); }

FullPicGame::~FullPicGame() { destroying = 1; }

void FullPicGame::Initialize() {
  MiniGame::Initialize();
  ReadOptions();
  PlayMusic();
}

void FullPicGame::PuzzleSolved() {
  RecordWin();
  miniScript->ChangeState(kAfterSolved, kLeaveMs);
}

void FullPicGame::NewPuzzle() {
  BeginPuzzle();
  puzzleOpen = 1;
}

void FullPicGame::StartPlay() { NewPuzzle(); }

void FullPicGame::DoState(int state) {
  if (GetPauseState() != 0) miniScript->ChangeState(state, kPausedRetryMs);
}

void FullPicGame::CheckSolved() { inputLocked = false; }

void FullPicGame::RemoveMember(CastMember* member) {
  if (!member) return;
  // Even while the game is being destroyed the cast deletes it as the frame
  // ends: the cast keeps a member it let go until then, so deleting it here
  // would leave the cast a freed member to tell.
  if (cast)
    cast->SafeDelete(member);
  else
    delete member;
}

void FullPicGame::Engage(ScreenObject* object) { MiniGame::Engage(object); }

void FullPicGame::DoIt() { MiniGame::DoIt(); }
