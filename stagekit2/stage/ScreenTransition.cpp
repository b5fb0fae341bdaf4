#include "stagekit2/stage/ScreenTransition.h"

#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/CueListener.h"

void ScreenTransition::Start() {
  if (_stage) _stage->ScheduleScreenTransition(this);
}

void ScreenTransition::TransitionBegin() {
  if (_listener) _listener->ScreenTransitionBegun();
}

void ScreenTransition::TransitionEnded() {
  if (_listener) _listener->ScreenTransitionEnded();
}
