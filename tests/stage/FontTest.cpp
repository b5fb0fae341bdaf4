/*
 * Tests Font and TextSurface on real fonts: opening and measuring, styles, retries after a
 * failure, fading, blitting and drop shadows. Rendered pixels are judged through Strongest, which
 * finds the most opaque pixel of a text, because glyph edges are blended and only a solid pixel
 * shows the exact ink colour and alpha. The fixture starts and stops SDL_ttf around each test and
 * restores the global drop shadow switch.
 */
#include "stagekit2/core/Font.h"

#include <gtest/gtest.h>

#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/TextSurface.h"
#include "tests/support/SurfaceKit.h"
#include "tests/support/TestSupport.h"

namespace {

// The tests need the DejaVu fonts installed at these absolute paths.
const std::u16string kSans = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::u16string kMono = u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const std::u16string kSerif = u"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    Debug::_AllowDebugDotText = true;  // whatever game options read before
  }
  void TearDown() override {
    Application::AllowDropShadows(true);
    // Fonts are locals of the test bodies, so they are already closed when SDL_ttf shuts down
    // here.
    TTF_Quit();
  }
};

Uint8 AlphaAt(SDL_Surface* s, int x, int y) { return static_cast<Uint8>(sktest::PixelAt(s, x, y).a); }

// The pixel of the rendering with the most alpha, which carries the glyphs' colour.
void Strongest(SDL_Surface* s, int& bestX, int& bestY) {
  // Starting at -1 means that even a fully clear surface yields a position. On equal alpha the
  // first pixel in row order wins.
  int best = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (AlphaAt(s, x, y) > best) best = AlphaAt(s, x, y), bestX = x, bestY = y;
}

TEST_F(FontTest, DejaVuFacesOpenAtSeveralSizesAndMeasureUp) {
  const struct {
    const std::u16string* path;
    bool mono;
  } faces[] = {{&kSans, false}, {&kMono, true}, {&kSerif, false}};
  for (const auto& face : faces) {
    // Reset for each face, because sizes are compared only within one face. The sizes below must
    // stay in ascending order for the "greater than last" checks to hold.
    int lastHeight = 0, lastWidth = 0, lastSkip = 0;
    for (int size : {10, 16, 32}) {
      Font font(*face.path, size);
      ASSERT_NE(font.GetRawFont(), nullptr) << Text::Narrow(*face.path) << " " << size;
      EXPECT_GT(font.GetH(), lastHeight);
      EXPECT_GT(font.Ascent(), 0);
      EXPECT_LT(font.Descent(), 0);
      EXPECT_GT(font.LineSkip(), lastSkip);
      EXPECT_EQ(font.Monospaced() != 0, face.mono);
      Color ink(20, 40, 60);
      TextSurface text(u"Größe Жx", &font, ink, 255, 0);
      ASSERT_NE(text.GetSurface(), nullptr);
      EXPECT_GT(text.GetW(), lastWidth);
      EXPECT_EQ(text.GetH(), font.GetH());
      int x = 0, y = 0;
      Strongest(text.GetSurface(), x, y);
      // The strongest pixel must carry the ink colour unblended and at full alpha.
      EXPECT_EQ(sktest::PixelAt(text.GetSurface(), x, y), (sktest::Rgba{20, 40, 60, 255}));
      lastHeight = font.GetH();
      lastWidth = text.GetW();
      lastSkip = font.LineSkip();
    }
  }
}

TEST_F(FontTest, StylesOutsideTheirRangeAreNormal) {
  Font font(kSans, 12, TTF_STYLE_ITALIC);
  EXPECT_EQ(TTF_GetFontStyle(font.GetRawFont()), TTF_STYLE_ITALIC);
  // The style is a sum of SDL_ttf's bits: bold 1, italic 2, underline 4. So 5 is bold with
  // underline and 7 is all three, while 9 and -1 fall back to normal.
  const struct {
    int given, want;
  } cases[] = {{9, TTF_STYLE_NORMAL}, {-1, TTF_STYLE_NORMAL}, {5, TTF_STYLE_BOLD | TTF_STYLE_UNDERLINE}, {7, 7}};
  for (const auto& c : cases) {
    font.SetStyle(c.given);
    EXPECT_EQ(TTF_GetFontStyle(font.GetRawFont()), c.want) << c.given;
  }
  // A closed font reports a height of 0.
  font.Close();
  EXPECT_EQ(font.GetRawFont(), nullptr);
  EXPECT_EQ(font.GetH(), 0);
}

TEST_F(FontTest, AFontThatFailsIsTriedFiveTimesThenOnce) {
  // The order of the two fonts matters: the first failure is tried five times, and after it a
  // different missing font gets a single attempt.
  Font missing(u"fonts/missing.ttf", 12);
  EXPECT_EQ(missing.GetRawFont(), nullptr);
  Font alsoMissing(u"fonts/gone.ttf", 14);
  // Writes out buffered log lines, so that the file read next holds both failures.
  Debug::DebugFlush();
  const std::string log = sktest::ReadText(Text::Narrow(File::GetAppDataFolder()) + "debug.txt");
  auto count = [&](const std::string& text) {
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  };
  // SDL's own (8-bit) error text arrives readable.
  EXPECT_EQ(count("Cannot create fonts/missing.ttf font of size: 12, error: Couldn't open fonts/missing.ttf"), 5);
  EXPECT_EQ(count("Cannot create fonts/gone.ttf font of size: 14, error: "), 1);
}

TEST_F(FontTest, FadesStartFromTheFirstRenderingAndNeverAccumulate) {
  Font font(kSans, 20);
  Color ink(250, 250, 250);
  TextSurface text(u"Fade", &font, ink, 255, 0);
  ASSERT_NE(text.GetSurface(), nullptr);
  // The pointer is kept across all the fades below, so SetAlpha has to change this surface in
  // place.
  SDL_Surface* shown = text.GetSurface();
  int x = 0, y = 0;
  Strongest(shown, x, y);
  const Uint8 full = AlphaAt(shown, x, y);
  const sktest::Rgba first = sktest::PixelAt(shown, x, y);
  // Each fade is computed from the first rendering. With a full alpha of 255 this gives 128, and
  // repeating it gives 128 again; fading the faded pixels would give 128 * 128 / 255 = 64.
  text.SetAlpha(128);
  EXPECT_EQ(AlphaAt(shown, x, y), full * 128 / 255);
  text.SetAlpha(128);
  EXPECT_EQ(AlphaAt(shown, x, y), full * 128 / 255) << "the same fade twice changes nothing";
  text.SetAlpha(40);
  EXPECT_EQ(AlphaAt(shown, x, y), full * 40 / 255);
  text.SetAlpha(255);
  EXPECT_EQ(sktest::PixelAt(shown, x, y), first) << "back to the first rendering exactly";

  TextSurface faint(u"Fade", &font, ink, 100, 0);
  EXPECT_EQ(faint.GetAlpha(), 100);
  // The same text and font give the same layout, so the position found above also fits this
  // surface.
  EXPECT_EQ(AlphaAt(faint.GetSurface(), x, y), full * 100 / 255);
}

TEST_F(FontTest, BlitDrawsAtTheSamePlaceEveryTime) {
  Font font(kSans, 16);
  Color ink(255, 0, 0);
  TextSurface text(u"Hi", &font, ink, 255, 0);
  Canvas screen(sktest::MakeSurface32(60, 40, false));
  SDL_VideoWrapper::AddToClassCount(screen.GetSurface());
  screen.Clear(Color(0, 0, 0));
  text.Blit(&screen, 10, 5);
  // SDL_BlitSurface writes the clipped result back into the destination rectangle it gets, so the
  // stored rectangle is compared after a second blit.
  const Rectangle before = text.DstRect();
  text.Blit(&screen, 10, 5);
  EXPECT_EQ(text.DstRect(), before);
  int x = 0, y = 0;
  Strongest(text.GetSurface(), x, y);
  EXPECT_EQ(screen.GetPixel(10 + x, 5 + y).GetR(), 255);
  EXPECT_EQ(screen.GetPixel(9, 4).GetR(), 0);
}

TEST_F(FontTest, DropShadowFollowsTheGlyphsAndFadesWithTheText) {
  Font font(kSans, 18);
  Color ink(255, 255, 255);
  TextSurface text(u"Shadow", &font, ink, 255, 0);
  Color black(0, 0, 0);
  SDL_Surface* first = text.CreateDropShadow(black, 160);
  ASSERT_NE(first, nullptr);
  // The colour is passed by reference, and the shadow's alpha is written back into it.
  EXPECT_EQ(black.GetA(), 160);
  SDL_Surface* orig = text.GetSurface();
  int inked = 0;
  for (int y = 0; y < orig->h; ++y) {
    for (int x = 0; x < orig->w; ++x) {
      const bool glyph = AlphaAt(orig, x, y) > 0;
      inked += glyph;
      const sktest::Rgba s = sktest::PixelAt(first, x, y);
      // The shadow is flat: a glyph pixel with any alpha at all gets the full 160, and a clear one
      // gets 0.
      EXPECT_EQ(s.a, glyph ? 160 : 0) << x << "," << y;
      if (glyph) {
        EXPECT_EQ(s.r + s.g + s.b, 0);
      }
    }
  }
  // Guards the loop above, which would also pass on a rendering without glyphs.
  EXPECT_GT(inked, 20);

  // Fading the text fades its (black) shadow; the clear pixels stay clear.
  text.SetAlpha(128);
  int x = 0, y = 0;
  Strongest(orig, x, y);
  // The shadow's own 160 is scaled by the text's alpha: 128 * 160 / 255 = 80.
  EXPECT_EQ(AlphaAt(text.GetDropShadow(), x, y), 128 * 160 / 255);
  EXPECT_EQ(AlphaAt(text.GetDropShadow(), 0, 0), 0);

  Color grey(90, 90, 90);
  SDL_Surface* second = text.CreateDropShadow(grey, 50);
  EXPECT_EQ(text.GetDropShadow(), second);
  // The text is still faded to 128, yet the new shadow has its full 50: a fade reaches a shadow
  // only through SetAlpha.
  EXPECT_EQ(sktest::PixelAt(second, x, y), (sktest::Rgba{90, 90, 90, 50}));
  Application::AllowDropShadows(false);
  // With shadows switched off, the call returns null and also drops the shadow that existed.
  EXPECT_EQ(text.CreateDropShadow(grey, 50), nullptr);
  EXPECT_EQ(text.GetDropShadow(), nullptr);
}

TEST_F(FontTest, NothingToRenderLeavesNoSurfaces) {
  Font font(kSans, 12);
  Font closed;
  Color ink(1, 2, 3);
  TextSurface empty(u"", &font, ink, 255, 0);
  TextSurface noFont(u"text", &closed, ink, 255, 0);
  TextSurface nullFont(u"text", nullptr, ink, 255, 0);
  Canvas screen(8, 8, Canvas::kOwnPixelFormat);
  // An empty string, a font that was never opened and a null font all end without a surface.
  // Fading, blitting and asking for a shadow must then do nothing.
  for (TextSurface* t : {&empty, &noFont, &nullFont}) {
    EXPECT_EQ(t->GetSurface(), nullptr);
    EXPECT_EQ(t->GetW(), 0);
    t->SetAlpha(10);
    t->Blit(&screen, 0, 0);
    EXPECT_EQ(t->CreateDropShadow(ink, 10), nullptr);
  }
}

}  // namespace
