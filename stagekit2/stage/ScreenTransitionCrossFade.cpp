/*
 * Mixes two pictures through their surface alpha: the old one at the stage's master alpha, the new
 * one at 255 minus it. TransitionBegin notes the alpha settings of the new picture and the paint
 * canvas, copies the painted frame into the fade canvas and installs the new background. DoIt then
 * rebuilds the mix for each rectangle from the current master alpha. TransitionEnded puts back the
 * noted settings, so it depends on TransitionBegin having run.
 */
#include "stagekit2/stage/ScreenTransitionCrossFade.h"

#include "stagekit2/base/Color.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"

namespace {

void SetSurfaceAlpha(Canvas* canvas, int alpha) {
  if (canvas && canvas->GetSurface())
    SDL_VideoWrapper::SDL_SetAlpha(canvas->GetSurface(), SDL_SRCALPHA, static_cast<Uint8>(alpha));
}

}  // namespace

void ScreenTransitionCrossFade::SurfaceAlpha::Keep(SDL_Surface* s) {
  surface = s;
  if (!s) return;
  flags = s->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
  alpha = s->format->alpha;
}

void ScreenTransitionCrossFade::SurfaceAlpha::Restore() {
  if (!surface) return;
  // SDL marks a surface that accepted RLE with SDL_RLEACCELOK, but SDL_SetAlpha expects the
  // request as SDL_RLEACCEL, so the bit is translated.
  const Uint32 restored = (flags & SDL_SRCALPHA) | ((flags & SDL_RLEACCELOK) ? SDL_RLEACCEL : 0);
  SDL_VideoWrapper::SDL_SetAlpha(surface, restored, alpha);
  // Forgetting the surface makes a second Restore do nothing.
  surface = nullptr;
}

ScreenTransitionCrossFade::ScreenTransitionCrossFade(AnimationManager* stage, Image* image, int ms,
                                                     CueListener* listener)
    : ScreenTransition(stage, image, ms, listener) {}

void ScreenTransitionCrossFade::TransitionBegin() {
  Canvas* fresh = NewPicture();
  // Must come before SetSurfaceAlpha below, or the blend's alpha would be noted as the picture's
  // own.
  _newPictureAlpha.Keep(fresh ? fresh->GetSurface() : nullptr);
  if (_stage) {
    Canvas* paint = _stage->GetPaintCanvas();
    _paintAlpha.Keep(paint ? paint->GetSurface() : nullptr);
    const int a = _stage->GetMasterAlpha();
    SetSurfaceAlpha(fresh, 255 - a);
    Canvas* old = _stage->GetFadeCanvas();
    if (old && paint) {
      // The picture of this frame becomes the one that fades out.
      const Rectangle all(0, 0, static_cast<int16_t>(StageW()), static_cast<int16_t>(StageH()));
      old->Blit(all, paint->GetSurface(), all);
      SetSurfaceAlpha(old, a);
    }
  }
  // The background changes at the start here, which may delete the previous one; the old picture
  // lives on as the copy in the fade canvas.
  SetBackgroundImage(GetImage());
  ScreenTransition::TransitionBegin();
}

void ScreenTransitionCrossFade::DoIt(Canvas* canvas, Rectangle* r) {
  Canvas* old = _stage ? _stage->GetFadeCanvas() : nullptr;
  if (!canvas || !r || !old) return;
  const int a = _stage->GetMasterAlpha();
  SetSurfaceAlpha(old, a);
  Canvas* fresh = NewPicture();
  SetSurfaceAlpha(fresh, 255 - a);
  CanvasClip clip(canvas, r);
  canvas->FillRect(Rectangle(0, 0, static_cast<int16_t>(StageW()), static_cast<int16_t>(StageH())),
                   Color(0, 0, 0, 255));
  // Order matters: the old picture goes over black, then the new one over both. For pictures
  // without per-pixel alpha, a = 128 puts the old one at about half strength, and the new one at
  // 127 then covers about half of that.
  DrawPart(canvas, old->GetSurface(), r->x, r->y, r->w, r->h, r->x, r->y);
  if (fresh) DrawPart(canvas, fresh->GetSurface(), r->x, r->y, r->w, r->h, r->x, r->y);
}

void ScreenTransitionCrossFade::TransitionEnded() {
  _newPictureAlpha.Restore();
  if (_stage) {
    _stage->SetMasterAlpha(255);
    if (Canvas* old = _stage->GetFadeCanvas()) {
      old->Clear(Color(0, 0, 0, 255));
      SetSurfaceAlpha(old, 0);
    }
    // The stage is shown at full strength again: both surfaces blit as they did before.
    _paintAlpha.Restore();
    _stage->RepaintAll(false);
  }
  ScreenTransition::TransitionEnded();
}
