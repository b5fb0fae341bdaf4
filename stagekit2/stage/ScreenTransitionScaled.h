#pragma once
// The new picture grows out of a point: its size follows the eased progress
// while its centre travels, with the raw progress, from the point to the
// middle of the stage, where it arrives at full size.
#include "stagekit2/base/Pt.h"
#include "stagekit2/stage/ScreenTransition.h"

class ScreenTransitionScaled : public ScreenTransition {
 public:
  ScreenTransitionScaled(AnimationManager* stage, Image* image, int ms, CueListener* listener, Pt centre);
  ~ScreenTransitionScaled() override = default;

  void DoIt(Canvas* canvas, Rectangle* r) override;
  void TransitionEnded() override;

 private:
  Pt _centre;
};
