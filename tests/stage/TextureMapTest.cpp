/*
 * Draws small known pictures through TextureMap and checks the pixels that come back: turns about
 * either axis, flaps and bent corners, pixelation, tints, fades, dissolving and smoothing. The
 * drawing calls return a new surface, which the tests hold in an OwnedSurface, and pixels left
 * uncovered are expected to hold the source's top-left pixel. The earlier tests work out single
 * pixels by hand; the last two compare checksums of whole pictures, so that a change anywhere
 * shows. The centre setting belongs to the class, not to one map, so the fixture puts it back
 * after each test.
 */
#include "stagekit2/stage/TextureMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "tests/support/SurfaceKit.h"

using sktest::OwnedSurface;
using sktest::PixelAt;
using sktest::Rgba;

namespace {

OwnedSurface Pattern(int w, int h) {
  OwnedSurface s(sktest::MakeSurface32(w, h));
  SDL_VideoWrapper::AddToClassCount(s.get());
  sktest::PaintPattern(s.get());
  return s;
}

// Top half one colour, bottom half another (or left/right halves).
OwnedSurface Halves(int w, int h, bool leftRight, Rgba first, Rgba second) {
  OwnedSurface s(sktest::MakeSurface32(w, h));
  SDL_VideoWrapper::AddToClassCount(s.get());
  // The halves split at w / 2 or h / 2: for 40 x 30 the second colour starts at column 20 or at
  // row 15.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sktest::Paint(s.get(), x, y, (leftRight ? x < w / 2 : y < h / 2) ? first : second);
  return s;
}

class TextureMapTest : public ::testing::Test {
 protected:
  // The setting is static and outlives the fixture. The first test's loop ends with it at 0, so
  // without this reset the next tests in the same process would draw with the wrong mesh setting.
  void TearDown() override { TextureMap::UseCenterInXYTransform(1); }
  TextureMap map;
};

TEST_F(TextureMapTest, PageTurnsAtAngleZeroDrawTheImageUnchanged) {
  OwnedSurface src = Pattern(37, 23);
  // Both settings must give the source back, at 0 degrees and at 360, so a full turn has to count
  // as no turn.
  for (int center : {1, 0}) {
    TextureMap::UseCenterInXYTransform(center);
    OwnedSurface x(map.RotateOnXAxis(0, 700, src.get(), false));
    OwnedSurface y(map.RotateOnYAxis(360, 700, src.get(), false));
    EXPECT_TRUE(sktest::SamePixels(x.get(), src.get())) << "x axis, centre " << center;
    EXPECT_TRUE(sktest::SamePixels(y.get(), src.get())) << "y axis, centre " << center;
  }
}

TEST_F(TextureMapTest, AnglesFoldOntoTheNearSide) {
  OwnedSurface src = Pattern(40, 30);
  // Without the back flip, an angle past 90 folds back to 180 minus itself: 120 becomes 60. For
  // -300 a full turn is added first: -300 + 360 = 60.
  OwnedSurface a120(map.RotateOnXAxis(120, 700, src.get(), false));
  OwnedSurface a60(map.RotateOnXAxis(60, 700, src.get(), false));
  OwnedSurface minus300(map.RotateOnXAxis(-300, 700, src.get(), false));
  EXPECT_TRUE(sktest::SamePixels(a120.get(), a60.get()));
  EXPECT_TRUE(sktest::SamePixels(minus300.get(), a60.get())) << "a negative turn is its positive remainder";

  // With the back flip the far side shows upside down (x axis) or mirrored (y axis).
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  OwnedSurface topBottom = Halves(40, 30, false, red, blue);
  OwnedSurface turned(map.RotateOnXAxis(180, 700, topBottom.get(), true));
  // At 180 the page faces the eye at full size, so row 2 shows what was row 27 (29 - 2), in the
  // blue half that begins at row 15. The sampled pixels keep clear of the split and of the outer
  // edges.
  EXPECT_EQ(PixelAt(turned.get(), 20, 2), blue);
  EXPECT_EQ(PixelAt(turned.get(), 20, 27), red);
  OwnedSurface leftRight = Halves(40, 30, true, red, blue);
  OwnedSurface mirrored(map.RotateOnYAxis(180, 700, leftRight.get(), true));
  EXPECT_EQ(PixelAt(mirrored.get(), 2, 15), blue);
  EXPECT_EQ(PixelAt(mirrored.get(), 37, 15), red);
}

TEST_F(TextureMapTest, EdgeOnTurnSpreadsToTheNearEdgeWidth) {
  OwnedSurface src = Pattern(100, 80);
  OwnedSurface edgeOn(map.RotateOnXAxis(90, 700, src.get(), false));
  // k = |W/2 - (W/2) D / zf| with zf = H/2 + D.
  const int k = static_cast<int>(std::fabs(50.0f - 50.0f * 700.0f / 740.0f));
  // Here W is 100, H is 80 and D is 700, so zf = 40 + 700 = 740 and k = |50 - 47.3| = 2.7, cut to
  // 2: the surface is 104 wide. It grows by k on both sides, while the height stays that of the
  // source.
  EXPECT_EQ(edgeOn->w, 100 + 2 * k);
  EXPECT_EQ(edgeOn->h, 80);
  // Top and bottom edges meet in the middle: the rest is the blank fill.
  const Rgba fill = PixelAt(src.get(), 0, 0);
  // Rows 5 and 75 lie 35 rows either side of the middle row 40, far from the thin line that the
  // edge-on page leaves.
  EXPECT_EQ(PixelAt(edgeOn.get(), edgeOn->w / 2, 5), fill);
  EXPECT_EQ(PixelAt(edgeOn.get(), edgeOn->w / 2, 75), fill);
}

TEST_F(TextureMapTest, NearTopEdgeIsNotCutOff) {
  // Turned just short of a full turn, the top edge comes nearer and the
  // picture grows past the frame's top: it is moved down, not cut.
  const Rgba green{0, 255, 0, 255}, red{255, 0, 0, 255};
  OwnedSurface src = Halves(40, 200, false, red, red);
  for (int x = 0; x < 40; ++x) sktest::Paint(src.get(), x, 0, green), sktest::Paint(src.get(), x, 1, green);
  // Has to follow the loop, which paints this pixel green as well. Uncovered pixels take the
  // top-left colour, so a green one would be counted as top edge even where the picture was
  // missing.
  sktest::Paint(src.get(), 0, 0, {0, 0, 0, 255});  // the blank fill
  OwnedSurface turned(map.RotateOnXAxis(340, 100, src.get(), false));
  EXPECT_GT(turned->h, 200);
  int greenOnTop = 0, redAtBottom = 0;
  for (int x = 0; x < turned->w; ++x) {
    greenOnTop += PixelAt(turned.get(), x, 0) == green;
    redAtBottom += PixelAt(turned.get(), x, turned->h - 1) == red;
  }
  // The counts are lower bounds, not exact widths: the slanting sides leave fill at both ends of
  // the top and bottom rows. Green in row 0 shows the near edge is still there, red in the last
  // row that the far edge was not pushed out.
  EXPECT_GT(greenOnTop, 30);
  EXPECT_GT(redAtBottom, 15);  // the far bottom edge is narrower
}

TEST_F(TextureMapTest, UncoveredPixelsHoldTheTopLeftPixelAndItsKey) {
  OwnedSurface src = Pattern(50, 40);
  const Uint32 topLeft = sktest::RawPixel(src.get(), 0, 0);
  // The key is the same word as the fill, so the uncovered parts of a drawn surface are
  // see-through when it is blitted. That works only if the key is carried over to the new surface,
  // as the two checks below ask.
  SDL_SetColorKey(src.get(), SDL_SRCCOLORKEY, topLeft);
  OwnedSurface flaps(map.DrawQuadTriangles(99, src.get(), 7));
  ASSERT_EQ(flaps->w, 50);
  // At amount 99 the flaps have left the centre bare, so the pixel there must be the fill word,
  // compared raw because a colour key is matched on the raw word.
  EXPECT_EQ(sktest::RawPixel(flaps.get(), 25, 20), topLeft);
  EXPECT_TRUE(flaps->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(flaps->format->colorkey, topLeft);

  OwnedSurface rest(map.DrawQuadTriangles(0, src.get(), 7));
  EXPECT_TRUE(sktest::SamePixels(rest.get(), src.get())) << "flaps at amount 0 reproduce the source";
  OwnedSurface pulled(map.DrawQuadTriangles(50, src.get(), 5));
  EXPECT_EQ(pulled->w, 50);
  EXPECT_EQ(PixelAt(pulled.get(), 25, 20), PixelAt(src.get(), 25, 20)) << "the centre keeps its texel";
  OwnedSurface bent(map.DrawCornerBend(30, src.get(), 1));
  EXPECT_EQ(sktest::RawPixel(bent.get(), 3, 3), topLeft) << "behind the bent corner";
  // The corner opposite the bend keeps its own texel, so the bend must stay local at amount 30.
  EXPECT_EQ(PixelAt(bent.get(), 49, 39), PixelAt(src.get(), 49, 39));
}

TEST_F(TextureMapTest, PixelateAveragesWholeBlocksAndBrightensThemDownward) {
  OwnedSurface src = Pattern(25, 25);
  OwnedSurface blocks(map.DrawPixelate(10, src.get(), 0));
  long sum = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) sum += PixelAt(src.get(), x, y).r;
  // The mean of the 100 pixels in the first block, rounded down by the integer division.
  const int red = static_cast<int>(sum / 100);
  EXPECT_EQ(PixelAt(blocks.get(), 0, 0).r, red);
  // This pixel lies in the same block as (0, 0) but is expected 5 brighter, held at 255 so that a
  // bright block can't wrap round to dark.
  EXPECT_EQ(PixelAt(blocks.get(), 3, 2).r, std::min(red + 5, 255));
  EXPECT_EQ(PixelAt(blocks.get(), 0, 0).a, 255);
  const Uint32 fill = sktest::RawPixel(src.get(), 0, 0);
  // Blocks of 10 fit twice into 25, covering 0 to 19. Columns and rows 20 to 24 make no whole
  // block and keep the fill, even where the other coordinate is inside one.
  EXPECT_EQ(sktest::RawPixel(blocks.get(), 22, 5), fill) << "partial block column";
  EXPECT_EQ(sktest::RawPixel(blocks.get(), 5, 24), fill) << "partial block row";
}

TEST_F(TextureMapTest, DivisionsByZeroGiveAPlainCopy) {
  OwnedSurface src = Pattern(20, 16);
  OwnedSurface noBlocks(map.DrawPixelate(0, src.get(), 0));
  OwnedSurface noDistance(map.RotateOnXAxis(30, 0, src.get(), false));
  OwnedSurface noDistanceY(map.RotateOnYAxis(30, 0, src.get(), true));
  // Half the width is 10 and the eye is only 5 away, so at 90 degrees the near edge would lie
  // behind the eye. The expected answer is an unchanged copy, as for a distance of 0.
  OwnedSurface eyeInside(map.RotateOnYAxis(90, 5, src.get(), false));  // the near edge passes the eye
  for (SDL_Surface* s : {noBlocks.get(), noDistance.get(), noDistanceY.get(), eyeInside.get()})
    EXPECT_TRUE(sktest::SamePixels(s, src.get()));
}

TEST_F(TextureMapTest, TintMixesTowardTheColour) {
  OwnedSurface src(sktest::MakeSurface32(1, 1));
  SDL_VideoWrapper::AddToClassCount(src.get());
  sktest::FillAll(src.get(), {200, 100, 0, 77});
  // With the tint at 128 and amount 50, red goes to 128 + 72 / 2 = 164, green to 128 - 28 / 2 =
  // 114 and blue to 128 - 128 / 2 = 64. Alpha stays 77 throughout. The only pixel is also the
  // top-left one, so a tint does not spare it.
  const struct {
    int amount, keep;
    Rgba want;
  } cases[] = {
      {0, 0, {200, 100, 0, 77}},    // nothing changes
      {100, 0, {128, 128, 128, 77}},  // the full mix toward the tint
      {100, 255, {200, 100, 0, 77}},  // keeping everything
      {50, 0, {164, 114, 64, 77}},  // half way: x' = c, x'' = c + (x - c) / 2
  };
  for (const auto& c : cases) {
    OwnedSurface out(map.DrawFuzzyPoint(c.amount, src.get(), Color(128, 128, 128), c.keep));
    EXPECT_EQ(PixelAt(out.get(), 0, 0), c.want) << c.amount << "/" << c.keep;
  }
}

TEST_F(TextureMapTest, ColourKindsGreyDarkenAndFade) {
  // Two pixels: the key word (top-left) and a coloured one.
  OwnedSurface src(sktest::MakeSurface32(2, 1));
  SDL_VideoWrapper::AddToClassCount(src.get());
  sktest::Paint(src.get(), 0, 0, {9, 9, 9, 200});
  sktest::Paint(src.get(), 1, 0, {90, 30, 60, 200});
  // The mean of 90, 30 and 60 is 60. Kind 13 moves all three channels toward it, so amount 50
  // gives 75, 45, 60. Kinds 14, 15 and 16 do so for red, blue and green alone and take the other
  // two toward 0: kind 14 gives 75, 15, 30. Kind 17 scales only alpha, from 0 at amount 1 to the
  // full 200 at 256. A kind such as 99 changes nothing.
  const struct {
    int amount, kind;
    Rgba want;
  } cases[] = {
      {100, 13, {60, 60, 60, 200}}, {50, 13, {75, 45, 60, 200}}, {50, 14, {75, 15, 30, 200}},
      {50, 15, {45, 15, 60, 200}},  {50, 16, {45, 45, 30, 200}}, {256, 17, {90, 30, 60, 200}},
      {1, 17, {90, 30, 60, 0}},     {129, 17, {90, 30, 60, 100}}, {40, 99, {90, 30, 60, 200}},
  };
  for (const auto& c : cases) {
    OwnedSurface out(map.DrawColorOrAlpha(c.amount, src.get(), c.kind));
    EXPECT_EQ(PixelAt(out.get(), 1, 0), c.want) << "kind " << c.kind << " amount " << c.amount;
    const Rgba key = PixelAt(out.get(), 0, 0);
    // Kind 17 works on alpha, so the top-left pixel is not held to its old value there.
    if (c.kind != 17) {
      EXPECT_EQ(key, (Rgba{9, 9, 9, 200})) << "the key word stays";
    }
  }
}

TEST_F(TextureMapTest, DissolveClearsOddDrawsInBandsAndSparesTheKey) {
  OwnedSurface src(sktest::MakeSurface32(8, 1));
  SDL_VideoWrapper::AddToClassCount(src.get());
  sktest::FillAll(src.get(), {50, 60, 70, 255});
  // The top-left pixel needs a colour of its own: in a row of one colour, pixel 1 would hold the
  // key word too and could not show a cleared pixel.
  sktest::Paint(src.get(), 0, 0, {1, 2, 3, 255});
  // Seeded right before the call, since any draw in between would shift the sequence. Only band
  // pixels draw, and the key uses up a draw although it is spared: pixel 0 takes 41, pixel 1 takes
  // 18467, pixel 4 takes 6334. If the key took none, pixel 4 would get the odd 18467 and be
  // cleared.
  RuntimeRandom::Seed(1);  // draws 41, 18467, 6334, 26500, ... : odd, odd, even, even
  OwnedSurface out(map.DrawColorOrAlpha(4, src.get(), 12));
  // Band pixels are those with index mod 4 below 2: 0, 1, 4, 5.
  EXPECT_EQ(PixelAt(out.get(), 0, 0), (Rgba{1, 2, 3, 255})) << "the key word";
  // The whole word goes to 0, alpha included, not just the colour.
  EXPECT_EQ(sktest::RawPixel(out.get(), 1, 0), 0u) << "second draw is odd";
  EXPECT_EQ(PixelAt(out.get(), 2, 0), (Rgba{50, 60, 70, 255})) << "outside the band";
  EXPECT_EQ(PixelAt(out.get(), 4, 0), (Rgba{50, 60, 70, 255})) << "third draw is even";
}

TEST_F(TextureMapTest, SmoothingRunsAlongTheRows) {
  OwnedSurface tiny(sktest::MakeSurface32(1, 2));
  SDL_VideoWrapper::AddToClassCount(tiny.get());
  sktest::Paint(tiny.get(), 0, 0, {4, 4, 4, 255});
  sktest::Paint(tiny.get(), 0, 1, {200, 200, 200, 255});
  OwnedSurface blank(map.SmoothSurface(tiny.get()));
  // The fill comes from the pixel above, so the 200 that stood here is gone: the result is a blank
  // surface, not a copy.
  EXPECT_EQ(PixelAt(blank.get(), 0, 1), (Rgba{4, 4, 4, 255})) << "fewer than 3 pixels stay blank";

  // 2 x 2: the second pixel's right neighbour is the next row's first.
  OwnedSurface grid(sktest::MakeSurface32(2, 2));
  SDL_VideoWrapper::AddToClassCount(grid.get());
  sktest::Paint(grid.get(), 0, 0, {0, 0, 0, 0});
  sktest::Paint(grid.get(), 1, 0, {100, 100, 100, 100});
  sktest::Paint(grid.get(), 0, 1, {200, 200, 200, 200});
  sktest::Paint(grid.get(), 1, 1, {40, 40, 40, 40});
  OwnedSurface smooth(map.SmoothSurface(grid.get()));
  // The pixels count as one line, 0, 100, 200, 40, and each inner one becomes (left + 2 * itself +
  // right) / 4, in alpha as in colour. The first and last have only one neighbour and are not
  // computed.
  EXPECT_EQ(PixelAt(smooth.get(), 1, 0), (Rgba{100, 100, 100, 100}));  // (0 + 200 + 200) / 4
  EXPECT_EQ(PixelAt(smooth.get(), 0, 1), (Rgba{135, 135, 135, 135}));  // (100 + 400 + 40) / 4
  EXPECT_EQ(PixelAt(smooth.get(), 1, 1), (Rgba{0, 0, 0, 0})) << "last pixel keeps the fill";
}

TEST_F(TextureMapTest, SurfacesOfOtherDepthsAndRleAreWorkedOnSafely) {
  // A 16-bit source (the fallback screen) and an RLE-accelerated one: every
  // operation reads through a locked 32-bit view, never past a buffer.
  OwnedSurface deep = Pattern(21, 17);
  OwnedSurface shallow(sktest::MakeSurface16(21, 17));
  SDL_VideoWrapper::AddToClassCount(shallow.get());
  // The blit converts to 16 bits and loses low colour bits, so results are later compared with the
  // shallow surface itself, not with deep.
  SDL_BlitSurface(deep.get(), nullptr, shallow.get(), nullptr);
  // Encoded for blits onto scratch; SDL re-encodes against it after each
  // unlock, so it outlives the surface.
  OwnedSurface scratch(sktest::MakeSurface32(21, 17));
  SDL_VideoWrapper::AddToClassCount(scratch.get());
  // Declared after scratch because locals are destroyed in reverse order, so this one goes first.
  OwnedSurface rle = Pattern(21, 17);
  SDL_SetAlpha(rle.get(), SDL_SRCALPHA | SDL_RLEACCEL, 255);
  // SDL encodes a surface only when it is first blitted; setting the flag alone would leave plain
  // pixels, and the check below would fail.
  SDL_BlitSurface(rle.get(), nullptr, scratch.get(), nullptr);
  ASSERT_EQ(rle->pixels, nullptr) << "an encoded surface has pixels only while locked";
  for (SDL_Surface* s : {shallow.get(), rle.get()}) {
    OwnedSurface same(map.RotateOnXAxis(0, 700, s, false));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->format->BitsPerPixel, 32);
    EXPECT_EQ(PixelAt(same.get(), 7, 9).r, PixelAt(s, 7, 9).r);
    OwnedSurface turned(map.RotateOnYAxis(45, 700, s, true));
    OwnedSurface effects[] = {OwnedSurface(map.DrawPixelate(4, s, 0)), OwnedSurface(map.SmoothSurface(s)),
                              OwnedSurface(map.DrawColorOrAlpha(50, s, 13)),
                              OwnedSurface(map.DrawFuzzyPoint(50, s, Color(1, 2, 3), 9))};
    // Only success is checked for these; the locals and the array free their surfaces at the end
    // of each pass.
    for (const OwnedSurface& e : effects) EXPECT_NE(e, nullptr);
  }
}

TEST_F(TextureMapTest, AClipLimitsTheDrawing) {
  OwnedSurface src = Pattern(30, 20);
  Rectangle clip(0, 0, 10, 20);
  OwnedSurface part(map.RotateOnXAxis(0, 700, src.get(), false, &clip));
  EXPECT_EQ(PixelAt(part.get(), 5, 5), PixelAt(src.get(), 5, 5));
  // Column 15 is part of the picture but outside the clip's columns 0 to 9, so it holds the fill.
  EXPECT_EQ(sktest::RawPixel(part.get(), 15, 5), sktest::RawPixel(src.get(), 0, 0));
  // A clip that misses the 30 x 20 picture altogether is no error: a surface still comes back,
  // holding only fill.
  Rectangle outside(100, 100, 5, 5);
  OwnedSurface none(map.RotateOnXAxis(0, 700, src.get(), false, &outside));
  EXPECT_EQ(sktest::RawPixel(none.get(), 15, 5), sktest::RawPixel(src.get(), 0, 0));
}

// The pixels of a surface and its size, as one number.
uint64_t Checksum(SDL_Surface* s) {
  // The start value and the multiplier are those of 64-bit FNV-1a, but each step takes in a whole
  // word instead of a byte, so the sums differ from a bytewise FNV-1a. Unsigned overflow simply
  // wraps.
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  // The size goes in first, so the same pixels laid out in another shape give another sum.
  add(static_cast<uint64_t>(s->w));
  add(static_cast<uint64_t>(s->h));
  // Steps by the pitch but reads only w pixels a row, so padding never enters the sum. The surface
  // must be 32 bits deep with its pixels in reach, as the drawn results are.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) add(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
  return h;
}

// Page turns give exactly the pixels they always gave (checksums of the
// pictures drawn with a division at every pixel), on both axes, at the angles
// a page faces the eye (now divided once a line) and in between.
TEST_F(TextureMapTest, PageTurnsKeepTheirPixelsAtEveryAngle) {
  const OwnedSurface src = Pattern(67, 45);
  // Equal sums show the folding: 135 matches 45, -90 matches 270, and 0, 360 and 180 without the
  // flip all give one picture. A turn of 1 degree is too small to move a pixel at this size. The
  // field y comes before x, so the vertical axis is the first sum in a row.
  const struct {
    int degree;
    bool backFlip;
    uint64_t y, x;  // checksums of the turn about the vertical and the horizontal axis
  } cases[] = {
      {0, false, 15896477498143354920ull, 15896477498143354920ull},
      {30, false, 1241193939980309175ull, 17949154895738386708ull},
      {45, false, 651381002210138320ull, 4720565040468962613ull},
      {89, false, 1207200778913875235ull, 11903052469398787044ull},
      {90, false, 13274794685355828ull, 11903052469398787044ull},
      {135, false, 651381002210138320ull, 4720565040468962613ull},
      {180, false, 15896477498143354920ull, 15896477498143354920ull},
      {180, true, 6124937128814826240ull, 4441743803603299340ull},
      {225, true, 12460098863831987690ull, 1069014430186824869ull},
      {270, false, 2702085854639507764ull, 707677620324389860ull},
      {-90, false, 2702085854639507764ull, 707677620324389860ull},
      {360, false, 15896477498143354920ull, 15896477498143354920ull},
      {1, true, 15896477498143354920ull, 15896477498143354920ull},
  };
  TextureMap map;
  for (const auto& c : cases) {
    const OwnedSurface y(map.RotateOnYAxis(c.degree, 300, src.get(), c.backFlip));
    const OwnedSurface x(map.RotateOnXAxis(c.degree, 300, src.get(), c.backFlip));
    // Stops here on a null result, because Checksum reads through the pointer.
    ASSERT_TRUE(y && x);
    EXPECT_EQ(Checksum(y.get()), c.y) << c.degree << (c.backFlip ? " back" : "");
    EXPECT_EQ(Checksum(x.get()), c.x) << c.degree << (c.backFlip ? " back" : "");
  }
}

// Every mesh keeps its pixels where rows are long (a wide picture), mirrored,
// drawn as two triangles, clipped, seen from very near or very far, one pixel
// thin, or left partly uncovered (flaps, pulls, a bent corner).
TEST_F(TextureMapTest, MeshesKeepTheirPixels) {
  using Draw = SDL_Surface* (*)(TextureMap&, SDL_Surface*);
  // The lambdas capture nothing, so they convert to plain function pointers. Facing pictures share
  // a sum: 67 x 45 gives the same one with either centre setting and at distance 1 or 1000000, and
  // the wide picture the same on both axes.
  const struct {
    const char* what;
    int w, h, centre;
    Draw draw;
    uint64_t sum;
  } cases[] = {
      {"wide, facing", 1024, 768, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(0, 700, s, false); },
       7708379683880549101ull},
      {"wide, mirrored", 1024, 768, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(180, 700, s, true); },
       13632240449097140973ull},
      {"wide, x axis", 1024, 768, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnXAxis(0, 700, s, false); },
       7708379683880549101ull},
      {"two triangles", 67, 45, 0, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(0, 300, s, false); },
       15896477498143354920ull},
      {"two triangles, turned", 67, 45, 0,
       [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(40, 300, s, false); }, 14271595202583866988ull},
      {"clipped, facing", 67, 45, 1,
       [](TextureMap& m, SDL_Surface* s) {
         // Keeps columns 10 to 39 and rows 5 to 24, wholly inside the picture.
         Rectangle clip(10, 5, 30, 20);
         return m.RotateOnXAxis(0, 700, s, false, &clip);
       },
       1337995809747938824ull},
      {"clipped, turned", 67, 45, 1,
       [](TextureMap& m, SDL_Surface* s) {
         // Starts 5 columns left of the surface and reaches far below the picture's 45 rows, so
         // the clip has to be cut to the surface before anything is written.
         Rectangle clip(-5, 8, 40, 100);
         return m.RotateOnYAxis(30, 300, s, false, &clip);
       },
       5595706949338856323ull},
      {"very near", 67, 45, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(0, 1, s, false); },
       15896477498143354920ull},
      {"very far", 67, 45, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(0, 1000000, s, true); },
       15896477498143354920ull},
      {"near, turned", 67, 45, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(5, 40, s, false); },
       15569111626416955313ull},
      {"one pixel wide", 1, 9, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(0, 300, s, false); },
       7455369853774722004ull},
      {"one pixel high", 9, 1, 1, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(180, 300, s, true); },
       11681099557381150324ull},
      {"flaps", 67, 45, 1, [](TextureMap& m, SDL_Surface* s) { return m.DrawQuadTriangles(60, s, 7); },
       17194801011261274154ull},
      {"pulled", 67, 45, 1, [](TextureMap& m, SDL_Surface* s) { return m.DrawQuadTriangles(40, s, 5); },
       24888637940635702ull},
      {"bent corner", 67, 45, 1, [](TextureMap& m, SDL_Surface* s) { return m.DrawCornerBend(50, s, 0); },
       16573552203517417826ull},
  };
  for (const auto& c : cases) {
    // Set before every draw, because the value left by the previous case would otherwise choose
    // the mesh and change the sum.
    TextureMap::UseCenterInXYTransform(c.centre);
    const OwnedSurface src = Pattern(c.w, c.h);
    const OwnedSurface out(c.draw(map, src.get()));
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(Checksum(out.get()), c.sum) << c.what;
  }
}

}  // namespace
