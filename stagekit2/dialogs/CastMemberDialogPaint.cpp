// The dialog's canvas, how it paints its items and itself onto the stage,
// its scaled geometry and its placement.
#include <algorithm>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/TextureMap.h"

// Chooses the blit by the same flag that CreateCanvas uses to pick the canvas format, so picture
// and canvas follow one mode. A null image or canvas is skipped.
void CastMemberDialog::AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y) {
  if (!image || !canvas) return;
  if (_alphaDialogBackgrounds)
    image->RawBlit(canvas, x, y);
  else
    image->Blit(canvas, x, y);
}

// ---------------------------------------------------------------- canvas

void CastMemberDialog::FreeScaledSurface() {
  if (_scaledSurface) SDL_VideoWrapper::SDL_FreeSurface(_scaledSurface);
  _scaledSurface = nullptr;
}

// Replaces the old canvas and drops the scaled copy made from it. The returned pointer stays with
// the dialog: the next call deletes it, so callers must not hold on to it.
Canvas* CastMemberDialog::CreateCanvas(int w, int h) {
  delete _canvas;
  _canvas = nullptr;
  FreeScaledSurface();
  RefactorDropShadow();
  // One zero is enough to take both sizes from the picture: 0 by 200 with a 320 by 240 picture
  // gives 320 by 240.
  if ((w == 0 || h == 0) && _backgroundImage) {
    w = _backgroundImage->GetW();
    h = _backgroundImage->GetH();
  }
  SDL_PixelFormat* format = GetSWPixelFormat();
  if (_alphaDialogBackgrounds || !format) {
    _canvas = new Canvas(w, h, _alphaDialogBackgrounds ? Canvas::kOwnPixelFormat : nullptr);
  } else {
    // Takes over depth and masks of the software pixel format, so the canvas has the same pixel
    // layout.
    _canvas = new Canvas(SDL_VideoWrapper::SDL_CreateRGBSurface(0, w, h, format->BitsPerPixel, format->Rmask,
                                                                format->Gmask, format->Bmask, format->Amask));
  }
  _canvas->SetName(u"CastMemberDialog Canvas");
  SetRotation(0.0f);
  SetUnscaled();
  GetFromRect().Set(0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h));
  return _canvas;
}

void CastMemberDialog::InitCanvas() {
  if (!_canvas) return;
  UpdateBackground();
  if (TransparentBackground()) {
    // Without a transparent colour of its own the dialog is keyed on 254, 0, 254.
    const Color key = GetTransparentColor() ? *GetTransparentColor() : Color(254, 0, 254);
    _canvas->UseTransparency(key, false);
  }
  if (GetTransparentColor()) _canvas->Clear(*GetTransparentColor());
  SetMembersDirty();
}

void CastMemberDialog::UpdateBackground() {
  if (!_canvas) return;
  const int w = _canvas->GetW(), h = _canvas->GetH();
  // The size check keeps the loops finite, since a step of zero would never reach the far edge.
  if (_backgroundImage && _backgroundImage->GetW() > 0 && _backgroundImage->GetH() > 0)
    for (int y = 0; y < h; y += _backgroundImage->GetH())
      for (int x = 0; x < w; x += _backgroundImage->GetW()) _backgroundImage->Blit(_canvas, x, y);
  if (_overlayImage) _overlayImage->Blit(_canvas, _overlayPosition.x, _overlayPosition.y);
  _canvas->AddDirtyRect(0, 0, static_cast<short>(w), static_cast<short>(h), true);
  _canvas->UpdateRects();
  // Each outer line lies one pixel further in. On a 200 by 100 canvas a border of 2 draws 200 by
  // 100 at 0 and 198 by 98 at 1; the inner line follows at 2 with 196 by 96.
  for (int i = 0; i < _borderWidth; ++i)
    _canvas->DrawRect(Rectangle::Narrowed(i, i, w - 2 * i, h - 2 * i), _outerBorderColor);
  const int b = _borderWidth;
  _canvas->DrawRect(Rectangle::Narrowed(b, b, w - 2 * b, h - 2 * b), _innerBorderColor);
}

// The new background covers what the items had painted, so they are marked dirty after it, not
// before.
void CastMemberDialog::UpdateAll() {
  _backgroundDirty = false;
  UpdateBackground();
  SetMembersDirty();
}

void CastMemberDialog::SetMembersDirty() {
  for (DialogItem* item : _items) item->SetDirty();
  Repaint();
}

// Leaves the rebuilding of the background to the next Paint and only asks for it here. The
// rectangle is in dialog coordinates and is shifted onto the stage; null stands for the whole
// dialog.
void CastMemberDialog::RepaintAll(Rectangle* rect) {
  _backgroundDirty = true;
  if (!rect) {
    Repaint();
    return;
  }
  Cast* cast = GetCast();
  if (!cast) return;
  auto* copy = new Rectangle(*rect);
  copy->Offset(static_cast<int16_t>(GetX()), static_cast<int16_t>(GetY()));
  // A true result means the cast has taken the copy over; a refused copy is freed here.
  if (!cast->AddDirtyRect(copy, false)) delete copy;
}

// ---------------------------------------------------------------- painting

void CastMemberDialog::Paint(Canvas* target, Rectangle* clip) {
  // Runs before the visibility check, so a hidden dialog has its background rebuilt too.
  if (_backgroundDirty) UpdateAll();
  if (!_shown || !_canvas || !target || !target->GetSurface()) return;
  const CanvasClip keep(target, clip);
  CheckDropShadow();
  if (ShowDropShadow() && _canvas->GetDropShadow()) {
    // The offset follows the scale: 8 pixels at half scale put the shadow 4 pixels from the scaled
    // rectangle. It is blitted first so that the dialog covers it.
    const Rectangle s = GetScaledRect();
    const Pt offset = GetShadowPos();
    SDL_Rect at{static_cast<Sint16>(s.x + offset.x * GetScaleX()), static_cast<Sint16>(s.y + offset.y * GetScaleY()), 0,
                0};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(_canvas->GetDropShadow(), nullptr, target->GetSurface(), &at);
  }
  Cast* cast = GetCast();
  const bool active = cast && cast->GetDialog() == this;
  bool painted = false;
  const bool locked = _canvas->Lock();
  for (DialogItem* item : _items) {
    // Items paint on the dialog's canvas, hence position 0, 0. One that returns false has painted
    // nothing and needs no dirty rectangle.
    if (!item->Paint(_canvas, 0, 0, active)) continue;
    painted = true;
    auto* copy = new Rectangle(item->GetPaintRect());
    if (!_canvas->AddDirtyRect(copy, false)) delete copy;
  }
  if (locked) _canvas->Unlock();
  _canvas->UpdateRects();
  // Only a frame that changed the canvas sets the scale again; a quiet frame goes on with the
  // scaled surface it has.
  if ((painted || _canvasChanged) && !ScaleIsFullSize()) SetScale(GetScaleX(), 0.0f);
  _canvasChanged = false;

  SDL_Surface* source = _canvas->GetSurface();
  SDL_Rect from{0, 0, static_cast<Uint16>(_canvas->GetW()), static_cast<Uint16>(_canvas->GetH())};
  SDL_Rect to{static_cast<Sint16>(GetX()), static_cast<Sint16>(GetY()), 0, 0};
  // The scaled copy is blitted at its own centred position. If there is none yet, the canvas goes
  // out at full size.
  if (!ScaleIsFullSize() && _scaledSurface) {
    source = _scaledSurface;
    from = SDL_Rect{0, 0, static_cast<Uint16>(GetScaledWidth()), static_cast<Uint16>(GetScaledHeight())};
    to = SDL_Rect{static_cast<Sint16>(GetScaledX()), static_cast<Sint16>(GetScaledY()), 0, 0};
  }
  if (!source) return;
  // The fade has to go into the pixels here, because SDL ignores the surface-wide alpha when
  // pixels carry their own. If no faded copy can be made, the plain blit at the end is used.
  if (source->format->Amask && GetAlpha() != 255) {
    // A faded copy for this frame only: the unfaded surface stays, so a
    // scaled dialog is never faded twice.
    TextureMap mapper;
    if (SDL_Surface* faded = mapper.DrawColorOrAlpha(GetAlpha() + 1, source, 17)) {
      SDL_VideoWrapper::SDL_BlitSurfaceWrapper(faded, &from, target->GetSurface(), &to);
      SDL_VideoWrapper::SDL_FreeSurface(faded);
      return;
    }
  }
  SDL_VideoWrapper::SDL_BlitSurfaceWrapper(source, &from, target->GetSurface(), &to);
}

void CastMemberDialog::CheckDropShadow() {
  if (!_canvas || !ShowDropShadow() || !Application::DialogDropShadowsAllowed() || _canvas->GetDropShadow()) return;
  Color colour = GetShadowColor();
  // The shadow fades with the dialog: shadow alpha 128 at dialog alpha 100 gives 12800 / 255 = 50.
  _canvas->CreateDropShadow(colour, (GetShadowAlpha() * GetAlpha() / 255) % 255);
}

void CastMemberDialog::SetAlpha(int alpha) {
  CastMember::SetAlpha(alpha);
  if (_canvas) _canvas->SetAlpha(GetAlpha());
  // The shadow's strength was worked out from the old alpha, so it is thrown away; CheckDropShadow
  // makes a new one in the next Paint.
  RefactorDropShadow();
  if (!ScaleIsFullSize()) SetScale(GetScaleX(), GetScaleY());
  Repaint();
}

// Tests against what is on the stage, the scaled copy if there is one. Without per-pixel accuracy
// the whole rectangle counts as a hit; otherwise transparent or colour-keyed pixels are misses.
bool CastMemberDialog::OnPixel(int x, int y) {
  if (!_canvas) return false;
  SDL_Surface* surface = _canvas->GetSurface();
  Rectangle area = GetRect();
  if (!ScaleIsFullSize() && _scaledSurface) {
    surface = _scaledSurface;
    area = Rectangle::Narrowed(GetScaledX(), GetScaledY(), GetScaledWidth(), GetScaledHeight());
  }
  if (!surface || !area.Contains(static_cast<int16_t>(x), static_cast<int16_t>(y))) return false;
  if (!PerPixelAccuracy()) return true;
  const Color pixel = Canvas::GetPixel(surface, x - area.x, y - area.y);
  if (surface->format->Amask) return pixel.GetA() != 0;
  if (surface->flags & SDL_SRCCOLORKEY) {
    Uint8 r, g, b;
    // The key is stored as a raw pixel value and must be unpacked before its parts can be
    // compared.
    SDL_GetRGB(surface->format->colorkey, surface->format, &r, &g, &b);
    if (pixel.GetR() == r && pixel.GetG() == g && pixel.GetB() == b) return false;
  }
  return true;
}

// ---------------------------------------------------------------- scaled geometry

SDL_Surface* CastMemberDialog::CreateScaledSurface(float rotation, float sx, float sy, bool smooth) {
  if (!_canvas) return nullptr;
  // The canvas counts the surface it makes.
  return _canvas->SuperZoomSurface(rotation, sx, sy, smooth, nullptr);
}

// Must run whenever alpha or the scaled surface changes, because CheckDropShadow leaves an
// existing shadow as it is.
void CastMemberDialog::RefactorDropShadow() {
  if (!_canvas) return;
  _canvas->DeleteDropShadow();
  _canvas->SetDropShadowSourceSurface(_scaledSurface);
}

// The canvas owns its surface, so freeing that one here would leave the canvas with a dangling
// pointer.
void CastMemberDialog::DeleteIfNotPrimarySurface(SDL_Surface* surface) {
  if (surface && (!_canvas || surface != _canvas->GetSurface())) SDL_VideoWrapper::SDL_FreeSurface(surface);
}

int CastMemberDialog::GetScaledWidth() {
  if (_scaledSurface) return _scaledSurface->w;
  return _canvas ? _canvas->GetW() : 0;
}

int CastMemberDialog::GetScaledHeight() {
  if (_scaledSurface) return _scaledSurface->h;
  return _canvas ? _canvas->GetH() : 0;
}

// Keeps the scaled copy centred on the full-size dialog: a canvas 400 wide at x 100 with a copy
// 200 wide gives 100 + 200 / 2 = 200. A larger copy moves left instead.
int CastMemberDialog::GetScaledX() { return GetX() + ((_canvas ? _canvas->GetW() : 0) - GetScaledWidth()) / 2; }
int CastMemberDialog::GetScaledY() { return GetY() + ((_canvas ? _canvas->GetH() : 0) - GetScaledHeight()) / 2; }

// The scaled result lives in a member that the next call overwrites, so copy it if it must last.
Rectangle& CastMemberDialog::GetScaledRect() {
  if (ScaleIsFullSize()) return GetRect();
  _scaledArea = Rectangle::Narrowed(GetScaledX(), GetScaledY(), GetScaledWidth(), GetScaledHeight());
  return _scaledArea;
}

// ---------------------------------------------------------------- placement

void CastMemberDialog::Center() {
  AnimationManager* stage = _animationManager ? _animationManager : GetAnimationManager();
  if (!stage) return;
  const int sw = stage->GetW(), sh = stage->GetH(), w = GetW(), h = GetH();
  // The far edge first, then the near one: a dialog larger than the stage starts at 0.
  int x = (sw - w) / 2 + _centerOffsetX;
  // On a stage 800 wide, a dialog of 300 with offset 400 starts at 650 and is pulled back to 500.
  // One of 900 goes from -50 to -100 and then to 0.
  if (x + w >= sw) x = sw - w;
  if (x < 0) x = 0;
  int y = (sh - h) / 2 + _centerOffsetY;
  if (y + h >= sh) y = sh - h;
  if (y < 0) y = 0;
  // Subtracted after the limits are applied, so the final position may be below 0.
  if (SDL_VideoWrapper::_isWideScreenFormat) {
    x -= SDL_VideoWrapper::_wideScreenXOffset;
    y -= SDL_VideoWrapper::_wideScreenYOffset;
  }
  Move(x, y, true);
}

void CastMemberDialog::SetPriority(int priority, bool allowBelowOne) {
  // Anything under -1 is raised to -1, and the base class is told to accept values below one.
  CastMember::SetPriority(std::max(priority, -1), true);
  Repaint();
}

void CastMemberDialog::PinAdjust(int left, int right, int top, int bottom, int header, int footer) {
  for (DialogItem* item : _items) item->PinAdjust(left, right, top, bottom, header, footer);
}

void CastMemberDialog::PinAdjust(int margin, int header, int footer) { PinAdjust(margin, margin, margin, margin, header, footer); }

void CastMemberDialog::CheckArrows() {
  DialogItem* list = _listBoxItem;
  if (!list) return;
  const int rows = static_cast<int>(_listBoxRows.size());
  const int visible = list->GetListBoxNumLines();
  const int pos = list->GetListBoxScrollPos();
  _upArrowShown = pos > 0;
  _downArrowShown = pos < rows - visible;
  _sliderShown = _upArrowShown || _downArrowShown;
  const int range = rows - visible;
  // The range check also guards the division. With 25 rows, 10 visible and position 3 the range is
  // 15 and the slider gets 100 - 300 / 15 = 80, so 100 is the top of the list and 0 its end.
  if (_sliderShown && _sliderItem && range > 0) {
    _sliderItem->SetSliderValue(100 - pos * 100 / range);
    DebugVar2(0, u"Range: %d   pos: %d   thumbPos: %d", range, pos, 100 - _sliderItem->GetSliderValue());
  }
  for (DialogItem* part : {_upArrowItem, _downArrowItem, _sliderItem})
    if (part) part->SetDirty();
  // The background is rebuilt too, which wipes an arrow that is no longer shown.
  RepaintAll(nullptr);
}
