#pragma once
// A change of the whole picture of a stage over a given time. Whoever makes
// one calls Start; the stage then runs a forced fade-out over the
// transition's time and calls the hooks below at fixed points of each frame;
// the transition draws itself where the cast would blit its fade overlay.
// The stage neither owns nor deletes a transition. The kinds derive from it.
class AnimationManager;
class Canvas;
class CueListener;
class Image;
class Rectangle;

class ScreenTransition {
 public:
  ScreenTransition(AnimationManager* stage, Image* image, int ms, CueListener* listener)
      : _stage(stage), _image(image), _time(ms), _listener(listener) {}
  virtual ~ScreenTransition() = default;

  virtual void SetTime(int ms) { _time = ms; }
  virtual int GetTime() { return _time; }
  virtual void SetImage(Image* image) { _image = image; }
  virtual Image* GetImage() { return _image; }
  // Hands the transition to its stage, which starts it at its next frame.
  virtual void Start();
  virtual void TransitionBegin();
  // Draws the transition into r of the stage's paint canvas.
  virtual void DoIt(Canvas* canvas, Rectangle* r) {}
  virtual void StartAnimationCycle() {}
  virtual void EndAnimationCycle() {}
  virtual void TransitionEnded();
  virtual void SetListener(CueListener* listener) { _listener = listener; }
  virtual CueListener* GetListener() { return _listener; }

 protected:
  AnimationManager* _stage;
  Image* _image;
  int _time;
  CueListener* _listener;
};
