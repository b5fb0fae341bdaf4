#pragma once
// A screen of the program: a numbered state machine stepped once per frame
// with the stage time. Each state does its work in DoState and schedules the
// next one after a delay in milliseconds. A script may carry one sub-script,
// which is stepped before it and hears keys and pauses first.
#include <SDL.h>

#include "stagekit2/core/Debug.h"

class Cast;
class GameTime;

class Script : public Debug {
 public:
  // The game cast is the main stage's cast at the time of construction.
  explicit Script(GameTime* time);
  ~Script() override;
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // The work of one state; empty here.
  virtual void DoState(int state);
  // One frame: the sub-script first, then the pending state when its delay has passed.
  virtual void DoScript(unsigned int time);
  virtual int GetState();
  virtual int GetPrevState();
  // -1 once the scheduled state has run.
  virtual int GetNextState();
  // Schedules state after delay ms (a delay of 0 or less runs nothing); -1
  // means the current state + 1. Ignored while the lock is set.
  virtual void ChangeState(int state, int delay);
  virtual void ChangeState(int state);
  virtual void ChangeState();
  // While locked, ChangeState is ignored; the lock ends when the pending state runs.
  virtual void ChangeStateLock(bool lock);
  // A state asked from outside the flow (a close of the window), which must
  // not be lost: scheduled as ChangeState does, and asked again on each frame
  // until it has run, once no lock holds it off and whatever the flow
  // scheduled meanwhile.
  void RequestState(int state);
  virtual void SameState(int delay);
  virtual void SameState();
  // Sets the current state without scheduling anything.
  virtual void SetState(int state);
  virtual void PositionCursor();
  virtual void UserActivity(int x, int y, unsigned int ticks);
  // A mouse button went down, told before anything on the stage hears it.
  virtual void UserPress(int x, int y) {}
  // Passed to the sub-script; the base takes no key.
  virtual bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric);
  virtual bool KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric);
  // Moves a pending state on by the time spent paused.
  virtual void AdjustPauseTime(unsigned int ms);
  // Not owned; null removes it.
  virtual void SetSubScript(Script* script);
  virtual void DoIt();

  Script* GetSubScript() const { return _subScript; }
  Cast* GetScriptGameCast() const { return _gameCast; }
  GameTime* GetGameTime() const { return _gameTime; }
  int GetDelay() const { return _delay; }

 protected:
  int _state = 0;
  int _nextState = 0;
  int _prevState = 0;
  int _delay = 1;
  Cast* _gameCast = nullptr;
  unsigned int _changeTime = 0;
  unsigned int _scriptTime = 0;
  GameTime* _gameTime = nullptr;
  bool _stateLock = false;
  Script* _subScript = nullptr;
  // The state RequestState asked for until it runs; -1 for none.
  int _requestedState = -1;
};
