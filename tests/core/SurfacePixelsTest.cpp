/*
 * Compares a direct copy from 24-bit to 32-bit surfaces with SDL's own blit, which serves as the
 * reference. One test runs both on the same patterned source and wants identical pixels for
 * several widths and byte orders. The other passes pairs that the copy must refuse by returning
 * false, so that its caller can fall back to SDL.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "stagekit2/core/SurfacePixels.h"

namespace {

// The masks stand in the order red, green, blue, as Surface passes them on. Zero masks let SDL
// pick its defaults for the depth.
constexpr Uint32 kRgb[] = {0x00FF0000, 0x0000FF00, 0x000000FF};
constexpr Uint32 kBgr[] = {0x000000FF, 0x0000FF00, 0x00FF0000};
constexpr Uint32 kDefault[] = {0, 0, 0};

SDL_Surface* Surface(int w, int h, int depth, const Uint32* masks, Uint32 alphaMask) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, masks[0], masks[1], masks[2], alphaMask);
}

// Every byte of a 24-bit picture different, row padding included.
void FillEveryByte(SDL_Surface* s) {
  auto* bytes = static_cast<Uint8*>(s->pixels);
  // Neighbouring bytes differ by 7 or 8, so the three bytes of a pixel are never equal and a
  // swapped channel shows.
  for (int i = 0; i < s->pitch * s->h; ++i) bytes[i] = static_cast<Uint8>(i * 7 + i / 251);
}

// Compares w * 4 bytes a row and skips the padding, whose content is not defined; both surfaces
// must be 32-bit and of one size.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

TEST(SurfacePixelsTest, PlainTwentyFourBitCopyEqualsSdlsBlitInEveryByteOrder) {
  struct Case {
    int w;
    const Uint32* from;
    const Uint32* to;
    Uint32 toAlpha;
  };
  // Odd widths give 24-bit rows that need padding, such as 3 pixels in 9 bytes, so a copy that
  // ignored the pitch would drift from the second row on.
  const Case cases[] = {
      {1, kRgb, kRgb, 0},          {3, kRgb, kRgb, 0xFF000000}, {641, kBgr, kRgb, 0},
      {7, kRgb, kBgr, 0xFF000000}, {5, kBgr, kBgr, 0},          {1023, kRgb, kRgb, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    SDL_Surface* source = Surface(c.w, 3, 24, c.from, 0);
    FillEveryByte(source);
    SDL_Surface* fast = Surface(c.w, 3, 32, c.to, c.toAlpha);
    SDL_Surface* sdl = Surface(c.w, 3, 32, c.to, c.toAlpha);
    ASSERT_TRUE(SurfacePixels::CopyPlain24To32(source, fast));
    ASSERT_EQ(SDL_BlitSurface(source, nullptr, sdl, nullptr), 0);
    // The comparison includes the fourth byte, so alpha, or the unused byte without an alpha mask,
    // must match SDL's too.
    EXPECT_TRUE(SamePixels(fast, sdl));
    for (SDL_Surface* s : {source, fast, sdl}) SDL_FreeSurface(s);
  }
}

TEST(SurfacePixelsTest, OtherPairsAreLeftToSdl) {
  SDL_Surface* plain = Surface(4, 2, 24, kRgb, 0);
  SDL_Surface* keyed = Surface(4, 2, 24, kRgb, 0);
  SDL_SetColorKey(keyed, SDL_SRCCOLORKEY, 0);
  SDL_Surface* faded = Surface(4, 2, 24, kRgb, 0);
  SDL_SetAlpha(faded, SDL_SRCALPHA, 128);
  SDL_Surface* deep = Surface(4, 2, 32, kRgb, 0);
  SDL_Surface* narrow = Surface(3, 2, 32, kRgb, 0);
  SDL_Surface* shallow = Surface(4, 2, 16, kDefault, 0);
  // Refused in turn: a colour key, a surface alpha of 128, a 32-bit source, a different width, a
  // 16-bit target and a null source.
  EXPECT_FALSE(SurfacePixels::CopyPlain24To32(keyed, deep));
  EXPECT_FALSE(SurfacePixels::CopyPlain24To32(faded, deep));
  EXPECT_FALSE(SurfacePixels::CopyPlain24To32(deep, deep));
  EXPECT_FALSE(SurfacePixels::CopyPlain24To32(plain, narrow));
  EXPECT_FALSE(SurfacePixels::CopyPlain24To32(plain, shallow));
  EXPECT_FALSE(SurfacePixels::CopyPlain24To32(nullptr, deep));
  for (SDL_Surface* s : {plain, keyed, faded, deep, narrow, shallow}) SDL_FreeSurface(s);
}

}  // namespace
