#pragma once
// The new picture is uncovered in place, from a side or a corner, as if a
// cover were pulled off it. An unknown style uncovers nothing until the end,
// when the new picture becomes the background.
#include "stagekit2/stage/ScreenTransition.h"

// The side or corner the new picture comes in from.
enum WipeStyle : int {
  WIPE_FROM_RIGHT = 0,
  WIPE_FROM_LEFT = 1,
  WIPE_FROM_BOTTOM = 2,
  WIPE_FROM_TOP = 3,
  WIPE_FROM_BOTTOM_RIGHT = 4,
  WIPE_FROM_BOTTOM_LEFT = 5,
  WIPE_FROM_TOP_RIGHT = 6,
  WIPE_FROM_TOP_LEFT = 7,
};

class ScreenTransitionWipe : public ScreenTransition {
 public:
  ScreenTransitionWipe(AnimationManager* stage, Image* image, int ms, CueListener* listener, WipeStyle style);
  ~ScreenTransitionWipe() override = default;

  void TransitionBegin() override;
  void DoIt(Canvas* canvas, Rectangle* r) override;
  void TransitionEnded() override;
  virtual void SetStyle(WipeStyle style) { _style = style; }

 private:
  int _style;
};
