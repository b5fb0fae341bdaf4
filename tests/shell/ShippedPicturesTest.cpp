// Shipped pictures where the game shows them: the game's two logos stand
// clear of each other where the farewell shows them, and every game's card
// on its info page shows a picture of the game, not an empty window; the
// results panel has no band for a row that may be left out, an unlit
// level lamp shows nothing, the panel hides the board but for its window,
// and the digits of a flying score stand apart.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/SurfaceKit.h"
#include "tests/support/TestSupport.h"

namespace {

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Picture Load(const std::string& relative) { return {IMG_Load(sktest::Content(relative).c_str()), &SDL_FreeSurface}; }

int Lightness(const sktest::Rgba& c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

// The farewell shows the four logos at fixed places; the game's name
// ("Tanglor 3", logo 3) and "GAMES" (logo 4) lie close, one below and right
// of the other. Where both are solid, one hides the other.
TEST(ShippedPictures, TheGamesLogosStandClearOfEachOtherAtTheFarewell) {
  struct Placed {
    const char* file;
    int x, y;
  };
  const Placed name{"images/interface/Logo3.png", 301, 349}, games{"images/interface/Logo4.png", 460, 384};
  const Picture a = Load(name.file), b = Load(games.file);
  ASSERT_TRUE(a && b) << sktest::ContentMissing();
  constexpr int kSolid = 128;
  int both = 0;
  for (int y = std::max(name.y, games.y); y < std::min(name.y + a->h, games.y + b->h); ++y)
    for (int x = std::max(name.x, games.x); x < std::min(name.x + a->w, games.x + b->w); ++x)
      both += sktest::PixelAt(a.get(), x - name.x, y - name.y).a > kSolid &&
              sktest::PixelAt(b.get(), x - games.x, y - games.y).a > kSolid;
  EXPECT_EQ(both, 0) << "pixels where \"GAMES\" lies over \"Tanglor 3\"";
}

// A card's window shows the game: its middle is no plain colour.
TEST(ShippedPictures, EveryInfoPageCardShowsAPictureOfItsGame) {
  const char* const cards[] = {"tanglor", "quest", "lights", "memory", "story", "finale", "ball", "sudoku", "plates",
                               "jigsaw", "gapwar", "strips", "tourwarmup", "tourmind", "tourpicture", "tourgrand",
                               "tourtanglor"};
  // Below the card's title, in the middle of its 380 x 260.
  constexpr int kX0 = 130, kY0 = 90, kX1 = 250, kY1 = 200;
  constexpr int kLeastSpread = 80;
  for (const char* card : cards) {
    const Picture picture = Load(std::string("images/interface/MainMenu/Cards/") + card + ".jpg");
    ASSERT_TRUE(picture) << sktest::ContentMissing();
    int least = 255, most = 0;
    for (int y = kY0; y < kY1; ++y)
      for (int x = kX0; x < kX1; ++x) {
        const int l = Lightness(sktest::PixelAt(picture.get(), x, y));
        least = std::min(least, l), most = std::max(most, l);
      }
    EXPECT_GE(most - least, kLeastSpread) << card << ": the card's middle is one plain colour";
  }
}

// The results panel leaves out a row worth 0, and the rows stand at fixed
// heights of the screen while the panel stands higher or lower with the
// board's layout: no row has a band of its own, which would stand empty or
// out of line. Each row's place looks as the panel beside the rows.
TEST(ShippedPictures, TheResultsPanelHasNoBandForARowThatMayBeLeftOut) {
  const Picture panel = Load("images/minigames/Tanglor/resultsScreen.png");
  ASSERT_TRUE(panel) << sktest::ContentMissing();
  // Row r's text is centred at 29 (r + 7) + 12 on the screen; the panel
  // stands at y 56; the rows' texts stand right of x 540 on it.
  constexpr int kRowX = 700, kBesideX = 534, kPanelY = 56;
  for (int row = 0; row <= 9; ++row) {
    const int y = 29 * (row + 7) - (row == 0 ? 30 : 0) + (row == 9 ? 36 : 0) + 12 - kPanelY;
    const int there = Lightness(sktest::PixelAt(panel.get(), kRowX, y));
    const int beside = Lightness(sktest::PixelAt(panel.get(), kBesideX, y));
    EXPECT_LE(std::abs(there - beside), 6) << "a band behind row " << row;
  }
}

// A level lamp that is off shows nothing: a row the game does not use keeps
// its lamps off once its buttons are hidden, and reads as an empty row.
TEST(ShippedPictures, AnUnlitLevelLampShowsNothing) {
  const Picture lamps = Load("images/interface/ChooseLevel/lights.png");
  ASSERT_TRUE(lamps) << sktest::ContentMissing();
  const int frame = lamps->w / 6;
  int shown = 0;
  for (int y = 0; y < lamps->h; ++y)
    for (int x = 0; x < frame; ++x) shown += sktest::PixelAt(lamps.get(), x, y).a > 0;
  EXPECT_EQ(shown, 0) << "pixels of the unlit lamp";
  // The lit looks still show.
  for (int f = 1; f < 6; ++f) EXPECT_GT(sktest::PixelAt(lamps.get(), f * frame + frame / 2, lamps->h / 2).a, 128) << f;
}

// The main puzzle's points fly as one pop-up per digit, the digits 15
// pixels apart: two neighbouring digits of "100" or "250" must not lie over
// each other, so each digit's solid pixels span at most 15 columns.
TEST(ShippedPictures, TheFlyingDigitsOfAScoreStandApart) {
  const Picture digits = Load("images/minigames/Tanglor/Numbers.png");
  ASSERT_TRUE(digits) << sktest::ContentMissing();
  constexpr int kFrames = 10, kDigitStep = 15, kSolid = 128;
  const int frame = digits->w / kFrames;
  for (int f = 0; f < kFrames; ++f) {
    int left = frame, right = -1;
    for (int x = 0; x < frame; ++x)
      for (int y = 0; y < digits->h; ++y)
        if (sktest::PixelAt(digits.get(), f * frame + x, y).a > kSolid) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    EXPECT_GT(right, left) << "digit " << f << " shows";
    EXPECT_LE(right - left + 1, kDigitStep) << "columns of digit " << f;
  }
}

// Whatever the board leaves behind the results panel (pieces that stay, the
// board's own ground) must not show through it: the panel is opaque all over
// but for the window where the won picture shows, its rim and corners too.
TEST(ShippedPictures, TheResultsPanelHidesTheBoardBehindItButForItsWindow) {
  const Picture panel = Load("images/minigames/Tanglor/resultsScreen.png");
  ASSERT_TRUE(panel) << sktest::ContentMissing();
  // The window, (14, 19) to (514, 308) of the panel, edges and all. The
  // panel stands at (12, 56): the frame's side bars (16 wide) and its top
  // bar (down to y 66) cover its outermost pixels.
  constexpr int kWindowX0 = 14, kWindowY0 = 19, kWindowX1 = 514, kWindowY1 = 308;
  constexpr int kShownX0 = 16 - 12, kShownY0 = 66 - 56, kShownX1 = 1008 - 12;
  int seeThrough = 0;
  for (int y = kShownY0; y < panel->h; ++y)
    for (int x = kShownX0; x < kShownX1; ++x) {
      const bool window = x >= kWindowX0 && x <= kWindowX1 && y >= kWindowY0 && y <= kWindowY1;
      if (!window) seeThrough += sktest::PixelAt(panel.get(), x, y).a != 255;
    }
  EXPECT_EQ(seeThrough, 0) << "pixels outside the window that let the board show through";
  EXPECT_EQ(sktest::PixelAt(panel.get(), (kWindowX0 + kWindowX1) / 2, (kWindowY0 + kWindowY1) / 2).a, 0)
      << "the won picture shows through the window";
}
