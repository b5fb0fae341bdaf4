// Pictures decoded ahead: a load takes the decoded pixels once and converts
// them to the format it asks for, equal to a load that reads the file itself.
#include "stagekit2/stage/PicturePrefetch.h"

#include <gtest/gtest.h>

#include "stagekit2/stage/Canvas.h"
#include "tests/support/SurfaceKit.h"

namespace {

class PicturePrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 24-bit picture (SDL writes 32-bit surfaces as 24-bit files) of odd
    // width, and a 32-bit screen format without alpha.
    SDL_Surface* picture = sktest::MakeSurface32(33, 7, false);
    sktest::PaintPattern(picture);
    ASSERT_EQ(SDL_SaveBMP(picture, "prefetched.bmp"), 0);
    SDL_FreeSurface(picture);
    screen = sktest::MakeSurface32(4, 4, false);
    Canvas::SetDefaultPixelFormat(screen->format);
  }
  void TearDown() override {
    PicturePrefetch::Clear();
    Canvas::SetDefaultPixelFormat(nullptr);
    SDL_FreeSurface(screen);
  }
  SDL_Surface* screen = nullptr;
};

TEST_F(PicturePrefetchTest, ALoadTakesTheDecodedPictureOnceInTheFormatItAsks) {
  SDL_Surface* own = sktest::MakeSurface32(1, 1, true);
  for (SDL_PixelFormat* fmt : {static_cast<SDL_PixelFormat*>(nullptr), Canvas::kOwnPixelFormat, own->format}) {
    Canvas plain(u"prefetched.bmp", fmt);
    PicturePrefetch::Start({u"  prefetched.bmp"});
    Canvas ahead(u"prefetched.bmp", fmt);
    ASSERT_NE(ahead.GetSurface(), nullptr);
    EXPECT_EQ(ahead.GetSurface()->format->Amask, plain.GetSurface()->format->Amask);
    EXPECT_TRUE(sktest::SamePixels(ahead.GetSurface(), plain.GetSurface()));
    EXPECT_EQ(PicturePrefetch::Take(u"prefetched.bmp"), nullptr) << "taken by the load";
  }
  SDL_FreeSurface(own);
}

TEST_F(PicturePrefetchTest, WhatIsMissingLoadsAsBeforeAndWhatIsNeverTakenIsFreed) {
  PicturePrefetch::Start({u"missing.bmp", u"prefetched.bmp", u""});
  EXPECT_EQ(PicturePrefetch::Take(u"missing.bmp"), nullptr);
  EXPECT_EQ(Canvas(u"missing.bmp", nullptr).GetSurface(), nullptr);
  EXPECT_EQ(PicturePrefetch::Take(u"never.bmp"), nullptr) << "never prefetched";
  // prefetched.bmp stays untaken: Clear frees it (the leak check sees it).
}

}  // namespace
