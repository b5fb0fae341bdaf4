/*
 * Draws one frame of a wipe at a time: the eased progress gives the width and height still
 * covered, and the style picks the one or two rectangles of the new picture to copy. This class
 * keeps only the style; progress and pictures come from the base. The listener gets the same
 * numbers after the drawing.
 */
#include "stagekit2/stage/ScreenTransitionWipe.h"

#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/CueListener.h"

ScreenTransitionWipe::ScreenTransitionWipe(AnimationManager* stage, Image* image, int ms, CueListener* listener,
                                           WipeStyle style)
    : ScreenTransition(stage, image, ms, listener), _style(style) {}

void ScreenTransitionWipe::TransitionBegin() { ScreenTransition::TransitionBegin(); }

void ScreenTransitionWipe::DoIt(Canvas* canvas, Rectangle* r) {
  if (!canvas || !r) return;
  const int w = StageW(), h = StageH();
  const float e = static_cast<float>(EasedFraction());
  // Both measure what is still covered: with w at 800 and dx at 200, a wipe from the right shows x
  // 200 to 799, one from the left x 0 to 599.
  const int dx = Remaining(e, w), dy = Remaining(e, h);
  {
    CanvasClip clip(canvas, r);
    Canvas* fresh = NewPicture();
    SDL_Surface* picture = fresh ? fresh->GetSurface() : nullptr;
    // Each uncovered rectangle shows the same rectangle of the new picture.
    auto uncover = [&](int x, int y, int rw, int rh) { DrawPart(canvas, picture, x, y, rw, rh, x, y); };
    switch (_style) {
      case WIPE_FROM_RIGHT: uncover(dx, 0, w - dx, h); break;
      case WIPE_FROM_LEFT: uncover(0, 0, w - dx, h); break;
      case WIPE_FROM_BOTTOM: uncover(0, dy, w, h - dy); break;
      case WIPE_FROM_TOP: uncover(0, 0, w, h - dy); break;
      // A corner uncovers an L: a full-height band beside the covered dx by dy block, then the
      // strip below or above that block.
      case WIPE_FROM_BOTTOM_RIGHT:
        uncover(dx, 0, w, h);
        uncover(0, dy, dx, h - dy);
        break;
      case WIPE_FROM_BOTTOM_LEFT:
        uncover(0, 0, w - dx, h);
        uncover(w - dx, dy, dx, h - dy);
        break;
      case WIPE_FROM_TOP_RIGHT:
        uncover(dx, 0, w, h);
        uncover(0, 0, dx, h - dy);
        break;
      case WIPE_FROM_TOP_LEFT:
        uncover(0, 0, w - dx, h);
        uncover(w - dx, 0, dx, h - dy);
        break;
      default: break;
    }
  }
  if (_listener) _listener->ScreenTransitionDoit(e, dx, dy);
}

void ScreenTransitionWipe::TransitionEnded() { EndWithNewBackground(); }
