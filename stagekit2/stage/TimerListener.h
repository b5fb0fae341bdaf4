#pragma once
// Told of a Timer's changes; id is the timer's, remaining in milliseconds.
// Every default does nothing.
class TimerListener {
 public:
  virtual ~TimerListener() = default;

  virtual void TimerStarted(int id, unsigned int remaining) {}
  virtual void TimerAdjusted(int id, unsigned int remaining) {}
  virtual void TimerPause(int id, unsigned int remaining) {}
  virtual void TimerUnpause(int id, unsigned int remaining) {}
  virtual void TimerStopped(int id, unsigned int remaining) {}
  virtual void TimerTicked(int id, unsigned int remaining, int ticks) {}
  virtual void TimerExpired(int id) {}
};
