// Shipped pictures where the game shows them: the game's two logos stand
// clear of each other where the farewell shows them, and every game's card
// on its info page shows a picture of the game, not an empty window; the
// results panel has no band for a row that may be left out, and an unlit
// level lamp shows nothing.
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
