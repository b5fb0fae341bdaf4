// The object catalogue over fixture pictures in plain colours: file names of
// the three folders, alternates that never repeat the last picks (and end
// when there are only one or two), collections summed and picked over, the
// preloaded pictures one a frame with the "split" values read after the
// last, wrapped coins and folded letters, and numbers past every table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/GameCatalogue.h"
#include "tests/shell/MenuKit.h"

namespace {

using sktest::Rgba;

class GameCatalogueTest : public shellkit::ShellStage {
 protected:
  static void SetUpTestSuite() {
    ShellStage::SetUpTestSuite();
    menukit::DrawMenuPictures();
  }

  GameCatalogueTest() {
    config = std::make_unique<ConfigFile>(Text::Widen(sktest::Fixture("gamemenu/cfg/gameobjects.cfg")), true, false,
                                          true, false);
    catalogue.Read(config.get());
  }

  // The colour of a picture's pixel (x, y) of frame 0.
  static Rgba Colour(ImageResource* picture, int x = 10, int y = 10) {
    EXPECT_NE(picture, nullptr);
    return picture ? sktest::PixelAt(picture->GetSurface(), x, y) : Rgba{};
  }

  std::unique_ptr<ConfigFile> config;
  GameCatalogue catalogue;
};

TEST_F(GameCatalogueTest, ObjectNumbersRunThroughGoodOtherAndAlternates) {
  EXPECT_EQ(catalogue.Ordinary(), 6);
  struct Case {
    int n;
    const char* file;
  };
  for (const Case& c : {Case{0, "images/objects/good/i1.png"}, Case{3, "images/objects/good/i4.png"},
                        Case{4, "images/objects/other/i1.png"}, Case{6, "images/objects/alternates/i1a1.png"},
                        Case{8, "images/objects/alternates/i3a1.png"}})
    EXPECT_EQ(Text::Narrow(catalogue.GetObjectImageName(c.n)), c.file) << c.n;

  // Object "good" is the first picture of "other"; the pictures load once.
  ImageResource* other = catalogue.GetObjectImage(4, false);
  EXPECT_EQ(Colour(other), (Rgba{1, 100, 10, 255}));
  EXPECT_EQ(catalogue.GetObjectImage(4, false), other);
  // Good + other is the first look of the first alternate object.
  EXPECT_EQ(Colour(catalogue.GetObjectImage(6, false)), (Rgba{1, 1, 200, 255}));
  // The two-frame picture is the same file cut into halves.
  ImageResource* halves = catalogue.GetObjectImage(0, true);
  ASSERT_NE(halves, nullptr);
  EXPECT_EQ(halves->GetNumFrames(), 2);
  EXPECT_NE(halves, catalogue.GetObjectImage(0, false));
  EXPECT_EQ(catalogue.GetObjectImage(-1, false), nullptr);
}

TEST_F(GameCatalogueTest, AlternatesAvoidTheRecentPicksButAlwaysEnd) {
  RuntimeRandom::Seed(7);
  EXPECT_EQ(catalogue.AlternateCount(0), 4);
  // Four looks: never the last nor the one before, and all of them in turn.
  ImageResource* last = nullptr;
  ImageResource* beforeLast = nullptr;
  std::set<ImageResource*> seen;
  for (int i = 0; i < 200; ++i) {
    ImageResource* pick = catalogue.GetAlternateImage(0);
    ASSERT_NE(pick, nullptr);
    EXPECT_NE(pick, last);
    EXPECT_NE(pick, beforeLast);
    beforeLast = last;
    last = pick;
    seen.insert(pick);
  }
  EXPECT_EQ(seen.size(), 4u);
  // Two looks take turns; one look is all there is; none is no picture.
  ImageResource* first = catalogue.GetAlternateImage(1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(catalogue.GetAlternateImage(1) == first, i % 2 == 1) << i;
  ImageResource* only = catalogue.GetAlternateImage(2);
  ASSERT_NE(only, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(catalogue.GetAlternateImage(2), only);
  EXPECT_EQ(catalogue.GetAlternateImage(3), nullptr);

  // While held, the picks leave the history alone: they all avoid the same two.
  catalogue.HoldAlternates(1);
  for (int i = 0; i < 50; ++i) {
    ImageResource* pick = catalogue.GetAlternateImage(0);
    EXPECT_NE(pick, last);
    EXPECT_NE(pick, beforeLast);
  }
  // In use, alternates stand for the objects.
  catalogue.UseAlternates(true);
  EXPECT_NE(catalogue.GetObjectImage(0, false), last);
}

TEST_F(GameCatalogueTest, CollectionsAreSummedAndPickedOverInTheirOrder) {
  EXPECT_EQ(catalogue.CollectionCount(), 5);
  EXPECT_EQ(catalogue.SumCollectionCounts(u"3,5"), 5);
  EXPECT_EQ(catalogue.LastCollectionSum(), 5);
  EXPECT_EQ(Colour(catalogue.PickCollectionImage(u"3,5", 2, false)), (Rgba{150, 3, 50, 255}));
  // Index = the count of collection 3: the first picture of collection 5.
  EXPECT_EQ(Colour(catalogue.PickCollectionImage(u"3,5", 3, false)), (Rgba{170, 1, 50, 255}));
  EXPECT_EQ(catalogue.PickCollectionImage(u"3,5", 5, false), nullptr);
  EXPECT_EQ(catalogue.PickCollectionImage(u"3,5", -1, false), nullptr);
  // Unknown collections count nothing.
  EXPECT_EQ(catalogue.SumCollectionCounts(u"3,9"), 3);
  ImageResource* halves = catalogue.PickCollectionImage(u"3", 0, true);
  ASSERT_NE(halves, nullptr);
  EXPECT_EQ(halves->GetNumFrames(), 2);
}

TEST_F(GameCatalogueTest, PreloadTakesOnePicturePerCallThenReadsTheSplits) {
  EXPECT_EQ(catalogue.GetSplit(3), 1) << "not read before the last picture";
  for (int k = 1; k < GameCatalogue::kPreloaded; ++k) {
    ASSERT_FALSE(catalogue.PreloadImages(1));
    EXPECT_EQ(catalogue.PreloadedCount(), k);
  }
  EXPECT_EQ(catalogue.GetSplit(3), 1);
  EXPECT_TRUE(catalogue.PreloadImages(1));
  EXPECT_TRUE(catalogue.IsPreloaded());
  EXPECT_EQ(catalogue.GetSplit(3), 0);
  EXPECT_EQ(catalogue.GetSplit(4), 1);

  EXPECT_EQ(Colour(catalogue.GetLetterImage(0, u'c')), (Rgba{2, 240, 240, 255}));
  EXPECT_EQ(catalogue.GetLetterImage(0, u'C'), catalogue.GetLetterImage(0, u'c')) << "capitals fold";
  EXPECT_EQ(catalogue.GetLetterImage(1, u'c'), nullptr) << "only set 0 exists";
  EXPECT_EQ(catalogue.GetLetterImage(0, u'3'), nullptr);
  EXPECT_EQ(Colour(catalogue.GetStarImage(5)), (Rgba{240, 6, 0, 255}));
  EXPECT_EQ(catalogue.GetStarImage(6), catalogue.GetStarImage(0));
  EXPECT_EQ(Colour(catalogue.GetCoinImage(17)), (Rgba{250, 200, 3, 255})) << "17 mod 15: the third coin";
  EXPECT_EQ(catalogue.GetCoinImage(-1), catalogue.GetCoinImage(14));
  EXPECT_EQ(catalogue.GetCoinImage(-16), catalogue.GetCoinImage(14));
  EXPECT_EQ(catalogue.GetGloamImage(17), catalogue.GetGloamImage(0));
  EXPECT_EQ(Colour(catalogue.GetBigGloamImage(28), 60, 10), (Rgba{200, 165, 220, 255}));
  std::unique_ptr<ImageResource> own(GameCatalogue::LoadBigGloamImage(20));
  EXPECT_EQ(Colour(own.get()), (Rgba{230, 200, 60, 255}));
  EXPECT_NE(own.get(), catalogue.GetGloamImage(20));
  // Done is done.
  EXPECT_TRUE(catalogue.PreloadImages(5));
  EXPECT_EQ(catalogue.PreloadedCount(), GameCatalogue::kPreloaded);
}

TEST_F(GameCatalogueTest, NumbersPastTheOldTablesStillWork) {
  // Object 2500, alternates of object 250: the tables grow (the pictures are
  // missing here, which the image classes log).
  EXPECT_NE(catalogue.GetObjectImage(2500, false), nullptr);
  EXPECT_EQ(catalogue.AlternateCount(250), 0);
  catalogue.FreeObjectImages();
  EXPECT_EQ(Colour(catalogue.GetObjectImage(0, false)), (Rgba{1, 10, 10, 255}));
}

// Counts of a hand-edited catalogue at their most absurd: each is named and
// kept to what a folder holds, and the tables they size stay small.
TEST_F(GameCatalogueTest, AbsurdCountsAreNamedAndKept) {
  sktest::WriteText("absurd-objects.cfg",
                    "[Objects]\ngood=2147483647\nother=-5\nalternates=abc\n[Collection1]\nname=animals\nnum=2147483647\n");
  ConfigFile absurd(u"absurd-objects.cfg", true, false, true, false);
  const size_t mark = sktest::LogText().size();
  GameCatalogue kept;
  kept.Read(&absurd);
  EXPECT_EQ(kept.Good(), GameCatalogue::kMostPictures);
  EXPECT_EQ(kept.Other(), 0);
  EXPECT_EQ(kept.Alternates(), 0);
  EXPECT_EQ(kept.CollectionSize(1), GameCatalogue::kMostPictures);
  EXPECT_EQ(kept.SumCollectionCounts(u"1,1,1"), 3 * GameCatalogue::kMostPictures);
  const std::string log = sktest::LogText().substr(mark);
  for (const char* line : {"absurd-objects.cfg [Objects] good=2147483647 is out of 0..9999: 9999 is used",
                           "absurd-objects.cfg [Objects] other=-5 is out of 0..9999: 0 is used",
                           "absurd-objects.cfg [Objects] alternates=abc is not a number in 0..9999: 0 is used",
                           "absurd-objects.cfg [Collection1] num=2147483647 is out of 0..9999: 9999 is used"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  // The split table is read for every object: a few thousand, not billions.
  while (!kept.PreloadImages(100)) {
  }
  EXPECT_EQ(kept.GetSplit(3 * GameCatalogue::kMostPictures), 1);
}

}  // namespace
