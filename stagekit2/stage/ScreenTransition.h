#pragma once
// A change of the whole picture of a stage over a given time. Whoever makes
// one calls Start; the stage then runs a forced fade-out over the
// transition's time and calls the hooks below at fixed points of each frame;
// the transition draws itself where the cast would blit its fade overlay.
// The stage neither owns nor deletes a transition. The kinds derive from it.
//
// The transition's progress is the stage fade's progress, eased by the
// transition's own easing. At the end the kinds leave the new picture as the
// cast's background (the image stays the caller's; see SetBackgroundImage).
#include <SDL/SDL.h>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/stage/TimeTransform.h"

class AnimationManager;
class Canvas;
class CueListener;
class Image;

class ScreenTransition {
 public:
  ScreenTransition(AnimationManager* stage, Image* image, int ms, CueListener* listener)
      : _stage(stage), _image(image), _time(ms), _listener(listener) {}
  virtual ~ScreenTransition() = default;
  ScreenTransition(const ScreenTransition&) = delete;
  ScreenTransition& operator=(const ScreenTransition&) = delete;

  // From now on every SetBackgroundImage deletes the background it replaces.
  virtual void DeletePrevBackgroundImage() { _deletePrevBackground = true; }
  // Makes image the cast's background; the one it replaces is deleted when
  // DeletePrevBackgroundImage was called (never image itself).
  virtual void SetBackgroundImage(Image* image);
  // The easing of the progress; kinds 4 to 7 bring their built-in tables.
  virtual void SetTimeTransform(TimeTransform kind, float factor);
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

  double GetProgress() const { return _progress; }
  int GetDX() const { return _dx; }
  int GetDY() const { return _dy; }

 protected:
  // Deletes the cast's background image (when deleting is on), after the cast
  // has let go of it.
  virtual void DeletePrevBackgroundImageNow();

  int StageW();
  int StageH();
  // The stage fade's elapsed share, 0 to 1.
  double RawFraction();
  // The raw fraction through the transition's easing; may pass 1 on the
  // overshooting kinds.
  double EasedFraction();
  // The new picture's canvas, or null.
  Canvas* NewPicture();
  // What is left of size at the eased fraction e, cut to whole pixels: the
  // offset of a picture coming in across size.
  static int Remaining(float e, int size);
  // Copies the part (sx, sy, w, h) of source to (x, y) of target; an empty
  // or negative part draws nothing.
  static void DrawPart(Canvas* target, SDL_Surface* source, int sx, int sy, int w, int h, int x, int y);
  // Draws source zoomed by (zx, zy) with its top-left corner at (x, y). A
  // factor of 0 or less, or a zoom that fails, draws nothing.
  static void DrawZoomed(Canvas* target, Canvas* source, float zx, float zy, int x, int y);
  // The end shared by the kinds that leave the new picture behind: it becomes
  // the background, the stage shows unfaded and repaints, the listener hears.
  void EndWithNewBackground();

  AnimationManager* _stage;
  Image* _image;
  int _time;
  CueListener* _listener;
  bool _deletePrevBackground = false;
  double _progress = -1.0;
  int _dx = 0;
  int _dy = 0;
  TimeTransform _easeKind = TT_LINEAR;
  const double* _easeTable = nullptr;
  double _overshoot = 1.0;
  int _easeLength = 100;
};
