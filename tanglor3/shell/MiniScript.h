#pragma once
// The driver of a game screen: a script that MyScript runs as its
// sub-script, taking the game through the lifecycle states 300 to 319 and
// handing every other state to the game's own DoState.
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/Script.h"

class GameTime;
class MiniGame;

class MiniScript : public Script, public CueListener {
 public:
  // The game is not owned: it owns its driver.
  MiniScript(GameTime* time, MiniGame* game);

  void DoState(int state) override;
  // The stage's fade of state 304 needs a listener; it hears nothing more.
  void Cue(CastMember* member, int type, int value) override {}

  MiniGame* GetGame() const { return _game; }

 private:
  MiniGame* _game;
};
