/*
 * Keeps the player's idle time as marks that are moved to now, so a spell is a subtraction and no
 * counter runs.
 */
#include "tanglor3/shell/IdleWatch.h"

#include <algorithm>

void IdleWatch::Reset(int now) {
  autoHints = 0;
  hintFlashes = 0;
  search = HintSearch();
  previousFrame = -1;
  helpTwoDueMs = 0;
  idleMark = now;
}

bool IdleWatch::Frame(int now) {
  // With a limit of 2, frames at 10 and 12 are play, while 10 and 13 are a pause. The first frame
  // after a Reset has no predecessor and is no pause.
  const bool paused = previousFrame >= 0 && now - previousFrame > kPauseSeconds;
  previousFrame = now;
  if (!paused) return true;
  idleMark = now;
  lastClick = now;
  return false;
}

void IdleWatch::BeginPlay(int now) {
  lastClick = now;
  idleMark = now;
  longestIdle = 0;
}

void IdleWatch::Clicked(int now) {
  longestIdle = std::max(longestIdle, now - lastClick);
  lastClick = now;
  idleMark = now;
}

bool IdleWatch::Flash(int most) {
  if (hintFlashes >= most) return false;
  ++hintFlashes;
  return true;
}

void IdleWatch::StartSearch(int value, int now) {
  search.Start(value);
  hintFlashes = 0;
  idleMark = now;
}

void IdleWatch::KeepDouble(int object) {
  if (doubleObject < 0) doubleObject = object;
}

int IdleWatch::TakeDouble() {
  const int object = doubleObject;
  doubleObject = -1;
  return object;
}

void IdleWatch::PutOffHelpTwo(unsigned int nowMs, unsigned int quietMs) {
  // 0 means no help waits, so a press must not set a time.
  if (helpTwoDueMs != 0) helpTwoDueMs = nowMs + quietMs;
}
