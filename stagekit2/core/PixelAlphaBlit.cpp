#include "stagekit2/core/PixelAlphaBlit.h"

#include <cstdint>

namespace {

// Eight-bit colour channels on byte boundaries, four bytes a pixel.
bool ByteChannels(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 &&
         f->Gshift % 8 == 0 && f->Bshift % 8 == 0;
}

// SDL's blend of one channel, in its unsigned arithmetic: a source darker
// than the target wraps, and the bit that carries past the channel is kept
// (it reaches the unused byte when the channel sits lowest).
inline uint32_t Blend(uint32_t s, uint32_t d, uint32_t alpha) { return (((s - d) * alpha + 255) >> 8) + d; }

// One row of the common pair, a red-first picture onto a blue-first window;
// a pixel with no alpha is written back as it was, so the loop vectorizes.
__attribute__((always_inline)) inline void BlendRedFirstOntoBlueFirstRow(const uint32_t* from, uint32_t* to, int w) {
  for (int i = 0; i < w; ++i) {
    const uint32_t s = from[i], d = to[i], alpha = s >> 24;
    const uint32_t r = Blend(s & 0xFF, (d >> 16) & 0xFF, alpha);
    const uint32_t g = Blend((s >> 8) & 0xFF, (d >> 8) & 0xFF, alpha);
    const uint32_t b = Blend((s >> 16) & 0xFF, d & 0xFF, alpha);
    to[i] = alpha ? (r << 16) | (g << 8) | b : d;
  }
}

// Built for AVX2 (eight pixels at a time) and for any x86-64, chosen by the
// processor at the first call (not at load: the sanitizers' runtimes cannot
// run a choice made while the library is being loaded).
__attribute__((target("avx2"), optimize("tree-vectorize"))) void BlendRedFirstOntoBlueFirstAvx2(const uint32_t* from,
                                                                                              uint32_t* to, int w) {
  BlendRedFirstOntoBlueFirstRow(from, to, w);
}

__attribute__((optimize("tree-vectorize"))) void BlendRedFirstOntoBlueFirstPlain(const uint32_t* from, uint32_t* to,
                                                                                 int w) {
  BlendRedFirstOntoBlueFirstRow(from, to, w);
}

void BlendRedFirstOntoBlueFirst(const uint32_t* from, uint32_t* to, int w) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2)
    BlendRedFirstOntoBlueFirstAvx2(from, to, w);
  else
    BlendRedFirstOntoBlueFirstPlain(from, to, w);
}

// Any other pair of byte positions.
void BlendAnyOrder(const SDL_PixelFormat* sf, const SDL_PixelFormat* df, const uint32_t* from, uint32_t* to, int w) {
  const int sr = sf->Rshift, sg = sf->Gshift, sb = sf->Bshift;
  const int dr = df->Rshift, dg = df->Gshift, db = df->Bshift;
  for (int i = 0; i < w; ++i) {
    const uint32_t s = from[i];
    const uint32_t alpha = s >> 24;
    if (alpha == 0) continue;
    const uint32_t d = to[i];
    const uint32_t r = Blend((s >> sr) & 0xFF, (d >> dr) & 0xFF, alpha);
    const uint32_t g = Blend((s >> sg) & 0xFF, (d >> dg) & 0xFF, alpha);
    const uint32_t b = Blend((s >> sb) & 0xFF, (d >> db) & 0xFF, alpha);
    to[i] = (r << dr) | (g << dg) | (b << db);
  }
}

void BlendRows(const SDL_Surface* src, int srcX, int srcY, SDL_Surface* dst, int dstX, int dstY, int w, int h) {
  const SDL_PixelFormat* sf = src->format;
  const SDL_PixelFormat* df = dst->format;
  const bool common = sf->Rshift == 0 && sf->Gshift == 8 && sf->Bshift == 16 && df->Rshift == 16 && df->Gshift == 8 &&
                      df->Bshift == 0;
  for (int row = 0; row < h; ++row) {
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                         (srcY + row) * src->pitch) + srcX;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dstY + row) * dst->pitch) + dstX;
    if (common)
      BlendRedFirstOntoBlueFirst(from, to, w);
    else
      BlendAnyOrder(sf, df, from, to, w);
  }
}

}  // namespace

bool PixelAlphaBlit::Takes(const SDL_Surface* src, const SDL_Surface* dst) {
  if (!src || !dst || src == dst || !src->pixels || !dst->pixels) return false;
  if (!(src->flags & SDL_SRCALPHA) || SDL_MUSTLOCK(src) || SDL_MUSTLOCK(dst)) return false;
  const SDL_PixelFormat* sf = src->format;
  const SDL_PixelFormat* df = dst->format;
  if (!sf || !df || sf->Amask != 0xFF000000u || df->Amask != 0 || !ByteChannels(sf) || !ByteChannels(df)) return false;
  // The same colour order goes through SDL's own quick loop.
  return sf->Rmask != df->Rmask || sf->Gmask != df->Gmask || sf->Bmask != df->Bmask;
}

bool PixelAlphaBlit::Blit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
  if (!Takes(src, dst)) return false;
  SDL_Rect whole{0, 0, 0, 0};
  SDL_Rect& at = dstRect ? *dstRect : whole;
  // The source area inside the source, then the target area inside the clip.
  int srcX = 0, srcY = 0, w = src->w, h = src->h;
  if (srcRect) {
    srcX = srcRect->x;
    w = srcRect->w;
    if (srcX < 0) {
      w += srcX;
      at.x = static_cast<Sint16>(at.x - srcX);
      srcX = 0;
    }
    if (src->w - srcX < w) w = src->w - srcX;
    srcY = srcRect->y;
    h = srcRect->h;
    if (srcY < 0) {
      h += srcY;
      at.y = static_cast<Sint16>(at.y - srcY);
      srcY = 0;
    }
    if (src->h - srcY < h) h = src->h - srcY;
  }
  const SDL_Rect& clip = dst->clip_rect;
  if (const int dx = clip.x - at.x; dx > 0) {
    w -= dx;
    at.x = static_cast<Sint16>(at.x + dx);
    srcX += dx;
  }
  if (const int dx = at.x + w - clip.x - clip.w; dx > 0) w -= dx;
  if (const int dy = clip.y - at.y; dy > 0) {
    h -= dy;
    at.y = static_cast<Sint16>(at.y + dy);
    srcY += dy;
  }
  if (const int dy = at.y + h - clip.y - clip.h; dy > 0) h -= dy;
  if (w <= 0 || h <= 0) {
    at.w = at.h = 0;
    return true;
  }
  at.w = static_cast<Uint16>(w);
  at.h = static_cast<Uint16>(h);
  BlendRows(src, srcX, srcY, dst, at.x, at.y, w, h);
  return true;
}
