#pragma once
// The old picture fades out while the new one fades in. The blend follows the
// stage's master alpha as the forced fade-out lowers it; the easing plays no
// part and the listener hears no steps. The old picture is kept in the
// stage's fade canvas, so this kind needs one. The blend changes the alpha
// settings of the new picture's surface; they are put back at the end, as
// SDL still blends a surface at alpha 255 and would darken it for good.
#include <SDL/SDL.h>

#include "stagekit2/stage/ScreenTransition.h"

class ScreenTransitionCrossFade : public ScreenTransition {
 public:
  ScreenTransitionCrossFade(AnimationManager* stage, Image* image, int ms, CueListener* listener);
  ~ScreenTransitionCrossFade() override = default;

  void TransitionBegin() override;
  void DoIt(Canvas* canvas, Rectangle* r) override;
  void TransitionEnded() override;

 private:
  // A surface's own alpha settings, to be put back.
  struct SurfaceAlpha {
    SDL_Surface* surface = nullptr;
    Uint32 flags = 0;
    Uint8 alpha = 255;
    void Keep(SDL_Surface* s);
    void Restore();
  };
  SurfaceAlpha _newPictureAlpha;
  SurfaceAlpha _paintAlpha;
};
