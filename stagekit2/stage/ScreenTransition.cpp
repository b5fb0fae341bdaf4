/*
 * Gives the transitions their common ground: handing one to the stage, telling the listener,
 * swapping the cast's background, easing and drawing. No clock runs here: RawFraction reads the
 * stage's fade percentage, and EasedFraction sends it through the curve chosen by
 * SetTimeTransform. Stage, image and listener are borrowed and may be null. What gets deleted here
 * is a background, and only while _deletePrevBackground is set.
 */
#include "stagekit2/stage/ScreenTransition.h"

#include <algorithm>
#include <cmath>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/Image.h"

void ScreenTransition::Start() {
  if (_stage) _stage->ScheduleScreenTransition(this);
}

void ScreenTransition::TransitionBegin() {
  if (_listener) _listener->ScreenTransitionBegun();
}

void ScreenTransition::TransitionEnded() {
  if (_listener) _listener->ScreenTransitionEnded();
}

void ScreenTransition::SetTimeTransform(TimeTransform kind, float factor) {
  _easeKind = kind;
  _overshoot = static_cast<double>(factor);
  _easeTable = TimeTransformCurve::BuiltInTable(kind);
  // Kind 3 keeps the usable length it had; the others bring their own.
  _easeLength = TimeTransformCurve::BuiltInLength(kind, _easeLength);
}

void ScreenTransition::SetBackgroundImage(Image* image) {
  Cast* cast = _stage ? _stage->GetCast() : nullptr;
  if (!cast) return;
  Image* previous = cast->GetBackground();
  cast->SetBackground(image);
  // The cast already has the new image when the old one goes. Setting the current background again
  // must not delete it, hence the last test.
  if (_deletePrevBackground && previous && previous != image) delete previous;
}

void ScreenTransition::DeletePrevBackgroundImageNow() {
  Cast* cast = _stage ? _stage->GetCast() : nullptr;
  if (!_deletePrevBackground || !cast) return;
  Image* background = cast->GetBackground();
  if (!background) return;
  // The cast lets go first, so it never paints a deleted picture.
  cast->SetBackground(nullptr);
  delete background;
}

// ---------------------------------------------------------------- helpers of the kinds

int ScreenTransition::StageW() { return _stage ? _stage->GetW() : 0; }
int ScreenTransition::StageH() { return _stage ? _stage->GetH() : 0; }

double ScreenTransition::RawFraction() { return _stage ? _stage->GetFadePercentage() : 0.0; }

double ScreenTransition::EasedFraction() {
  return CastMember::GetTimeTransformValue(RawFraction(), _easeKind, _easeTable, _overshoot, _easeLength);
}

Canvas* ScreenTransition::NewPicture() { return _image ? _image->GetCanvas() : nullptr; }

// With size 640, e = 0.25 leaves 480 and e = 1 leaves 0. An overshooting e = 1.25 gives -160, so
// callers must expect negative offsets.
int ScreenTransition::Remaining(float e, int size) {
  const float whole = static_cast<float>(size);
  return static_cast<int>(std::trunc(whole - e * whole));
}

void ScreenTransition::DrawPart(Canvas* target, SDL_Surface* source, int sx, int sy, int w, int h, int x, int y) {
  // Callers rely on this test: they pass null surfaces and let widths or heights fall to 0 or
  // below. Whatever passes is cut to 16 bits, so coordinates and sizes must fit that range.
  if (!target || !source || w <= 0 || h <= 0) return;
  target->Blit(Rectangle(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                         static_cast<int16_t>(h)),
               source,
               Rectangle(static_cast<int16_t>(sx), static_cast<int16_t>(sy), static_cast<int16_t>(w),
                         static_cast<int16_t>(h)));
}

void ScreenTransition::DrawZoomed(Canvas* target, Canvas* source, float zx, float zy, int x, int y) {
  if (!target || !source || !source->GetSurface() || zx <= 0.0f || zy <= 0.0f) return;
  SDL_Surface* zoomed = source->SuperZoomSurface(0.0f, zx, zy, false, nullptr);
  if (!zoomed) return;
  DrawPart(target, zoomed, 0, 0, zoomed->w, zoomed->h, x, y);
  // The zoomed surface is a temporary made for this one draw, so it is released here.
  SDL_VideoWrapper::SDL_FreeSurface(zoomed);
}

void ScreenTransition::EndWithNewBackground() {
  SetBackgroundImage(GetImage());
  if (_stage) {
    _stage->SetMasterAlpha(255);
    _stage->RepaintAll(false);
  }
  // Named with its class to bypass the virtual call: kinds call this method from their own
  // TransitionEnded, which would otherwise be entered again without end.
  ScreenTransition::TransitionEnded();
}
