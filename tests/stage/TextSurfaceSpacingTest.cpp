/*
 * Checks that the spacing given to a TextSurface widens or narrows the text by that many pixels at
 * each gap between characters, in the surface's size as well as in the ink, and leaves the height
 * alone.
 */
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/stage/TextSurface.h"
#include "tests/support/SurfaceKit.h"

namespace {

// Columns of s holding any ink.
int InkWidth(SDL_Surface* s) {
  int first = s->w, last = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (sktest::PixelAt(s, x, y).a > 0) first = std::min(first, x), last = std::max(last, x);
  return last < 0 ? 0 : last - first + 1;
}

TEST(TextSurfaceSpacing, ExtraPixelsGoBetweenEveryTwoCharacters) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The inner scope ends the font and the surfaces before TTF_Quit shuts the library down.
    Font mono(u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 16);
    Color ink(0, 0, 0);
    TextSurface plain(u"MWMW", &mono, ink, 255, 0);
    ASSERT_NE(plain.GetSurface(), nullptr);
    for (int spacing : {3, -2}) {
      TextSurface spaced(u"MWMW", &mono, ink, 255, spacing);
      ASSERT_NE(spaced.GetSurface(), nullptr);
      EXPECT_EQ(spaced.GetH(), plain.GetH());
      // Four characters have three gaps: spacing 3 adds 9 pixels, spacing -2 takes 6 away.
      EXPECT_EQ(spaced.GetW(), plain.GetW() + 3 * spacing) << spacing;
      EXPECT_EQ(InkWidth(spaced.GetSurface()), InkWidth(plain.GetSurface()) + 3 * spacing) << spacing;
    }
    TextSurface single(u"M", &mono, ink, 255, 5);  // nothing to space
    EXPECT_EQ(single.GetW(), TextSurface(u"W", &mono, ink, 255, 0).GetW());
  }
  TTF_Quit();
}

}  // namespace
