#pragma once
// A slide that squeezes instead of cutting: the new picture is stretched from
// nothing to full size across the stage while the old one (pushing only) is
// squeezed away on the other side. Sides only (styles 0 to 3); another style
// shows the new picture unscaled at once.
#include "stagekit2/stage/ScreenTransitionSlide.h"

class ScreenTransitionSlideScaled : public ScreenTransitionSlide {
 public:
  ScreenTransitionSlideScaled(AnimationManager* stage, Image* image, int ms, CueListener* listener,
                              SlideStyle style, bool push);
  ~ScreenTransitionSlideScaled() override = default;

  void DoIt(Canvas* canvas, Rectangle* r) override;
};
