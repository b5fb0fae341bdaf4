#include "stagekit2/core/PixelAlphaBlit.h"

#include <cstdint>

#include "stagekit2/core/RowSpanCheck.h"

namespace {

// GCC vectorizes these loops fully when asked; clang does at -O2 by itself
// and knows no such attribute.
#if defined(__clang__)
#define SK_VECTORIZED
#else
#define SK_VECTORIZED __attribute__((optimize("tree-vectorize")))
#endif

// Eight-bit colour channels on byte boundaries, four bytes a pixel.
bool ByteChannels(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 &&
         f->Gshift % 8 == 0 && f->Bshift % 8 == 0;
}

// SDL's blend of one channel, in its unsigned arithmetic: a source darker
// than the target wraps, and the bit that carries past the channel is kept
// (it reaches the unused byte when the channel sits lowest).
SK_ROW_LOOP inline uint32_t Blend(uint32_t s, uint32_t d, uint32_t alpha) {
  return (((s - d) * alpha + 255) >> 8) + d;
}

// Each colour channel's bit position, in the picture and in the target.
struct Shifts {
  int sr, sg, sb, dr, dg, db;
  bool operator==(const Shifts&) const = default;
};
constexpr Shifts kRedFirstOntoBlueFirst{0, 8, 16, 16, 8, 0};

// One row; a pixel with no alpha is written back as it was, an opaque one is
// copied (SDL's blend would give a source darker than the target one level
// too light), and the loop vectorizes where the shifts are constants.
SK_ROW_LOOP __attribute__((always_inline)) inline void BlendRow(const Shifts& k, const uint32_t* from, uint32_t* to,
                                                                int w) {
  for (int i = 0; i < w; ++i) {
    const uint32_t s = from[i], d = to[i], alpha = s >> 24;
    const uint32_t sr = (s >> k.sr) & 0xFF, sg = (s >> k.sg) & 0xFF, sb = (s >> k.sb) & 0xFF;
    const uint32_t r = Blend(sr, (d >> k.dr) & 0xFF, alpha);
    const uint32_t g = Blend(sg, (d >> k.dg) & 0xFF, alpha);
    const uint32_t b = Blend(sb, (d >> k.db) & 0xFF, alpha);
    const uint32_t opaque = (sr << k.dr) | (sg << k.dg) | (sb << k.db);
    to[i] = alpha == 255 ? opaque : alpha ? (r << k.dr) | (g << k.dg) | (b << k.db) : d;
  }
}

// The common pair, a red-first picture onto a blue-first window, built for
// AVX2 (eight pixels at a time) and for any x86-64, chosen at the first call
// (not at load: the sanitizers' runtimes cannot run a choice made while the
// library is being loaded).
SK_ROW_LOOP __attribute__((target("avx2"))) SK_VECTORIZED void BlendCommonAvx2(const uint32_t* from, uint32_t* to,
                                                                                int w) {
  BlendRow(kRedFirstOntoBlueFirst, from, to, w);
}

SK_ROW_LOOP SK_VECTORIZED void BlendCommonPlain(const uint32_t* from, uint32_t* to, int w) {
  BlendRow(kRedFirstOntoBlueFirst, from, to, w);
}
#undef SK_VECTORIZED

SK_ROW_LOOP void BlendAnyRow(const Shifts& k, const uint32_t* from, uint32_t* to, int w) { BlendRow(k, from, to, w); }

void BlendRows(const SDL_Surface* src, int srcX, int srcY, SDL_Surface* dst, int dstX, int dstY, int w, int h) {
  const SDL_PixelFormat* sf = src->format;
  const SDL_PixelFormat* df = dst->format;
  const Shifts found{sf->Rshift, sf->Gshift, sf->Bshift, df->Rshift, df->Gshift, df->Bshift};
  const bool common = found == kRedFirstOntoBlueFirst;
  static const bool avx2 = __builtin_cpu_supports("avx2");
  for (int row = 0; row < h; ++row) {
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                         (srcY + row) * src->pitch) + srcX;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dstY + row) * dst->pitch) + dstX;
    CheckRowSpan(from, static_cast<size_t>(w) * 4);
    CheckRowSpan(to, static_cast<size_t>(w) * 4);
    if (!common)
      BlendAnyRow(found, from, to, w);
    else if (avx2)
      BlendCommonAvx2(from, to, w);
    else
      BlendCommonPlain(from, to, w);
  }
}

// Cuts one axis of a blit as SDL does: the source span to the picture, then
// the target span to the clip, moving the other along.
void ClipAxis(int& from, int& length, Sint16& at, int pictureLength, int clipStart, int clipLength, bool hasSource) {
  if (hasSource) {
    if (from < 0) {
      length += from;
      at = static_cast<Sint16>(at - from);
      from = 0;
    }
    if (pictureLength - from < length) length = pictureLength - from;
  }
  if (const int cut = clipStart - at; cut > 0) {
    length -= cut;
    at = static_cast<Sint16>(at + cut);
    from += cut;
  }
  if (const int cut = at + length - clipStart - clipLength; cut > 0) length -= cut;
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
  int srcX = srcRect ? srcRect->x : 0, srcY = srcRect ? srcRect->y : 0;
  int w = srcRect ? srcRect->w : src->w, h = srcRect ? srcRect->h : src->h;
  const SDL_Rect& clip = dst->clip_rect;
  ClipAxis(srcX, w, at.x, src->w, clip.x, clip.w, srcRect != nullptr);
  ClipAxis(srcY, h, at.y, src->h, clip.y, clip.h, srcRect != nullptr);
  if (w <= 0 || h <= 0) {
    at.w = at.h = 0;
    return true;
  }
  at.w = static_cast<Uint16>(w);
  at.h = static_cast<Uint16>(h);
  BlendRows(src, srcX, srcY, dst, at.x, at.y, w, h);
  return true;
}
