#pragma once
// The new picture slides in from a side or a corner, either over what the
// stage paints beneath it, or pushing a snapshot of the old picture out
// before it (sides only). The offsets of each frame are worked out once per
// frame and kept (GetProgress, GetDX, GetDY).
#include "stagekit2/stage/ScreenTransition.h"

// The side or corner the new picture comes in from.
enum SlideStyle : int {
  SLIDE_FROM_RIGHT = 0,
  SLIDE_FROM_LEFT = 1,
  SLIDE_FROM_BOTTOM = 2,
  SLIDE_FROM_TOP = 3,
  SLIDE_FROM_BOTTOM_RIGHT = 4,
  SLIDE_FROM_BOTTOM_LEFT = 5,
  SLIDE_FROM_TOP_RIGHT = 6,
  SLIDE_FROM_TOP_LEFT = 7,
};

class ScreenTransitionSlide : public ScreenTransition {
 public:
  // A pushing slide knows the sides only (styles 0 to 3); an unknown style
  // slides from the right.
  ScreenTransitionSlide(AnimationManager* stage, Image* image, int ms, CueListener* listener, SlideStyle style,
                        bool push);
  ~ScreenTransitionSlide() override;

  // A pushing slide takes its snapshot of the old picture here.
  void TransitionBegin() override;
  void DoIt(Canvas* canvas, Rectangle* r) override;
  void StartAnimationCycle() override;
  void EndAnimationCycle() override {}
  void TransitionEnded() override;
  virtual void SetStyle(SlideStyle style) { _style = style; }

  Canvas* GetSnapshot() const { return _snapshot; }

 protected:
  int _style;
  bool _push;
  Canvas* _snapshot = nullptr;

 private:
  void DeleteSnapshot();
};
