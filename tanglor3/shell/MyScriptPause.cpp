// What a game's HUD asks of the flow while the game runs: leaving for the
// menu, the rules over the game, and the "paused" popup.
#include "tanglor3/shell/MyScript.h"

void MyScript::PauseGame() {
  if (!currentGame || pauseState != 0) return;
  pauseState = 2;
  ChangeState(kLeaveGame);
}

void MyScript::ShowGameRules(int page) {
  if (!currentGame || pauseState != 0) return;
  ShowRules(page);
}

bool MyScript::ShowPausedPopup() {
  // No popup layout is part of the game yet: the game goes on.
  return false;
}
