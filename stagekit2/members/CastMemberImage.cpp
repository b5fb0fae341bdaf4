#include "stagekit2/members/CastMemberImage.h"

#include <algorithm>

#include "stagekit2/stage/SurfacePixels.h"

int CastMemberImage::SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                             SDL_Rect* dstRect) {
  if (!src || !dst || src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4) return -1;

  // Source area, clipped to the source surface.
  int sx = 0, sy = 0, w = src->w, h = src->h;
  if (srcRect) {
    sx = srcRect->x;
    sy = srcRect->y;
    w = srcRect->w;
    h = srcRect->h;
  }
  int dx = dstRect ? dstRect->x : 0;
  int dy = dstRect ? dstRect->y : 0;
  if (sx < 0) {
    w += sx;
    dx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    dy -= sy;
    sy = 0;
  }
  w = std::min(w, src->w - sx);
  h = std::min(h, src->h - sy);

  // Then to the destination's clip rectangle (which SDL keeps inside dst).
  SDL_Rect clip;
  ::SDL_GetClipRect(dst, &clip);
  if (dx < clip.x) {
    const int d = clip.x - dx;
    w -= d;
    sx += d;
    dx = clip.x;
  }
  if (dy < clip.y) {
    const int d = clip.y - dy;
    h -= d;
    sy += d;
    dy = clip.y;
  }
  w = std::min(w, clip.x + clip.w - dx);
  h = std::min(h, clip.y + clip.h - dy);

  if (dstRect) {
    dstRect->x = static_cast<Sint16>(dx);
    dstRect->y = static_cast<Sint16>(dy);
    dstRect->w = static_cast<Uint16>(std::max(w, 0));
    dstRect->h = static_cast<Uint16>(std::max(h, 0));
  }
  if (w <= 0 || h <= 0) return 0;

  SurfacePixels from(src);
  SurfacePixels to(dst);
  if (!from.Ok() || !to.Ok()) return -1;
  SDL_PixelFormat* sf = src->format;
  SDL_PixelFormat* df = dst->format;
  for (int row = 0; row < h; ++row) {
    const Uint32* in = from.Row32(sy + row) + sx;
    Uint32* out = to.Row32(dy + row) + dx;
    for (int col = 0; col < w; ++col) {
      Uint8 r, g, b, a;
      ::SDL_GetRGBA(in[col], sf, &r, &g, &b, &a);
      if (a == 0) continue;
      if (a == 255) {
        out[col] = ::SDL_MapRGBA(df, r, g, b, 255);
        continue;
      }
      Uint8 dr, dg, db, da;
      ::SDL_GetRGBA(out[col], df, &dr, &dg, &db, &da);
      const int keep = 255 - a;
      out[col] = ::SDL_MapRGBA(df, static_cast<Uint8>((dr * keep + r * a) / 255),
                               static_cast<Uint8>((dg * keep + g * a) / 255),
                               static_cast<Uint8>((db * keep + b * a) / 255), std::max(a, da));
    }
  }
  return 0;
}
