/*
 * Blends one 32-bit surface onto another by the source's alpha. Blit clips the area to the source
 * surface, then to the destination's clip rectangle, moving both corners together so that pixels
 * stay paired. What remains is merged row by row: by MergeRow when every channel has 8 bits, else
 * through SDL's own conversions.
 */
#include "stagekit2/core/AlphaMergeBlit.h"

#include <algorithm>

#include "stagekit2/core/SurfacePixels.h"

namespace {

// (destination x (255 - alpha) + source x alpha) / 255; alpha 255 gives the source.
inline Uint8 MergedChannel(int source, int destination, int alpha) {
  // Rounds down: source 200 over destination 100 at alpha 128 gives (12700 + 25600) / 255 = 150.
  return static_cast<Uint8>((destination * (255 - alpha) + source * alpha) / 255);
}

// Both formats with 8 bits in every channel: channels come out by shifts.
void MergeRow(const Uint32* in, Uint32* out, int w, const SDL_PixelFormat& sf, const SDL_PixelFormat& df) {
  for (int col = 0; col < w; ++col) {
    const Uint32 p = in[col];
    const int a = (p >> sf.Ashift) & 0xFF;
    // A clear source pixel leaves the destination as it is, alpha included.
    if (a == 0) continue;
    const int r = (p >> sf.Rshift) & 0xFF, g = (p >> sf.Gshift) & 0xFF, b = (p >> sf.Bshift) & 0xFF;
    if (a == 255) {
      out[col] = (static_cast<Uint32>(r) << df.Rshift) | (static_cast<Uint32>(g) << df.Gshift) |
                 (static_cast<Uint32>(b) << df.Bshift) | (0xFFu << df.Ashift);
      continue;
    }
    const Uint32 q = out[col];
    const int da = (q >> df.Ashift) & 0xFF;
    out[col] = (static_cast<Uint32>(MergedChannel(r, (q >> df.Rshift) & 0xFF, a)) << df.Rshift) |
               (static_cast<Uint32>(MergedChannel(g, (q >> df.Gshift) & 0xFF, a)) << df.Gshift) |
               (static_cast<Uint32>(MergedChannel(b, (q >> df.Bshift) & 0xFF, a)) << df.Bshift) |
               (static_cast<Uint32>(std::max(a, da)) << df.Ashift);
  }
}

}  // namespace

int AlphaMergeBlit::Blit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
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
  // Cutting off the left part moves the target too: sx -5, w 20, dx 10 become sx 0, w 15, dx 15.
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
  // The width shrinks by as much as sx grows, so the right edge clipped above stays within the
  // source.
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

  // Written before the empty case returns, so a caller sees a zero size when nothing is left to
  // draw.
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
  // MergeRow takes a whole byte per channel, so any loss rules it out. A format without alpha has
  // an Aloss of 8 and goes through SDL_GetRGBA, which reports its pixels as opaque.
  const bool eightBitChannels = sf->Rloss == 0 && sf->Gloss == 0 && sf->Bloss == 0 && df->Rloss == 0 &&
                                df->Gloss == 0 && df->Bloss == 0 && sf->Aloss == 0 && df->Aloss == 0;
  for (int row = 0; row < h; ++row) {
    const Uint32* in = from.Row32(sy + row) + sx;
    Uint32* out = to.Row32(dy + row) + dx;
    if (eightBitChannels) {
      MergeRow(in, out, w, *sf, *df);
      continue;
    }
    for (int col = 0; col < w; ++col) {
      Uint8 r, g, b, a;
      ::SDL_GetRGBA(in[col], sf, &r, &g, &b, &a);
      if (a == 0) continue;
      Uint8 dr = 0, dg = 0, db = 0, da = 0;
      // An opaque source pixel replaces the destination's colour, so reading that is skipped; da
      // stays 0 and the larger alpha is still 255.
      if (a != 255) ::SDL_GetRGBA(out[col], df, &dr, &dg, &db, &da);
      out[col] =
          ::SDL_MapRGBA(df, MergedChannel(r, dr, a), MergedChannel(g, dg, a), MergedChannel(b, db, a), std::max(a, da));
    }
  }
  return 0;
}
