/*
 * Counts a duration down in the stage's frame time and reports to an optional listener. Start
 * attaches the timer to the stage, but counting begins at the first DoIt, which fixes the start
 * time; later steps recompute the remaining time from it instead of summing frames. Add and
 * Subtract shift that start time, and the total of finished pauses is taken off the stage time. A
 * stop with notification marks the timer for detaching.
 */
#include "stagekit2/stage/Timer.h"

#include <algorithm>

#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/TimerListener.h"

Timer::Timer(GameTime* clock, int id, AnimationManager* stage, TimerListener* listener)
    : Debug(u"Timer", 0), _clock(clock), _id(id), _listener(listener), _stage(stage) {
  SetName(u"Timer");
}

Timer::~Timer() {
  if (_started) Stop(false);
  // The stage would otherwise step a deleted timer.
  if (_stage) _stage->DetachTimer(this);
}

unsigned int Timer::Now() { return _stage ? _stage->GetNow() : 0; }

void Timer::Start(int duration, unsigned int interval) {
  if (_started) return;
  _remaining = _duration = duration;
  _interval = static_cast<int>(interval);
  _canDetach = false;
  if (_stage) _stage->AttachTimer(this);
  _started = true;
  _halted = false;
  if (_listener) _listener->TimerStarted(_id, static_cast<unsigned int>(_remaining));
}

void Timer::Restart() {
  Stop(true);
  Start(_duration, static_cast<unsigned int>(_interval));
}

void Timer::Adjust(int change) {
  // Before the first step nothing counts yet: the change waits in the
  // remaining time, from which counting then begins.
  if (_startTime != 0) _startTime += static_cast<unsigned int>(change);
  if (_listener) _listener->TimerAdjusted(_id, static_cast<unsigned int>(_remaining));
}

void Timer::Add(unsigned int ms, bool clamp) {
  const int before = _remaining;
  _remaining += static_cast<int>(ms);
  if (clamp) _remaining = std::min(_remaining, _duration);
  Adjust(_remaining - before);
}

void Timer::Subtract(unsigned int ms, bool clamp) {
  const int before = _remaining;
  _remaining -= static_cast<int>(ms);
  if (clamp && _remaining < 0) _remaining = 0;
  Adjust(_remaining - before);
}

void Timer::Pause() {
  if (!_started || _halted) return;
  _pauseStart = Now();
  _halted = true;
  if (_listener) _listener->TimerPause(_id, static_cast<unsigned int>(_remaining));
}

void Timer::Unpause() {
  if (!_started || !_halted) return;
  _pausedTotal += Now() - _pauseStart;
  _pauseStart = 0;
  _halted = false;
  if (_listener) _listener->TimerUnpause(_id, static_cast<unsigned int>(_remaining));
}

void Timer::Stop(bool silent) {
  if (!_started) return;
  _started = false;
  _halted = true;
  _startTime = 0;
  // A silent stop, as in Restart, tells the listener nothing and does not mark the timer for
  // detaching.
  if (silent) return;
  if (_listener) _listener->TimerStopped(_id, static_cast<unsigned int>(_remaining));
  _canDetach = true;
}

void Timer::DoIt() {
  const unsigned int t = Now() - _pausedTotal;
  if (!Running()) return;
  if (_startTime == 0) {
    _startTime = t + static_cast<unsigned int>(_remaining - _duration);
    _lastTickTime = t;
  }
  // With a duration of 1000 and a first step at 5000, a step at 5300 leaves 700; an Add of 200
  // then moves the start to 5200, and the same step leaves 900.
  _remaining = static_cast<int>(static_cast<unsigned int>(_duration) + _startTime - t);
  const unsigned int sinceTick = t - _lastTickTime;
  if (sinceTick > static_cast<unsigned int>(std::max(_interval, 0))) {
    // An interval of 0 would divide by zero: count one tick per frame.
    const int ticks = _interval > 0 ? static_cast<int>(sinceTick / static_cast<unsigned int>(_interval)) : 1;
    if (_listener) _listener->TimerTicked(_id, static_cast<unsigned int>(_remaining), ticks);
    // The rest of the division is dropped: 2500 ms at an interval of 1000 report 2 ticks, and the
    // next count starts from here.
    _lastTickTime = t;
  }
  // The listener may have paused or stopped the timer during the tick, so _halted is tested again.
  // On expiry TimerStopped comes before TimerExpired.
  if (_remaining <= 0 && !_halted) {
    Stop(false);
    if (_listener) _listener->TimerExpired(_id);
  }
}

int Timer::GetID() { return _id; }
bool Timer::CanDetach() { return _canDetach; }
void Timer::Detached() { _canDetach = false; }
int Timer::GetTimeRemaining() { return _remaining; }
int Timer::GetTicksRemaining() { return _interval > 0 ? _remaining / _interval : _remaining; }
bool Timer::Paused() { return _halted; }
bool Timer::Started() { return _started; }
bool Timer::Running() { return _started && !_halted; }
