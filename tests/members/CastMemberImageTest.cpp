#include "stagekit2/members/CastMemberImage.h"

#include <gtest/gtest.h>

#include "tests/support/SurfaceKit.h"

using sktest::PixelAt;
using sktest::Rgba;

namespace {

TEST(SpecialAlphaBlit, BlendsBySourceAlphaAndKeepsTheLargerAlpha) {
  const struct {
    Rgba src, dst, want;
  } cases[] = {
      {{255, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},  // half red onto opaque blue
      {{255, 0, 0, 0}, {0, 0, 255, 255}, {0, 0, 255, 255}},      // transparent leaves the destination
      {{10, 20, 30, 255}, {0, 0, 255, 40}, {10, 20, 30, 255}},   // opaque writes the source
      {{200, 100, 0, 64}, {0, 0, 0, 0}, {50, 25, 0, 64}},        // onto nothing: the source's alpha
  };
  for (const auto& c : cases) {
    SDL_Surface* src = sktest::MakeSurface32(1, 1);
    SDL_Surface* dst = sktest::MakeSurface32(1, 1);
    sktest::FillAll(src, c.src);
    sktest::FillAll(dst, c.dst);
    EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(src, nullptr, dst, nullptr), 0);
    EXPECT_EQ(PixelAt(dst, 0, 0), c.want);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

TEST(SpecialAlphaBlit, ClipsToTheDestinationClipAndTheSource) {
  SDL_Surface* src = sktest::MakeSurface32(4, 4);
  SDL_Surface* dst = sktest::MakeSurface32(8, 8);
  sktest::FillAll(src, {255, 255, 255, 255});
  sktest::FillAll(dst, {0, 0, 0, 255});
  SDL_Rect clip{2, 2, 4, 4};
  SDL_SetClipRect(dst, &clip);
  // A source rectangle larger than the source and a destination partly
  // outside the clip: only the overlap is drawn, nothing read past the source.
  SDL_Rect from{1, 1, 50, 50};
  SDL_Rect to{0, 3, 0, 0};
  EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(src, &from, dst, &to), 0);
  EXPECT_EQ(to.x, 2);
  EXPECT_EQ(to.y, 3);
  EXPECT_EQ(to.w, 1);  // source columns 1..3 land on 0..2; the clip keeps x 2 only
  EXPECT_EQ(to.h, 3);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool drawn = x == 2 && y >= 3 && y <= 5;
      EXPECT_EQ(PixelAt(dst, x, y).r, drawn ? 255 : 0) << x << "," << y;
    }
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

TEST(SpecialAlphaBlit, RefusesSurfacesThatAreNot32Bit) {
  SDL_Surface* src = sktest::MakeSurface16(2, 2);
  SDL_Surface* dst = sktest::MakeSurface32(2, 2);
  EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(src, nullptr, dst, nullptr), -1);
  EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(nullptr, nullptr, dst, nullptr), -1);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

}  // namespace
