#include "stagekit2/core/PixelAlphaBlit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Masks = std::vector<Uint32>;  // R, G, B, A
const Masks kRedFirstAlpha{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
const Masks kBlueFirstAlpha{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
const Masks kBlueFirst{0x00FF0000, 0x0000FF00, 0x000000FF, 0};
const Masks kRedFirst{0x000000FF, 0x0000FF00, 0x00FF0000, 0};

SDL_Surface* Make(int w, int h, const Masks& m, int depth = 32) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, m[0], m[1], m[2], m[3]);
}

// The surface's pixel memory, row padding and all.
std::vector<uint8_t> PixelBytes(const SDL_Surface* s) {
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  return std::vector<uint8_t>(p, p + s->pitch * s->h);
}

void Fill(SDL_Surface* s, std::mt19937& random) {
  auto* p = static_cast<uint8_t*>(s->pixels);
  for (int i = 0; i < s->pitch * s->h; ++i) p[i] = static_cast<uint8_t>(random());
}

// A target as SDL leaves it and as the blit leaves it, from the same start.
struct Pair {
  Pair(SDL_Surface* src, const Masks& target, int w, int h, std::mt19937& random)
      : src(src), sdl(Make(w, h, target)), ours(Make(w, h, target)) {
    Fill(sdl, random);
    std::memcpy(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch * sdl->h));
  }
  ~Pair() {
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
  }
  SDL_Surface* src;
  SDL_Surface* sdl;
  SDL_Surface* ours;
};

// Every alpha and source value of a channel against edge and middle target
// values, the other channels and the unused byte at random: the bytes written
// are SDL's own, for both colour orders of the window, but an opaque pixel
// gives the picture's colour exactly (SDL's general loop, taken for these
// pairs, leaves a source darker than the target one level too light).
TEST(PixelAlphaBlit, BlendsEveryValueAsSdlDoes) {
  const uint32_t targets[] = {0, 1, 2, 7, 127, 128, 129, 200, 253, 254, 255};
  const int w = 256, h = 256 * static_cast<int>(std::size(targets));
  for (const auto& [source, target] : {std::pair{kRedFirstAlpha, kBlueFirst}, std::pair{kBlueFirstAlpha, kRedFirst}}) {
    std::mt19937 random(11);
    SDL_Surface* src = Make(w, h, source);
    SDL_SetAlpha(src, SDL_SRCALPHA, 255);
    auto* sp = static_cast<uint32_t*>(src->pixels);
    for (int i = 0; i < w * h; ++i) sp[i] = (static_cast<uint32_t>(i % 256) << 24) | (random() & 0x00FFFFFF);
    Pair pair(src, target, w, h, random);
    auto* dp = static_cast<uint32_t*>(pair.sdl->pixels);
    auto* op = static_cast<uint32_t*>(pair.ours->pixels);
    for (int i = 0; i < w * h; ++i) {
      // Every channel of the source row meets the row's target value.
      const uint32_t t = targets[i / (256 * 256)];
      const uint32_t value = static_cast<uint32_t>((i / 256) % 256);
      sp[i] = (sp[i] & 0xFF000000) | value | (value << 8) | (value << 16);
      dp[i] = op[i] = (random() & 0xFF000000) | t | (t << 8) | (t << 16);
    }
    ASSERT_TRUE(PixelAlphaBlit::Takes(src, pair.ours));
    ASSERT_EQ(SDL_UpperBlit(src, nullptr, pair.sdl, nullptr), 0);
    for (int i = 0; i < w * h; ++i) {
      if (sp[i] >> 24 != 255) continue;
      Uint8 r, g, b;
      SDL_GetRGB(sp[i], src->format, &r, &g, &b);
      dp[i] = SDL_MapRGB(pair.sdl->format, r, g, b);
    }
    ASSERT_TRUE(PixelAlphaBlit::Blit(src, nullptr, pair.ours, nullptr));
    EXPECT_EQ(PixelBytes(pair.ours), PixelBytes(pair.sdl));
    SDL_FreeSurface(src);
  }
}

// Source and target areas cut as SDL cuts them, with the final rectangle it
// gives back; nothing outside the clip is touched.
TEST(PixelAlphaBlit, ClipsAndReportsAsSdlDoes) {
  struct Case {
    bool hasFrom;
    SDL_Rect from;
    bool hasTo;
    SDL_Rect to;
    SDL_Rect clip;
  } cases[] = {
      {false, {}, false, {}, {0, 0, 64, 48}},
      {false, {}, true, {10, 5, 0, 0}, {0, 0, 64, 48}},
      {true, {-5, -3, 20, 20}, true, {30, 30, 0, 0}, {0, 0, 64, 48}},
      {true, {20, 10, 40, 40}, true, {-8, -4, 0, 0}, {0, 0, 64, 48}},
      {true, {0, 0, 32, 32}, true, {50, 40, 0, 0}, {0, 0, 64, 48}},
      {true, {4, 4, 16, 16}, true, {10, 10, 0, 0}, {14, 12, 5, 30}},
      {true, {4, 4, 16, 16}, true, {100, 10, 0, 0}, {0, 0, 64, 48}},
      {true, {40, 4, 16, 16}, true, {10, 10, 0, 0}, {0, 0, 64, 48}},
  };
  std::mt19937 random(5);
  SDL_Surface* src = Make(32, 32, kRedFirstAlpha);
  // The picture's own alpha counts, not the surface's, and no colour key.
  SDL_SetAlpha(src, SDL_SRCALPHA, 100);
  Fill(src, random);
  // Opaque pixels, copied rather than blended, are checked above.
  for (int i = 0; i < 32 * 32; ++i)
    if (auto& p = static_cast<uint32_t*>(src->pixels)[i]; p >> 24 == 255) p &= 0xFEFFFFFF;
  SDL_SetColorKey(src, SDL_SRCCOLORKEY, static_cast<uint32_t*>(src->pixels)[40]);
  for (const Case& c : cases) {
    Pair pair(src, kBlueFirst, 64, 48, random);
    SDL_SetClipRect(pair.sdl, &c.clip);
    SDL_SetClipRect(pair.ours, &c.clip);
    SDL_Rect fromSdl = c.from, fromOurs = c.from, toSdl = c.to, toOurs = c.to;
    SDL_UpperBlit(src, c.hasFrom ? &fromSdl : nullptr, pair.sdl, c.hasTo ? &toSdl : nullptr);
    ASSERT_TRUE(PixelAlphaBlit::Blit(src, c.hasFrom ? &fromOurs : nullptr, pair.ours, c.hasTo ? &toOurs : nullptr));
    const auto where = ::testing::Message() << "from " << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    EXPECT_EQ(PixelBytes(pair.ours), PixelBytes(pair.sdl)) << where;
    EXPECT_EQ(std::memcmp(&toOurs, &toSdl, sizeof(SDL_Rect)), 0) << where;
  }
  SDL_FreeSurface(src);
}

// Any other pair is left to SDL: the blit does nothing and says so.
TEST(PixelAlphaBlit, LeavesOtherPairsToSdl) {
  std::mt19937 random(3);
  SDL_Surface* alphaRedFirst = Make(8, 8, kRedFirstAlpha);
  SDL_Surface* alphaBlueFirst = Make(8, 8, kBlueFirstAlpha);
  SDL_Surface* noAlphaFlag = Make(8, 8, kRedFirstAlpha);
  SDL_Surface* deep24 = Make(8, 8, {0xFF0000, 0xFF00, 0xFF, 0}, 24);
  SDL_Surface* window = Make(8, 8, kBlueFirst);
  SDL_SetAlpha(alphaRedFirst, SDL_SRCALPHA, 255);
  SDL_SetAlpha(alphaBlueFirst, SDL_SRCALPHA, 255);
  SDL_SetAlpha(noAlphaFlag, 0, 255);
  const struct {
    SDL_Surface* src;
    SDL_Surface* dst;
    const char* why;
  } refused[] = {{alphaBlueFirst, window, "the same colour order: SDL's own quick loop"},
                 {noAlphaFlag, window, "no blending asked for"},
                 {alphaRedFirst, alphaBlueFirst, "a target with alpha of its own"},
                 {alphaRedFirst, deep24, "three bytes a pixel"},
                 {window, window, "the surface onto itself"}};
  for (const auto& r : refused) {
    Fill(r.dst, random);
    const std::vector<uint8_t> before = PixelBytes(r.dst);
    EXPECT_FALSE(PixelAlphaBlit::Blit(r.src, nullptr, r.dst, nullptr)) << r.why;
    EXPECT_EQ(PixelBytes(r.dst), before) << r.why;
  }
  for (SDL_Surface* s : {alphaRedFirst, alphaBlueFirst, noAlphaFlag, deep24, window}) SDL_FreeSurface(s);
}

}  // namespace
