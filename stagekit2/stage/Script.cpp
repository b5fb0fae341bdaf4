/*
 * Steps a numbered state machine on the stage's time. ChangeState records a target state, a delay
 * and the time of the last frame; DoScript waits until the delay has passed and then calls
 * DoState, where a subclass does the work and schedules what follows. A state that schedules
 * nothing leaves the machine at rest until ChangeState is called again.
 */
#include "stagekit2/stage/Script.h"

#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"

Script::Script(GameTime* time) : Debug(u"Script", 0), _gameTime(time) {
  SetName(u"Script");
  AppStages* app = RunningApp::Stages();
  AnimationManager* stage = app ? app->GetAnimationManager() : nullptr;
  _gameCast = stage ? stage->GetCast() : nullptr;
}

Script::~Script() = default;

void Script::DoState(int) {}
void Script::PositionCursor() {}
void Script::UserActivity(int, int, unsigned int) {}
void Script::DoIt() {}

void Script::DoScript(unsigned int time) {
  if (_subScript) _subScript->DoScript(time);
  _scriptTime = time;
  if (_requestedState >= 0 && !_stateLock && _nextState != _requestedState) ChangeState(_requestedState);
  if (_delay <= 0 || time - _changeTime < static_cast<unsigned int>(_delay)) return;
  // The pending step is cleared before DoState, so a ChangeState or a lock made inside it survives
  // for the next step.
  _stateLock = false;
  _state = _nextState;
  _nextState = -1;
  _delay = 0;
  if (_state == _requestedState) _requestedState = -1;
  DoState(_state);
}

int Script::GetState() { return _state; }
int Script::GetPrevState() { return _prevState; }
int Script::GetNextState() { return _nextState; }

void Script::ChangeState(int state, int delay) {
  if (_stateLock) return;
  if (state == -1) state = _state + 1;
  _prevState = _state;
  // The current state moves at once, but its DoState waits: ChangeState(5, 700) at time 1000 makes
  // GetState return 5 now and runs state 5 on the first frame at 1700 or later.
  _state = state;
  _nextState = state;
  _delay = delay;
  _changeTime = _scriptTime;
}

void Script::ChangeState(int state) { ChangeState(state, 1); }
void Script::ChangeState() { ChangeState(_state + 1, 1); }
void Script::ChangeStateLock(bool lock) { _stateLock = lock; }

void Script::RequestState(int state) {
  _requestedState = state;
  ChangeState(state);
}
void Script::SameState(int delay) { ChangeState(_state, delay); }
void Script::SameState() { ChangeState(_state, 1); }
void Script::SetState(int state) { _state = state; }

bool Script::KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  if (_subScript) _subScript->KeyDown(key, mod, ch, alphanumeric);
  return false;
}

bool Script::KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  if (_subScript) _subScript->KeyUp(key, mod, ch, alphanumeric);
  return false;
}

void Script::AdjustPauseTime(unsigned int ms) {
  if (_subScript) _subScript->AdjustPauseTime(ms);
  // Moving the start keeps the remaining wait: 300 ms left before the pause are still left after
  // it.
  if (_delay > 0) _changeTime += ms;
}

void Script::SetSubScript(Script* script) { _subScript = script; }
