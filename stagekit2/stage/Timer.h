#pragma once
// A countdown on a stage's frame time: started for a duration, it ticks every
// interval and expires at 0. The stage it is attached to steps it each frame
// and detaches it once it has stopped with notification; the stage never
// deletes it.
#include "stagekit2/core/Debug.h"

class AnimationManager;
class GameTime;
class TimerListener;

class Timer : public Debug {
 public:
  // The clock is kept for subclasses; time comes from the stage (may be null).
  Timer(GameTime* clock, int id, AnimationManager* stage, TimerListener* listener);
  // A started timer stops with notification.
  ~Timer() override;

  // An interval of 0 ticks every frame.
  virtual void Start(int duration, unsigned int interval);
  virtual void Restart();
  virtual void Add(unsigned int ms, bool clamp);
  virtual void Subtract(unsigned int ms, bool clamp);
  virtual void Stop(bool silent);
  virtual void Pause();
  virtual void Unpause();
  virtual int GetID();
  // One frame of the stage.
  virtual void DoIt();
  virtual bool CanDetach();
  virtual void Detached();
  virtual int GetTimeRemaining();
  virtual int GetTicksRemaining();
  virtual bool Paused();
  virtual bool Started();
  virtual bool Running();

 protected:
  GameTime* _clock;

 private:
  // The stage's frame time; 0 without a stage.
  unsigned int Now();
  void Adjust(int change);

  int _id;
  bool _started = false;
  bool _halted = true;
  int _remaining = 60;
  int _duration = 60;
  int _interval = 1000;
  TimerListener* _listener;
  AnimationManager* _stage;
  unsigned int _startTime = 0;
  unsigned int _lastTickTime = 0;
  bool _canDetach = false;
  unsigned int _pauseStart = 0;
  unsigned int _pausedTotal = 0;
};
