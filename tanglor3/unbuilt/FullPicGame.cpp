#include "tanglor3/unbuilt/FullPicGame.h"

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
