/*
 * Slides the new picture in and, when pushing, a copy of the old frame out. TransitionBegin takes
 * that copy from the paint canvas, StartAnimationCycle sets _dx and _dy to the distance still to
 * go, and DoIt only reads them, so all rectangles painted in one frame agree. StartAnimationCycle
 * must therefore run before the frame's first DoIt: with the initial offsets of 0 the picture
 * would appear in its final place. TransitionEnded drops the copy and installs the new background.
 */
#include "stagekit2/stage/ScreenTransitionSlide.h"

#include <cmath>

#include "stagekit2/base/Dimension.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/CueListener.h"

ScreenTransitionSlide::ScreenTransitionSlide(AnimationManager* stage, Image* image, int ms, CueListener* listener,
                                             SlideStyle style, bool push)
    : ScreenTransition(stage, image, ms, listener), _style(style), _push(push) {}

ScreenTransitionSlide::~ScreenTransitionSlide() { DeleteSnapshot(); }

void ScreenTransitionSlide::DeleteSnapshot() {
  delete _snapshot;
  // Setting null lets the begin, the end and the destructor all call this, in whatever order.
  _snapshot = nullptr;
}

void ScreenTransitionSlide::TransitionBegin() {
  DeleteSnapshot();
  SDL_Surface* own = _stage ? _stage->GetSurface() : nullptr;
  Canvas* paint = _stage ? _stage->GetPaintCanvas() : nullptr;
  Dimension* size = _stage ? _stage->GetDimension() : nullptr;
  // If one of these is missing no snapshot is made, and a pushing DoIt then draws nothing.
  if (_push && own && paint && size) {
    const SDL_PixelFormat* f = own->format;
    // Takes the pixel layout of the stage's own surface.
    SDL_Surface* surface = SDL_VideoWrapper::SDL_CreateRGBSurface(0, size->w, size->h, f->BitsPerPixel, f->Rmask,
                                                                  f->Gmask, f->Bmask, f->Amask);
    if (surface) {
      _snapshot = new Canvas(surface);
      _snapshot->SetName(u"ScreenTransitionSlide");
      const Rectangle all(0, 0, static_cast<int16_t>(StageW()), static_cast<int16_t>(StageH()));
      _snapshot->Blit(all, paint->GetSurface(), all);
    }
  }
  ScreenTransition::TransitionBegin();
}

void ScreenTransitionSlide::StartAnimationCycle() {
  const double e = EasedFraction();
  _progress = e;
  // For a width of 640, e = 0.25 leaves 480 to go. Past e = 1 the offset turns negative, and
  // DrawPart then skips the strip of the old picture.
  _dx = static_cast<int>(std::trunc(StageW() - e * StageW()));
  _dy = static_cast<int>(std::trunc(StageH() - e * StageH()));
  // An easing that dips below 0 is not reported, though the offsets still follow it.
  if (_listener && _progress >= 0.0) _listener->ScreenTransitionDoit(static_cast<float>(e), _dx, _dy);
}

void ScreenTransitionSlide::DoIt(Canvas* canvas, Rectangle* r) {
  if (!canvas || !r) return;
  const int w = StageW(), h = StageH(), dx = _dx, dy = _dy;
  Canvas* fresh = NewPicture();
  SDL_Surface* picture = fresh ? fresh->GetSurface() : nullptr;
  CanvasClip clip(canvas, r);
  if (_push) {
    if (!_snapshot) return;
    SDL_Surface* old = _snapshot->GetSurface();
    switch (_style) {
      case SLIDE_FROM_LEFT:
        // With w = 640 and dx = 480, columns 0 to 479 of the old picture land at x = 160, and
        // columns 480 to 639 of the new one fill the 160 before them, so the two meet without a
        // gap.
        DrawPart(canvas, old, 0, 0, dx, h, w - dx, 0);
        DrawPart(canvas, picture, dx, 0, w - dx, h, 0, 0);
        break;
      case SLIDE_FROM_BOTTOM:
        DrawPart(canvas, old, 0, h - dy, w, dy, 0, 0);
        DrawPart(canvas, picture, 0, 0, w, h - dy, 0, dy);
        break;
      case SLIDE_FROM_TOP:
        DrawPart(canvas, old, 0, 0, w, dy, 0, h - dy);
        DrawPart(canvas, picture, 0, dy, w, h - dy, 0, 0);
        break;
      // Serves SLIDE_FROM_RIGHT and also the corner styles, which have no pushing form.
      default:
        DrawPart(canvas, old, w - dx, 0, dx, h, 0, 0);
        DrawPart(canvas, picture, 0, 0, w - dx, h, dx, 0);
        break;
    }
    return;
  }
  switch (_style) {
    case SLIDE_FROM_LEFT: DrawPart(canvas, picture, dx, 0, w - dx, h, 0, 0); break;
    case SLIDE_FROM_BOTTOM: DrawPart(canvas, picture, 0, 0, w, h - dy, 0, dy); break;
    case SLIDE_FROM_TOP: DrawPart(canvas, picture, 0, dy, w, h - dy, 0, 0); break;
    // Corners use both offsets: on 640 x 480 at e = 0.25, the picture's top-left 160 x 120 is
    // drawn at (480, 360).
    case SLIDE_FROM_BOTTOM_RIGHT: DrawPart(canvas, picture, 0, 0, w - dx, h - dy, dx, dy); break;
    case SLIDE_FROM_BOTTOM_LEFT: DrawPart(canvas, picture, dx, 0, w - dx, h - dy, 0, dy); break;
    case SLIDE_FROM_TOP_RIGHT: DrawPart(canvas, picture, 0, dy, w - dx, h - dy, dx, 0); break;
    case SLIDE_FROM_TOP_LEFT: DrawPart(canvas, picture, dx, dy, w - dx, h - dy, 0, 0); break;
    default: DrawPart(canvas, picture, 0, 0, w - dx, h, dx, 0); break;
  }
}

void ScreenTransitionSlide::TransitionEnded() {
  DeleteSnapshot();
  EndWithNewBackground();
}
