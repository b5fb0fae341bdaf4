// The splash furniture's pictures, decoded on a thread of their own: the
// same pixels in the same formats as the pictures made on the main thread,
// each handed out once, and those never taken freed with the furniture; the
// shipped logos whole inside their pictures.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/PicturePrefetch.h"
#include "tanglor3/shell/SplashFurniture.h"
#include "tests/shell/ShellKit.h"

namespace {

class SplashFurnitureTest : public shellkit::ShellStage {
 protected:
  static void ExpectSamePicture(Image* made, const std::u16string& path, SDL_PixelFormat* fmt) {
    ASSERT_NE(made, nullptr);
    Image expected(path, fmt);
    SDL_Surface* a = made->GetCanvas() ? made->GetCanvas()->GetSurface() : nullptr;
    SDL_Surface* b = expected.GetCanvas() ? expected.GetCanvas()->GetSurface() : nullptr;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->format->BitsPerPixel, b->format->BitsPerPixel);
    EXPECT_EQ(a->format->Rmask, b->format->Rmask);
    EXPECT_EQ(a->format->Amask, b->format->Amask);
    EXPECT_TRUE(sktest::SamePixels(a, b));
  }
};

TEST_F(SplashFurnitureTest, TheVeilAndTheLogosEqualThePicturesMadeOnTheMainThreadAndComeOnce) {
  // Decoded ahead of the furniture (as the game starts) or by its own thread.
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "decoded by the furniture");
    if (ahead) SplashFurniture::Prefetch();
    SplashFurniture furniture;
    const SplashFurniture::Shown shown = furniture.TakeShown();
    ExpectSamePicture(shown.veil, u"images/interface/Black.png", nullptr);
    for (int i = 0; i < SplashFurniture::kLogos; ++i)
      ExpectSamePicture(shown.logos[i], Text::Format(u"images/interface/Logo%d.png", i + 1), Canvas::kOwnPixelFormat);
    EXPECT_EQ(PicturePrefetch::Take(u"images/interface/Black.png"), nullptr) << "decoded once, for the furniture";

    const SplashFurniture::Shown again = furniture.TakeShown();
    EXPECT_EQ(again.veil, nullptr);
    for (Image* logo : again.logos) EXPECT_EQ(logo, nullptr);
    delete shown.veil;
    for (Image* logo : shown.logos) delete logo;
  }
}

TEST_F(SplashFurnitureTest, TheTileSheetComesOnceAndWhatIsNeverTakenGoesWithTheFurniture) {
  {
    SplashFurniture furniture;
    ImageResource* tiles = furniture.TakeTiles(true);
    EXPECT_NE(tiles, nullptr) << "a sheet, loaded or not, once decoding ended";
    EXPECT_EQ(furniture.TakeTiles(true), nullptr);
    delete tiles;
  }
  // Nothing taken: the leak check of the sanitizer build sees every picture
  // freed.
  SplashFurniture untouched;
}

// The shipped studio logos stand on the dark veil of the opening: each one's
// drawing and glow fade out inside its picture, none cut off square at an
// edge.
TEST(ShippedLogos, NothingOfThemIsCutAtTheirEdges) {
  for (int i = 1; i <= SplashFurniture::kLogos; ++i) {
    const std::string path = sktest::Content("images/interface/Logo" + std::to_string(i) + ".png");
    SDL_Surface* logo = IMG_Load(path.c_str());
    ASSERT_NE(logo, nullptr) << path;
    int strongest = 0;
    for (int x = 0; x < logo->w; ++x)
      for (int y : {0, logo->h - 1}) strongest = std::max(strongest, static_cast<int>(sktest::PixelAt(logo, x, y).a));
    for (int y = 0; y < logo->h; ++y)
      for (int x : {0, logo->w - 1}) strongest = std::max(strongest, static_cast<int>(sktest::PixelAt(logo, x, y).a));
    EXPECT_LE(strongest, 8) << "logo " << i << " is cut at an edge";
    SDL_FreeSurface(logo);
  }
}

}  // namespace
