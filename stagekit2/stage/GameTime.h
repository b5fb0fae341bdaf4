#pragma once
// A stage's pausable millisecond clock. Two process-wide test modes bend every
// clock at once: slow motion (each reading advances exactly 1 ms and pauses a
// little) and fast motion (the tick count multiplied).
#include <cstdint>

class GameTime {
 public:
  // A running clock counting from tick 0; also sets the process-wide slow-motion factor.
  explicit GameTime(int slow);
  virtual ~GameTime() = default;

  virtual void Start();
  virtual void Stop();
  virtual bool Stopped();
  virtual unsigned int Time();
  // Milliseconds since Stop, or -1 while running.
  virtual int TimeSinceStopped();
  virtual bool IsRunning();

  // A clock that is not pauseable ignores Stop.
  void SetPauseable(bool pauseable);

  static void SetTestSlow(int factor);
  static void SetTestFast(int factor);

 private:
  uint32_t _startTick = 0;
  int _accumulated = 0;
  uint32_t _stopTick = 0;
  bool _pauseable = true;
  bool _running = true;

  static int s_slowFactor;
  static int s_fastFactor;
  static uint32_t s_slowCounter;
};
