/*
 * Draws the new picture as a zoomed copy around a moving centre. Each DoIt works out size and
 * position anew from the stage's fade, zooms, draws, frees the copy and reports to the listener,
 * so nothing is carried from one call to the next.
 */
#include "stagekit2/stage/ScreenTransitionScaled.h"

#include <cmath>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/CueListener.h"

ScreenTransitionScaled::ScreenTransitionScaled(AnimationManager* stage, Image* image, int ms, CueListener* listener,
                                               Pt centre)
    : ScreenTransition(stage, image, ms, listener), _centre(centre) {}

void ScreenTransitionScaled::DoIt(Canvas* canvas, Rectangle* r) {
  if (!canvas || !r) return;
  const float f = static_cast<float>(RawFraction());
  const float s = static_cast<float>(EasedFraction());
  // The shift away from _centre: on a stage 640 wide with _centre.x = 100, f = 0.5 gives -110.
  // Subtracted below, it puts the middle at 210, and f = 1 puts it at 320.
  const int ax = static_cast<int>(std::trunc(f * static_cast<float>(_centre.x - StageW() / 2)));
  const int ay = static_cast<int>(std::trunc(f * static_cast<float>(_centre.y - StageH() / 2)));
  {
    CanvasClip clip(canvas, r);
    Canvas* fresh = NewPicture();
    // Nothing to draw at a size of 0 (or below, should an easing undershoot).
    SDL_Surface* zoomed = fresh && fresh->GetSurface() && s > 0.0f ? fresh->SuperZoomSurface(0.0f, s, s, false, nullptr)
                                                                    : nullptr;
    if (zoomed) {
      const int16_t x = static_cast<int16_t>(_centre.x - zoomed->w / 2 - ax);
      const int16_t y = static_cast<int16_t>(_centre.y - zoomed->h / 2 - ay);
      DrawPart(canvas, zoomed, 0, 0, zoomed->w, zoomed->h, x, y);
      SDL_VideoWrapper::SDL_FreeSurface(zoomed);
    }
  }
  // Reported even when nothing was drawn.
  if (_listener) _listener->ScreenTransitionDoit(s, ax, ay);
}

void ScreenTransitionScaled::TransitionEnded() { EndWithNewBackground(); }
