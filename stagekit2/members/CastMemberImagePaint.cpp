// How an image member draws itself and answers whether a stage point hits
// it: the drop shadow, the scaled and transformed surface, the skewed
// (trapezoid) drawing, the additive blend, the alpha-merging blit and the
// per-pixel hit tests.
#include <algorithm>
#include <cmath>

#include "stagekit2/core/AlphaMergeBlit.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/members/CastMemberImage.h"

#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/members/CastMemberImageEcho.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageTransform.h"
#include "stagekit2/stage/TransformChain.h"

int CastMemberImage::SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                             SDL_Rect* dstRect) {
  return AlphaMergeBlit::Blit(src, srcRect, dst, dstRect);
}

namespace {

// Stage width a skewed member without a stage is clipped against.
constexpr int kDefaultStageW = 800;

// Negative sizes become 0 because SDL's unsigned 16-bit fields would turn -5 into 65531.
SDL_Rect Sdl(int x, int y, int w, int h) {
  return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(std::max(w, 0)),
                  static_cast<Uint16>(std::max(h, 0))};
}

// The channel of a raw 32-bit pixel, as 8 bits.
inline int PixelChannel(Uint32 p, Uint32 mask, Uint8 shift, Uint8 loss) {
  // An 8-bit channel has loss 0 and comes out as stored; a 5-bit one has loss 3, so 31 becomes
  // 248.
  return static_cast<int>(((p & mask) >> shift) << loss);
}

}  // namespace

// ---------------------------------------------------------------- painting

int CastMemberImage::JustifyOffset() { return 0; }

void CastMemberImage::BlitOnce(SDL_Surface* src, SDL_Rect from, Canvas* canvas, SDL_Rect to, Rectangle* clip) {
  SDL_Surface* dst = canvas->GetSurface();
  for (int copy = 0; copy < (IsBold() ? 2 : 1); ++copy) {
    // Each pass gets fresh copies, as SDL writes the clipped rectangle back into the one it is
    // given. The second, bold pass must start from the full rectangles, one pixel to the right.
    SDL_Rect f = from, t = to;
    t.x = static_cast<Sint16>(t.x + copy);
    if (_blendMode != 0)
      BlendBlit(src, &f, dst, &t, clip);
    else
      SDL_VideoWrapper::SDL_BlitSurfaceWrapper(src, &f, dst, &t);
  }
}

void CastMemberImage::Paint(Canvas* canvas, Rectangle* clip) {
  if (!canvas || !canvas->GetSurface() || !_image || !_image->GetCanvas()) return;
  Canvas* imageCanvas = _image->GetCanvas();
  const CanvasClip clipped(canvas, clip);
  // Read after CanvasClip has been set up from clip. BlendBlit needs it as a rectangle because it
  // writes pixels itself, without SDL's own clipping.
  Rectangle used = canvas->GetClipRect();

  if (ShowDropShadow()) {
    CheckDropShadow();
    if (SDL_Surface* shadow = imageCanvas->GetDropShadow()) {
      const Rectangle s = GetScaledRect();
      const Pt offset = GetShadowPos();
      // The offset grows with the member: 4 pixels at scale 1.5 become 6. The shadow is blitted
      // before the picture so that it lies underneath.
      const int x = static_cast<int>(JustifyOffset() + offset.x * GetScaleX() + s.x);
      const int y = static_cast<int>(offset.y * GetScaleY() + s.y);
      for (int copy = 0; copy < (IsBold() ? 2 : 1); ++copy) {
        SDL_Rect t = Sdl(x + copy, y, shadow->w, shadow->h);
        SDL_VideoWrapper::SDL_BlitSurfaceWrapper(shadow, nullptr, canvas->GetSurface(), &t);
      }
    }
  }

  SDL_Surface* src;
  SDL_Rect from, to;
  if (_scaledSurface) {
    src = _scaledSurface;
    from = Sdl(0, 0, GetScaledWidth(), GetScaledHeight());
    to = Sdl(JustifyOffset() + GetScaledX(), GetScaledY(), GetScaledWidth(), GetScaledHeight());
  } else {
    src = imageCanvas->GetSurface();
    // The surface belongs to the image's canvas, so its alpha is set again before each unscaled
    // draw instead of being relied on from an earlier one.
    if (src)
      SDL_SetAlpha(src, SDL_SRCALPHA | (_image->GetUseRLE() ? SDL_RLEACCEL : 0), static_cast<Uint8>(_image->GetAlpha()));
    const Rectangle s = GetScaledRect();
    const Rectangle frame = _image->GetSrcRect();
    from = Sdl(frame.x, frame.y, GetW(), GetH());
    to = Sdl(s.x + JustifyOffset(), s.y, s.w, s.h);
  }
  if (src) {
    // Skewing needs at least two rows, as PaintSkewed divides by the height minus one. That path
    // stretches rows straight onto the canvas and does not go through BlitOnce, so the blend mode
    // plays no part in it.
    if (GetSkew() > 0 && to.h > 1)
      PaintSkewed(src, from.x, from.y, from.w, from.h, canvas, to.x, to.y);
    else
      BlitOnce(src, from, canvas, to, &used);
  }
}

// Draws a trapezoid one row at a time: each source row is squeezed to its own width and centred in
// the full width, after being trimmed on both sides to the clip and the stage width.
void CastMemberImage::PaintSkewed(SDL_Surface* src, int srcX, int srcY, int w, int h, Canvas* canvas, int x0,
                                  int y0) {
  SDL_Surface* dst = canvas->GetSurface();
  // Rows are kept inside the clip rectangle (itself inside the canvas) both
  // ways: the stretch below writes wherever it is told.
  const Rectangle clip = canvas->GetClipRect();
  AnimationManager* stage = GetAnimationManager();
  const int stageW = stage ? stage->GetW() : kDefaultStageW;
  const int left = clip.x;
  const int right = std::min<int>(clip.x + clip.w, stageW);
  const int top = clip.y;
  const int bottom = clip.y + clip.h;
  const double skew = GetSkew();
  // Rows and columns beyond the source are dropped first, so the slope below is spread over the
  // rows that really exist.
  h = std::min(h, src->h - srcY);
  w = std::min(w, src->w - srcX);
  if (w <= 0 || h <= 1) return;
  for (int i = 0; i < h; ++i) {
    const int y = y0 + i;
    if (y < top || y >= bottom) continue;
    const int f = SkewTowardTop() ? h - 1 - i : i;
    // p is the percentage taken off this row, from 0 at the wide edge to the full skew at the
    // narrow one. With w 200, h 101 and skew 50, row 50 has p 25, so it is 150 wide and starts 25
    // pixels in. The narrow edge is the top one if SkewTowardTop, else the bottom one.
    const double p = f * skew / (h - 1);
    const int rw = static_cast<int>(w - w * p / 100.0);
    int x = x0 + (w - rw) / 2;
    int sx = srcX, sw = w, dw = rw;
    if (x < left) {
      if (x + rw <= left) continue;
      const int c = left - x;
      // Pixels cut on the canvas are turned back into source pixels, or the rest of the row would
      // be stretched differently. At p 50 a source row is drawn at half width, so 10 pixels cut
      // here take 20 from the source. At p 100 the row has width 0 and has been skipped already,
      // so there is no division by zero.
      const int cut = p == 0.0 ? c : static_cast<int>(c * 100 / (100 - p));
      sx += cut;
      sw -= cut;
      dw -= c;
      x = left;
    }
    if (x + dw > right) {
      if (x >= right) continue;
      const int c = x + dw - right;
      const int cut = p == 0.0 ? c : static_cast<int>(c * 100 / (100 - p));
      sw -= cut;
      dw -= c;
    }
    if (sw <= 0 || dw <= 0) continue;
    for (int copy = 0; copy < (IsBold() ? 2 : 1); ++copy) {
      // The bold copy must stay inside the clip as well.
      if (copy == 1 && x + 1 + dw > right) dw = right - x - 1;
      if (dw <= 0) break;
      SDL_Rect from = Sdl(sx, srcY + i, sw, 1);
      SDL_Rect to = Sdl(x + copy, y, dw, 1);
      SDL_SoftStretch(src, &from, dst, &to);
    }
  }
}

// Adds the source colours to those on the canvas, channel by channel, stopping at 255. Source
// alpha and colour key are not looked at, so black source pixels leave the canvas colour as it is.
void CastMemberImage::BlendBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect,
                                Rectangle* clip) {
  if (!src || !dst) return;
  // The blend reads pixels as 32-bit words: other depths get a plain blit.
  if (src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4) {
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(src, srcRect, dst, dstRect);
    return;
  }
  SDL_Rect area = srcRect ? *srcRect : Sdl(0, 0, src->w, src->h);
  int sx = area.x, sy = area.y, w = area.w, h = area.h;
  int dx = dstRect ? dstRect->x : 0, dy = dstRect ? dstRect->y : 0;
  SDL_Rect full;
  SDL_GetClipRect(dst, &full);
  const int cx = clip ? clip->x : full.x, cy = clip ? clip->y : full.y;
  const int cw = clip ? clip->w : full.w, ch = clip ? clip->h : full.h;
  if (dx >= cx + cw || dy >= cy + ch || dx + w <= cx || dy + h <= cy) return;
  // What is cut at the left or top must move the source start too: 50 pixels wanted at dx -10 with
  // cx 0 become 40 pixels, read from 10 columns further in.
  if (dx < cx) w -= cx - dx, sx += cx - dx, dx = cx;
  if (dy < cy) h -= cy - dy, sy += cy - dy, dy = cy;
  w = std::min(w, cx + cw - dx);
  h = std::min(h, cy + ch - dy);
  // Never outside either surface, whatever the clip says.
  if (sx < 0) w += sx, dx -= sx, sx = 0;
  if (sy < 0) h += sy, dy -= sy, sy = 0;
  if (dx < 0) w += dx, sx -= dx, dx = 0;
  if (dy < 0) h += dy, sy -= dy, dy = 0;
  w = std::min({w, src->w - sx, dst->w - dx});
  h = std::min({h, src->h - sy, dst->h - dy});
  if (w <= 0 || h <= 0) return;

  SurfacePixels from(src);
  SurfacePixels to(dst);
  if (!from.Ok() || !to.Ok()) return;
  const SDL_PixelFormat* sf = src->format;
  const SDL_PixelFormat* df = dst->format;
  const int step = std::max(_blendStep, 1);
  for (int row = 0; row < h; ++row) {
    const Uint32* in = from.Row32(sy + row) + sx;
    Uint32* out = to.Row32(dy + row) + dx;
    int counter = row;
    for (int col = 0; col < w; ++col, ++counter) {
      const Uint32 s = in[col], d = out[col];
      const int r = std::min(
          PixelChannel(d, df->Rmask, df->Rshift, df->Rloss) + PixelChannel(s, sf->Rmask, sf->Rshift, sf->Rloss), 255);
      const int g = std::min(
          PixelChannel(d, df->Gmask, df->Gshift, df->Gloss) + PixelChannel(s, sf->Gmask, sf->Gshift, sf->Gloss), 255);
      const int b = std::min(
          PixelChannel(d, df->Bmask, df->Bshift, df->Bloss) + PixelChannel(s, sf->Bmask, sf->Bshift, sf->Bloss), 255);
      // Only the colour bits are replaced; the other bits of the canvas pixel, alpha included,
      // stay as they were.
      out[col] = (d & ~(df->Rmask | df->Gmask | df->Bmask)) | ((static_cast<Uint32>(r) >> df->Rloss) << df->Rshift) |
                 ((static_cast<Uint32>(g) >> df->Gloss) << df->Gshift) |
                 ((static_cast<Uint32>(b) >> df->Bloss) << df->Bshift);
      // Mode 2 leaves gaps by jumping over the pixel after a match. With step 4 and phase 0, row 0
      // matches at columns 0 and 4 and so skips 1 and 5. The counter starts at the row number, so
      // row 1 matches at column 3 and skips 4: the gaps slant to the left going down. The last two
      // columns start no jump.
      if (_blendMode == 2 && counter % step == _blendPhase && col < w - 2) {
        ++col;
        ++counter;
      }
    }
  }
  if (_blendMode == 2 && ++_blendPhase > step) _blendPhase = 0;
}

// ---------------------------------------------------------------- scaled surface and shadow

SDL_Surface* CastMemberImage::CreateScaledSurface(float angle, float sx, float sy, bool smooth) {
  SDL_Surface* source = GetMySurface();
  // Remembers which surface a plain zoom came from. For a turned or transformed picture it is
  // null, which makes ScaledPictureHolds answer false.
  _scaledFrom = _imageTransform || angle != 0.0f ? nullptr : source;
  _scaledSmooth = smooth;
  if (!source) return nullptr;
  if (_imageTransform) {
    if (TransformUsesBack() && _backImage && _backImage->GetCanvas()) source = _backImage->GetCanvas()->GetSurface();
    source = TransformSurface(source, ImageTransform::kPassBeforeScale);
    if (!source) return nullptr;
  }
  SDL_Surface* result = source;
  if (!_imageTransform && angle == 0.0f && (sx != 1.0f || sy != 1.0f)) {
    result = ZoomedPicture(source, sx, sy, smooth);
  } else if (sx != 1.0f || sy != 1.0f || angle != 0.0f) {
    result = _image->GetCanvas()->SuperZoomSurface(angle, sx, sy, smooth, source);
    // The source may be the product of the first transform pass, of no use once it is zoomed. A
    // surface belonging to a frame is left alone by this call.
    DeleteIfNotPrimarySurface(source);
  }
  if (_imageTransform) result = TransformSurface(result, ImageTransform::kPassAfterScale);
  // A chain that changed nothing hands back a frame's own surface: the member
  // keeps a copy, since its scaled surface is freed at the next rebuild, when
  // another frame may be shown.
  SDL_Surface* back = _backImage && _backImage->GetCanvas() ? _backImage->GetCanvas()->GetSurface() : nullptr;
  if (result && (result == GetMySurface() || result == back))
    result = SDL_VideoWrapper::SDL_ConvertSurface(result, result->format, result->flags);
  return result;
}

// Looks for a kept picture before zooming. The lookup uses the target size in pixels, not the
// scale factors, along with the source, frame, row and smoothing.
SDL_Surface* CastMemberImage::ZoomedPicture(SDL_Surface* source, float sx, float sy, bool smooth) {
  _scaledPicturesUsed = GetCurTime();
  int w = 0, h = 0;
  Canvas::ZoomedSize(source, sx, sy, &w, &h);
  if (SDL_Surface* kept = _scaledPictures.Find(source, GetFrame(), GetRow(), smooth, w, h)) return kept;
  SDL_Surface* made = _image->GetCanvas()->SuperZoomSurface(0.0f, sx, sy, smooth, source);
  _scaledPictures.Keep(made);
  return made;
}

// Tells whether _scaledSurface still fits the given scale, so that it need not be made again.
// Scales that ZoomedSize turns into the same width and height count as equal. Full size answers
// false, because CreateScaledSurface zooms nothing there.
bool CastMemberImage::ScaledPictureHolds(float sx, float sy) {
  SDL_Surface* source = GetMySurface();
  if (!_scaledSurface || !source || source != _scaledFrom || _imageTransform || GetRotation() != 0.0f ||
      _scaledSmooth != _smoothing || (sx == 1.0f && sy == 1.0f))
    return false;
  int w = 0, h = 0;
  Canvas::ZoomedSize(source, sx, sy, &w, &h);
  return w == _scaledSurface->w && h == _scaledSurface->h;
}

// Frees a surface unless it is the canvas surface of the front or back image, which those canvases
// still use. Null is accepted and ignored.
void CastMemberImage::DeleteIfNotPrimarySurface(SDL_Surface* surface) {
  if (!surface) return;
  if (_image && _image->GetCanvas() && surface == _image->GetCanvas()->GetSurface()) return;
  if (_backImage && _backImage->GetCanvas() && surface == _backImage->GetCanvas()->GetSurface()) return;
  // The next picture made may be given this one's memory, and so its address:
  // what a look found in this one goes with it.
  if (surface == _clearLook.surface) _clearLook = {};
  SDL_VideoWrapper::SDL_FreeSurface(surface);
}

void CastMemberImage::CheckDropShadow() {
  if (!_image || !_image->GetCanvas() || !ShowDropShadow()) return;
  Canvas* canvas = _image->GetCanvas();
  if (canvas->GetDropShadow()) return;
  Color colour = GetShadowColor();
  // A shadow alpha of 128 on a member at alpha 128 gives 128 * 128 / 255 = 64. The product is
  // fixed when the shadow is made: the return above keeps an existing one, so new alpha or colour
  // shows only after a deletion such as the one in RefactorDropShadow.
  canvas->CreateDropShadow(colour, GetShadowAlpha() * GetAlpha() / 255);
}

// Drops the old shadow and names the current scaled surface as the source for the next one, which
// CheckDropShadow makes at the following paint.
void CastMemberImage::RefactorDropShadow() {
  if (!_image || !_image->GetCanvas()) return;
  _image->GetCanvas()->DeleteDropShadow();
  _image->GetCanvas()->SetDropShadowSourceSurface(_scaledSurface);
}

void CastMemberImage::SetDirtyRect() {
  CastMember::SetDirtyRect();
  // The echo may be drawing from this member's surfaces, so its area has to be painted again as
  // well.
  if (_echo) _echo->SetDirtyRect();
}

// ---------------------------------------------------------------- showing nothing

bool CastMemberImage::ShowsNothing() {
  if (OffStage()) return true;
  // Alpha 0 alone does not prove that nothing shows: SDL ignores the surface alpha of a picture
  // that has its own alpha channel, so the pixels are checked below. A blend, skew, shadow or back
  // image can draw something in its own way and rules the shortcut out.
  if (GetAlpha() != 0 || !_image || !_image->GetCanvas() || _blendMode != 0 || GetSkew() > 0 || ShowDropShadow() ||
      _backImage)
    return false;
  // Only a chain that draws the picture anew, moving its pixels, keeps a
  // clear picture clear at its next steps.
  if (_imageTransform && !_imageTransform->MovesPixelsOnly()) return false;
  if (_scaledSurface) return PictureClear(_scaledSurface, GetAlpha());
  // Unscaled, the image's alpha counts and not the member's, as it is the one Paint hands to
  // SDL_SetAlpha.
  return PictureClear(_image->GetCanvas()->GetSurface(), _image->GetAlpha());
}

bool CastMemberImage::PictureClear(SDL_Surface* surface, int alpha) {
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  // Without an alpha channel SDL draws the picture at its surface alpha.
  if (surface->format->Amask == 0) return alpha == 0 && (surface->flags & SDL_SRCALPHA);
  ClearLook& look = _clearLook;
  if (look.surface == surface && look.frame == GetFrame() && look.row == GetRow()) return look.clear;
  // Stored as not clear before the scan, so each early return below leaves that answer behind.
  // Only a scan that meets no pixel with alpha changes it, and later calls for the same surface,
  // frame and row skip the scan.
  look = {surface, GetFrame(), GetRow(), false};
  SurfacePixels pixels(surface);
  if (!pixels.Ok()) return false;
  const Uint32 mask = surface->format->Amask;
  for (int y = 0; y < pixels.H(); ++y) {
    const Uint32* row = pixels.Row32(y);
    for (int x = 0; x < pixels.W(); ++x)
      if (row[x] & mask) return false;
  }
  look.clear = true;
  return true;
}

// ---------------------------------------------------------------- hit tests

int CastMemberImage::PixelHit(int x, int y, bool alphaValue) {
  SDL_Surface* surface;
  int lx, ly, w, h;
  if (_scaledSurface) {
    surface = _scaledSurface;
    lx = x - GetScaledX();
    ly = y - GetScaledY();
    w = GetScaledWidth();
    h = GetScaledHeight();
  } else {
    surface = _image->GetCanvas()->GetSurface();
    const Rectangle frame = _image->GetSrcRect();
    lx = x - GetX();
    ly = y - GetY();
    w = GetW();
    h = GetH();
    // The point is tested against the frame before it is moved into the sheet, where w and h no
    // longer apply. For a 40 by 40 frame at 80, 0 in the sheet and a member at 100, 50, the stage
    // point 110, 60 is local 10, 10 and reads sheet pixel 90, 10. Points outside get -1 and miss.
    if (lx >= 0 && ly >= 0 && lx < w && ly < h) lx += frame.x, ly += frame.y;
    else lx = -1;
  }
  if (!surface || lx < 0 || ly < 0 || (_scaledSurface && (lx >= w || ly >= h))) return 0;
  // Without per-pixel accuracy any point inside the rectangle hits, and the answer is 1 even where
  // an alpha value was asked for.
  if (!PerPixelAccuracy()) return 1;
  SurfacePixels pixels(surface);
  if (!pixels.Ok() || !pixels.Inside(lx, ly)) return 0;
  const Uint32 raw = pixels.Get(lx, ly);
  const SDL_PixelFormat* f = surface->format;
  if (f->Amask) {
    const int alpha = PixelChannel(raw, f->Amask, f->Ashift, f->Aloss);
    return alphaValue ? alpha : (alpha != 0 ? 1 : 0);
  }
  Canvas* canvas = _image->GetCanvas();
  if (canvas->HasColorKey()) {
    const Color key = canvas->GetColorKey();
    // The key is mapped into this surface's own format, so that it can be compared with the raw
    // pixel.
    const Uint32 keyRaw = SDL_MapRGB(surface->format, key.GetR(), key.GetG(), key.GetB());
    return raw == keyRaw ? 0 : 1;
  }
  return 1;
}

bool CastMemberImage::OnPixel(int x, int y) {
  if (!_image || !_image->GetCanvas()) return false;
  if (!_hitTestable) return false;
  if (HasHotRect()) return CastMember::OnPixel(x, y);
  const int frame = GetFrame();
  const int row = GetRow();
  const bool swap = UseFirstFrameAsHotSpot() && frame != 0;
  // The first frame is put on show only for the test. PixelHit reads whichever frame is current,
  // so no return may come between this and the restore below.
  if (swap) SetFrame(0, 0);
  const bool hit = PixelHit(x, y, false) != 0;
  if (swap && !_image->IsCurrentFrame(frame, row)) SetFrame(frame, row);
  return hit;
}

// Gives 0 to 255 where the surface has an alpha channel, and otherwise just 0 or 1, as with a hot
// rectangle. It reads the frame now showing, without the switch to the first frame that OnPixel
// can make.
int CastMemberImage::GetOnPixelAlpha(int x, int y) {
  if (!_image || !_image->GetCanvas()) return 0;
  if (HasHotRect()) return CastMember::OnPixel(x, y) ? 1 : 0;
  return PixelHit(x, y, true);
}
