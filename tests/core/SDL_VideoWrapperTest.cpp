/*
 * Checks the wrapper round SDL's video calls against real surfaces on the dummy driver. The
 * fixture restarts video and resets the wrapper's static switches, and each test then sets a
 * desktop size or a framework, asks for a mode and reads back sizes, offsets and single pixels.
 * The wide-screen tests expect a picture centred on a larger screen, with blits and fills moved by
 * the offsets. Others cover the alpha blit, the count of live surfaces, page population and
 * drawing off screen inside a host. The switches are static, so they must be set before the mode
 * is asked for and put back afterwards.
 */
#include "stagekit2/core/SDL_VideoWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/platform/DesktopSize.h"
#include "tests/support/MemoryPagesKit.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/SurfaceKit.h"

using sktest::PixelAt;
using sktest::Rgba;

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};

// Each test gets video freshly started (the dummy driver) and the wrapper's
// switches at their defaults.
class VideoWrapper : public ::testing::Test {
 protected:
  // The double-buffer flag and the alpha switch are reset only here, not in TearDown, so a test
  // may leave them changed for the next SetUp to put right.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_VideoWrapper::ForceStretch(0);
    SDL_VideoWrapper::_checkForBest = 0;
    SDL_VideoWrapper::_isDoubleBuffered = false;
    SDL_VideoWrapper::UseSpecialAlphaBlit(1);
  }
  // The desktop size has to go back to 0 x 0, the unknown size, because it is static and would
  // otherwise steer the mode choice of later tests.
  void TearDown() override {
    DesktopSize::Set(0, 0);
    SDL_VideoWrapper::ForceStretch(0);
    SDL_VideoWrapper::_checkForBest = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Asks for a 32-bit software surface and keeps the full-screen argument and SDL's flag in step.
  static SDL_Surface* Mode(bool fullScreen, int w, int h) {
    return SDL_VideoWrapper::SDL_SetVideoModeWrapper(fullScreen, w, h, 32,
                                                     fullScreen ? SDL_FULLSCREEN | SDL_SWSURFACE : SDL_SWSURFACE);
  }
};

// One row of the mode table: the desktop, the switches and the request first, then the screen
// size, wide flag and offsets expected from them.
struct ModeCase {
  const char* what;
  int desktopW, desktopH;
  bool fullScreen;
  int forceStretch, checkForBest;
  int requestW, requestH;
  int screenW, screenH;
  bool wide;
  int offsetX, offsetY;
};

TEST_F(VideoWrapper, ChoosesTheModeForTheDesktop) {
  // The offsets are half of what the screen has over the picture: (1920 - 1024) / 2 = 448 and
  // (1200 - 768) / 2 = 216 in the first row, (1280 - 800) / 2 = 240 and (720 - 600) / 2 = 60 for
  // the best 16:9 mode. Rows that are not wide expect the requested size and no offset.
  const ModeCase cases[] = {
      {"wide desktop: centred picture", 1920, 1200, true, 0, 0, 1024, 768, 1920, 1200, true, 448, 216},
      {"wide desktop, forced stretch", 1920, 1200, true, 1, 0, 1024, 768, 1024, 768, false, 0, 0},
      {"4:3 desktop of the picture's size", 1024, 768, true, 0, 0, 1024, 768, 1024, 768, false, 0, 0},
      {"larger 4:3 desktop: the mode asked for", 1600, 1200, true, 0, 0, 1024, 768, 1024, 768, false, 0, 0},
      {"windowed on a wide desktop", 1920, 1200, false, 0, 0, 1024, 768, 1024, 768, false, 0, 0},
      {"unknown desktop (0 x 0)", 0, 0, true, 0, 0, 1024, 768, 1024, 768, false, 0, 0},
      {"wide desktop smaller than the picture", 1024, 600, true, 0, 0, 1024, 768, 1024, 768, false, 0, 0},
      {"best 16:9 mode", 1920, 1080, true, 0, 1, 800, 600, 1280, 720, true, 240, 60},
      {"best 16:10 mode too short for the picture", 1680, 1050, true, 0, 1, 1024, 768, 1024, 768, false, 0, 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A full-screen mode still running would be the display's size.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // The desktop size and the switches go in before Mode, which makes its choice from them.
    DesktopSize::Set(c.desktopW, c.desktopH);
    SDL_VideoWrapper::ForceStretch(c.forceStretch);
    SDL_VideoWrapper::_checkForBest = c.checkForBest;
    SDL_Surface* screen = Mode(c.fullScreen, c.requestW, c.requestH);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    EXPECT_EQ(screen->w, c.screenW);
    EXPECT_EQ(screen->h, c.screenH);
    EXPECT_EQ(SDL_VideoWrapper::IsWideScreen(), c.wide);
    EXPECT_EQ(SDL_VideoWrapper::GetOffsetX(), c.offsetX);
    EXPECT_EQ(SDL_VideoWrapper::GetOffsetY(), c.offsetY);
  }
}

TEST_F(VideoWrapper, WideScreenMovesBlitsAndFillsAndPaintsTheBorders) {
  DesktopSize::Set(1920, 1200);
  SDL_Surface* screen = Mode(true, 1024, 768);
  ASSERT_NE(screen, nullptr);
  sktest::FillAll(screen, kWhite);
  SDL_VideoWrapper::RenderBorders(screen);
  // Bands above, left, right and below the picture; the picture untouched.
  const struct {
    int x, y;
    Rgba colour;
  } probes[] = {{960, 0, kBlack},    {960, 215, kBlack},  {0, 600, kBlack},    {447, 600, kBlack},
                {1472, 600, kBlack}, {1919, 600, kBlack}, {960, 984, kBlack},  {960, 1199, kBlack},
                {448, 216, kWhite},  {1471, 983, kWhite}, {960, 600, kWhite}};
  // The picture covers x 448 to 1471 and y 216 to 983. The probes sit on both sides of those
  // edges, such as 447 and 448, so a border one pixel too wide or too narrow shows.
  for (const auto& p : probes) EXPECT_EQ(PixelAt(screen, p.x, p.y), p.colour) << p.x << "," << p.y;

  SDL_Surface* red = sktest::MakeSurface32(10, 10, false);
  sktest::FillAll(red, kRed);
  SDL_Rect at{0, 0, 0, 0};
  SDL_VideoWrapper::SDL_BlitSurfaceWrapper(red, nullptr, screen, &at);
  // Picture position (0, 0) lands at (448, 216) on the screen, while the screen's own corner keeps
  // its border colour.
  EXPECT_EQ(PixelAt(screen, 448, 216), kRed);
  EXPECT_EQ(PixelAt(screen, 0, 0), kBlack);
  EXPECT_EQ(at.x, 0) << "the caller's rectangle stays in picture coordinates";

  SDL_Rect fill{20, 0, 5, 5};
  SDL_VideoWrapper::SDL_FillRectWrapper(screen, &fill, SDL_MapRGB(screen->format, 255, 0, 0));
  // The fill moves by the same offset: 20 + 448 = 468 across, 0 + 216 down.
  EXPECT_EQ(PixelAt(screen, 468, 216), kRed);

  // A double-buffered stage paints its own buffer: no move.
  SDL_VideoWrapper::_isDoubleBuffered = true;
  SDL_Rect origin{0, 0, 0, 0};
  SDL_VideoWrapper::SDL_BlitSurfaceWrapper(red, nullptr, screen, &origin);
  EXPECT_EQ(PixelAt(screen, 0, 0), kRed);
  SDL_FreeSurface(red);
}

TEST_F(VideoWrapper, ADesktopThatCannotHoldThePictureKeepsTheScreenVisible) {
  // 16:9 but shorter than the picture: no negative offsets, no border fill
  // wrapping round to black out the screen.
  DesktopSize::Set(1280, 720);
  // Centring would give (720 - 768) / 2 = -24 for the vertical offset, so the screen has to stay
  // at the requested size.
  SDL_Surface* screen = Mode(true, 1024, 768);
  ASSERT_NE(screen, nullptr);
  sktest::FillAll(screen, kWhite);
  SDL_VideoWrapper::RenderBorders(screen);
  EXPECT_EQ(PixelAt(screen, 0, 0), kWhite);
  EXPECT_EQ(PixelAt(screen, 512, 384), kWhite);
  // The last pixel of a 1024 x 768 picture; it exists only if the screen kept the full requested
  // height.
  EXPECT_EQ(PixelAt(screen, 1023, 767), kWhite);
}

TEST_F(VideoWrapper, AlphaSurfacesUseTheMergingBlitUnlessSwitchedOff) {
  // Half-transparent red onto fully transparent blue: SDL's blit keeps the
  // destination's alpha 0, the merging blit keeps the larger alpha.
  for (int special : {1, 0}) {
    SDL_VideoWrapper::UseSpecialAlphaBlit(special);
    SDL_Surface* src = sktest::MakeSurface32(1, 1);
    SDL_Surface* dst = sktest::MakeSurface32(1, 1);
    sktest::FillAll(src, {255, 0, 0, 128});
    // Turns on per-pixel alpha for the source; its surface-wide alpha stays at the full 255.
    SDL_SetAlpha(src, SDL_SRCALPHA, 255);
    sktest::FillAll(dst, {0, 0, 255, 0});
    EXPECT_EQ(SDL_VideoWrapper::SDL_BlitSurfaceWrapper(src, nullptr, dst, nullptr), 0);
    // The merging blit gives max(128, 0) = 128, the plain one leaves the 0 that was there.
    EXPECT_EQ(PixelAt(dst, 0, 0).a, special ? 128 : 0) << "special " << special;
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
  // Null surfaces are accepted as nothing to do and report success.
  EXPECT_EQ(SDL_VideoWrapper::SDL_BlitSurfaceWrapper(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(VideoWrapper, CountsSurfacesMadeAndFreed) {
  const int before = SDL_VideoWrapper::GetClassUseCount();
  SDL_Surface* a = SDL_VideoWrapper::SDL_CreateRGBSurface(0, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Surface* b = SDL_VideoWrapper::SDL_ConvertSurface(a, a->format, 0);
  SDL_Surface* c = sktest::MakeSurface32(2, 2);
  // This surface was made outside the wrapper, so it has to be added by hand or freeing it through
  // the wrapper would take the count below where it began.
  SDL_VideoWrapper::AddToClassCount(c);
  SDL_VideoWrapper::SDL_FreeSurface(b);
  // Three surfaces were counted in and one was freed, which leaves two more than before.
  EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), before + 2);
  SDL_VideoWrapper::SDL_FreeSurface(a);
  SDL_VideoWrapper::SDL_FreeSurface(c);
  // Freeing null must leave the count alone, as the comparison below would show.
  SDL_VideoWrapper::SDL_FreeSurface(nullptr);
  EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), before);
}

// A large new surface is filled at once by its first user: its pixel pages
// are present from the start (a small one is left to the allocator).
TEST_F(VideoWrapper, ALargeNewSurfaceHasItsPixelPagesPresent) {
  if (!sktest::CanPopulatePages()) GTEST_SKIP() << "this kernel cannot populate pages ahead";
  SDL_Surface* large = SDL_VideoWrapper::SDL_CreateRGBSurface(0, 1024, 768, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(large, nullptr);
  const std::vector<bool> present = sktest::WholePagesPresent(large->pixels, size_t(large->h) * large->pitch);
  // Without this check an empty list would pass the next line, as it holds no absent page.
  ASSERT_FALSE(present.empty());
  EXPECT_EQ(std::count(present.begin(), present.end(), false), 0);
  SDL_VideoWrapper::SDL_FreeSurface(large);
}

// A framework that reports being embedded, which sends the wrapper to a surface of its own instead
// of the display's.
class HostedFramework : public sktest::StandInFramework {
 public:
  bool IsEmbeddedInQuarl3Host() override { return true; }
};

TEST_F(VideoWrapper, EmbeddedInAHostDrawsOffScreen) {
  // Nothing passes app to the wrapper: its being alive is enough, so it must exist before the
  // first Mode call and last to the end of the test.
  HostedFramework app;
  SDL_Surface* first = Mode(true, 320, 240);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, SDL_GetVideoSurface());
  EXPECT_EQ(SDL_VideoWrapper::SDL_GetVideoSurface(), first);
  EXPECT_FALSE(SDL_VideoWrapper::IsWideScreen());
  EXPECT_EQ(Mode(false, 320, 240), first) << "the same size keeps the surface";
  const int count = SDL_VideoWrapper::GetClassUseCount();
  SDL_Surface* second = Mode(false, 400, 300);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->w, 400);
  EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), count) << "the old one freed, the new one counted";

  // Reading with true also clears the counter, so this call discards updates counted earlier.
  SDL_VideoWrapper::GetUpdateCount(true);
  SDL_Rect rects[3] = {};
  SDL_VideoWrapper::SDL_UpdateRects(second, 3, rects);
  SDL_VideoWrapper::SDL_UpdateRect(second, 0, 0, 1, 1);
  SDL_VideoWrapper::SDL_Flip(second);
  // Three rectangles, one single rectangle and one flip make 3 + 1 + 1 = 5. The read clears the
  // count, hence the 0 on the next line.
  EXPECT_EQ(SDL_VideoWrapper::GetUpdateCount(true), 5u);
  EXPECT_EQ(SDL_VideoWrapper::GetUpdateCount(false), 0u);
  SDL_VideoWrapper::SDL_FreeSurface(second);
  // Freeing the current off-screen surface must also clear the stored pointer, or later calls
  // would be handed freed memory.
  EXPECT_EQ(SDL_VideoWrapper::_stored_LastVideoSurface, nullptr);
}

TEST_F(VideoWrapper, UnknownVideoMemoryIsNotTooLittle) {
  // The dummy driver, like X11, reports 0.
  ASSERT_EQ(SDL_VideoWrapper::SDL_GetVideoInfo()->video_mem, 0u);
  // A reported 0 means the amount is unknown, so it must not count as below the 4096 asked about.
  EXPECT_FALSE(SDL_VideoWrapper::VideoMemoryKnownBelow(4096));
}

}  // namespace
