/*
 * Stretches the new picture out from one side and, when pushing, squeezes the old one towards the
 * opposite side. The snapshot and the ending come from ScreenTransitionSlide, but DoIt works out
 * its own offsets from the eased fraction instead of reading _dx and _dy.
 */
#include "stagekit2/stage/ScreenTransitionSlideScaled.h"

#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/CueListener.h"

ScreenTransitionSlideScaled::ScreenTransitionSlideScaled(AnimationManager* stage, Image* image, int ms,
                                                         CueListener* listener, SlideStyle style, bool push)
    : ScreenTransitionSlide(stage, image, ms, listener, style, push) {}

void ScreenTransitionSlideScaled::DoIt(Canvas* canvas, Rectangle* r) {
  if (!canvas || !r) return;
  const int w = StageW(), h = StageH();
  const float e = static_cast<float>(EasedFraction());
  const int dx = Remaining(e, w), dy = Remaining(e, h);
  float oldX = 1.0f, oldY = 1.0f, newX = 1.0f, newY = 1.0f;
  int oldAtX = 0, oldAtY = 0, newAtX = 0, newAtY = 0;
  switch (_style) {
    case SLIDE_FROM_RIGHT:
      oldX = 1.0f - e;
      newX = e;
      newAtX = dx;
      break;
    case SLIDE_FROM_LEFT:
      // With w = 640 and e = 0.25, the old picture is 480 wide from x = 160 and the new one 160
      // wide from 0.
      oldX = 1.0f - e;
      oldAtX = w - dx;
      newX = e;
      break;
    case SLIDE_FROM_BOTTOM:
      oldY = 1.0f - e;
      newY = e;
      newAtY = dy;
      break;
    case SLIDE_FROM_TOP:
      oldY = 1.0f - e;
      oldAtY = h - dy;
      newY = e;
      break;
    default: break;
  }
  {
    CanvasClip clip(canvas, r);
    // From e = 1 on, the old picture's factor is 0 or less and DrawZoomed skips it.
    if (_push && _snapshot) DrawZoomed(canvas, _snapshot, oldX, oldY, oldAtX, oldAtY);
    DrawZoomed(canvas, NewPicture(), newX, newY, newAtX, newAtY);
  }
  if (_listener) _listener->ScreenTransitionDoit(e, dx, dy);
}
