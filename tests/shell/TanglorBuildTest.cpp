// The main puzzle's board as it is built: the background by puzzle, depths
// and distances between copies (doubles too, the hint's object then at 48),
// the sides of singles, stars in the top band, picture tiles by the board
// map's order, one seed giving one board, and the limits: a catalogue too
// small for the singles, an empty one, a full grid, and twenty builds and
// teardowns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/BoardMap.h"
#include "tests/shell/TanglorKit.h"

namespace {

using tanglorkit::Keys;
using tanglorkit::SeenTanglor;

class TanglorBuildTest : public tanglorkit::TanglorStage {};

// Where every piece lies and how deep.
std::vector<std::tuple<int, int, int, int, int>> Layout(const std::vector<TanglorPiece*>& pieces) {
  std::vector<std::tuple<int, int, int, int, int>> layout;
  for (TanglorPiece* p : pieces) layout.emplace_back(p->objectId, p->layer, p->GetX(), p->GetY(), p->GetDepth());
  return layout;
}

TEST_F(TanglorBuildTest, TheBackgroundByPuzzle) {
  SeenTanglor* game = Build(2, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Text::Narrow(game->BackgroundFile(2)), "images/Pics/TanglorBackgrounds/bg1.jpg") << "free play";
  game->SetQuestMode(1);
  struct Case {
    int puzzle;
    Keys keys;
    std::string file;
  };
  const Case cases[] = {
      {2, {}, "images/Pics/TanglorBackgrounds/bg2.jpg"},
      {2, {{"bgBump", "1"}}, "images/Pics/TanglorBackgrounds/bg3.jpg"},
      {73, {}, "images/Pics/TanglorBackgrounds/bg73.jpg"},
      {74, {}, "images/Pics/TanglorBackgrounds/bg1.jpg"},
      {72, {{"bgBump", "5"}}, "images/Pics/TanglorBackgrounds/bg1.jpg"},
      {9, {{"forceBG", "1"}}, "images/Pics/TanglorBackgrounds/bg1.jpg"},
      {9, {{"gridLock", "1"}}, "images/MiniGames/Tanglor/GridLock.png"},
      {9, {{"useFlashLight", "1"}}, "images/Pics/TanglorBackgrounds/bg1.jpg"},
  };
  for (const Case& c : cases) {
    Reread(game, c.puzzle, c.keys);
    EXPECT_EQ(Text::Narrow(game->BackgroundFile(c.puzzle)), c.file) << "puzzle " << c.puzzle;
  }
}

// The grid's cells lie over the whole board picture: 61 of its 71 cells
// taken (fifteen objects of four copies and one single), every piece
// upright on the board, none under another, the right of the board used too.
TEST_F(TanglorBuildTest, TheGridLockBoardSitsLowerAndEveryPieceLiesApartOnIt) {
  SeenTanglor* game =
      Build(5, {{"gridLock", "1"}, {"double", "1"}, {"doubleStyle", "1"}, {"mixPieces", "35"}});
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->GetBackground(), nullptr);
  EXPECT_EQ(game->GetBackground()->GetX(), 0);
  EXPECT_EQ(game->GetBackground()->GetY(), 90);
  const std::vector<TanglorPiece*> pieces = BoardPieces(game);
  ASSERT_EQ(pieces.size(), 61u);
  int rightmost = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    TanglorPiece* piece = pieces[i];
    const int x = piece->GetScaledX(), y = piece->GetScaledY();
    const int w = piece->GetScaledWidth(), h = piece->GetScaledHeight();
    EXPECT_EQ(piece->GetRotation(), 0.0f) << "grid pieces stand upright";
    EXPECT_GE(x, 0);
    EXPECT_LE(x + w, 1000);
    EXPECT_GE(y, 90);
    EXPECT_LE(y + h, 690);
    rightmost = std::max(rightmost, x + w);
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      TanglorPiece* other = pieces[j];
      const bool apart = x + w <= other->GetScaledX() || other->GetScaledX() + other->GetScaledWidth() <= x ||
                         y + h <= other->GetScaledY() || other->GetScaledY() + other->GetScaledHeight() <= y;
      EXPECT_TRUE(apart) << "a piece at (" << x << ", " << y << ") lies over one at (" << other->GetScaledX()
                         << ", " << other->GetScaledY() << ")";
    }
  }
  EXPECT_GT(rightmost, 900) << "the right of the board is used";
}

TEST_F(TanglorBuildTest, CopiesLieApartInPlaceAndInDepth) {
  // Puzzle 8 of free play: a depth gap of 86 between a pair's copies.
  SeenTanglor* game = Build(8, {{"mixPieces", "6"}, {"backPieces", "4"}, {"anywhere", "0"}});
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetPriorityDistance(), 86);
  int pairs = 0;
  for (int object = 0; object < TanglorGame::kObjects; ++object) {
    TanglorPiece* a = game->GetPiece(0, object);
    TanglorPiece* b = game->GetPiece(1, object);
    if (!a || !b) continue;
    ++pairs;
    const int gap = std::abs(b->GetDepth() - a->GetDepth());
    EXPECT_GE(gap, 36) << "object " << object;
    EXPECT_LE(gap, 86) << "object " << object;
    const int apart = std::abs(a->centre.x - b->centre.x) + std::abs(a->centre.y - b->centre.y);
    EXPECT_GE(apart, 200) << "object " << object;
  }
  EXPECT_EQ(pairs, 6);
  int singles = 0;
  for (TanglorPiece* piece : BoardPieces(game)) {
    if (piece->single == 0) continue;
    ++singles;
    const int x = piece->centre.x;
    if (x < 390) {
      EXPECT_EQ(piece->side, 0) << "x " << x;
    }
    if (x > 410) {
      EXPECT_EQ(piece->side, 1) << "x " << x;
    }
    EXPECT_GE(piece->GetDepth(), 600) << "singles lie at the back";
  }
  EXPECT_EQ(singles, 4);
}

TEST_F(TanglorBuildTest, SamePriorityKeepsTheCopiesOfAnObjectTogetherInDepth) {
  SeenTanglor* game = Build(8, {{"mixPieces", "6"}, {"backPieces", "0"}, {"samePriority", "1"}});
  ASSERT_NE(game, nullptr);
  for (int object = 0; object < TanglorGame::kObjects; ++object) {
    TanglorPiece* a = game->GetPiece(0, object);
    TanglorPiece* b = game->GetPiece(1, object);
    if (a && b) {
      EXPECT_LE(std::abs(a->GetDepth() - b->GetDepth()), 23) << "object " << object;
    }
  }
}

TEST_F(TanglorBuildTest, EveryDoubleIsHeldApartAndTheFirstThenLiesAt48) {
  struct Case {
    Keys keys;
    std::vector<int> layerPairs;  // held apart for each paired object
  };
  const Case cases[] = {
      {{}, {0, 2}},
      {{{"easyStart", "1"}}, {0, 2}},
      {{{"samePriority", "1"}}, {0}},
  };
  for (const Case& c : cases) {
    Keys keys = {{"double", "1"}, {"mixPieces", "4"}, {"backPieces", "0"}};
    keys.insert(c.keys.begin(), c.keys.end());
    SeenTanglor* game = Build(8, keys);
    ASSERT_NE(game, nullptr);
    const std::vector<int> paired = Paired(game);
    ASSERT_EQ(paired.size(), 4u);
    std::vector<std::pair<int, int>> expected;
    for (int object : paired)
      for (int layerPair : c.layerPairs) expected.emplace_back(object, layerPair);
    EXPECT_EQ(game->separated, expected) << "the first object too";
    if (c.keys.count("samePriority") == 0) {
      for (int layer = 0; layer < TanglorGame::kLayers; ++layer)
        EXPECT_EQ(game->GetPiece(layer, paired[0])->GetDepth(), 48) << "layer " << layer;
    }
    script->DestroyGame();
    Run(20);
  }
}

TEST_F(TanglorBuildTest, StarsOfTheTopBandStandSideBySide) {
  SeenTanglor* game = Build(3, {{"mixPieces", "3"}, {"backPieces", "0"}, {"stars", "3"}, {"upTop", "1"}});
  ASSERT_NE(game, nullptr);
  const std::vector<TanglorPiece*>& stars = game->GetSpecials(TanglorGame::kStarKind);
  ASSERT_EQ(stars.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(stars[n]->GetX(), 385 + 10 * n) << "the band ends at 400 less 5 a star";
    EXPECT_EQ(stars[n]->GetY(), 140);
    EXPECT_EQ(stars[n]->GetDepth(), n + 20);
  }
}

TEST_F(TanglorBuildTest, PictureTilesShowTheCellsOfTheBoardsOrder) {
  SeenTanglor* game = Build(3, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  game->options.puzzleTiles = 4;
  game->CreateTiles();
  const std::vector<TanglorPiece*>& tiles = game->GetSpecials(TanglorGame::kTileKind);
  ASSERT_EQ(tiles.size(), 4u);
  BoardMap map(Resources::GetCfg(u"CFG_tanglor"), 1);
  for (TanglorPiece* tile : tiles) {
    const Pt cell = map.GetCellOfOrder(3 * 8 - 16 + tile->tile - 1);
    // The fixture's cell (c, r) is coloured (10c, 10r, 200); the tile shows it inside its frame.
    const sktest::Rgba c = sktest::PixelAt(tile->GetImage()->GetCanvas()->GetSurface(), 27, 27);
    EXPECT_EQ(c.r, 10 * cell.x) << "tile " << tile->tile;
    EXPECT_EQ(c.g, 10 * cell.y) << "tile " << tile->tile;
    EXPECT_EQ(c.b, 200);
  }
}

TEST_F(TanglorBuildTest, OneSeedLaysOneBoard) {
  const Keys keys = {{"mixPieces", "5"}, {"backPieces", "3"}, {"seed1", "77"}};
  SeenTanglor* game = Build(4, keys);
  ASSERT_NE(game, nullptr);
  const auto first = Layout(BoardPieces(game));
  ASSERT_EQ(first.size(), 13u);
  script->DestroyGame();
  // A fresh program: no object is marked as used by an earlier puzzle.
  script->Flow().stamps.fill(0);
  game = Build(4, keys);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Layout(BoardPieces(game)), first);
}

// No two pieces of the grid share a place: the board's pieces lie each
// within its own cell.
void ExpectApart(const std::vector<TanglorPiece*>& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      TanglorPiece* a = pieces[i];
      TanglorPiece* b = pieces[j];
      const bool apart = a->GetScaledX() + a->GetScaledWidth() <= b->GetScaledX() ||
                         b->GetScaledX() + b->GetScaledWidth() <= a->GetScaledX() ||
                         a->GetScaledY() + a->GetScaledHeight() <= b->GetScaledY() ||
                         b->GetScaledY() + b->GetScaledHeight() <= a->GetScaledY();
      EXPECT_TRUE(apart) << "a piece at (" << a->GetScaledX() << ", " << a->GetScaledY() << ") lies over one at ("
                         << b->GetScaledX() << ", " << b->GetScaledY() << ")";
    }
}

// The nine by six grid lies on the board picture's sockets (eleven by seven,
// 90 pixels apart from (50, 130), every even column half a row lower): the
// middle nine columns, from the top.
TEST_F(TanglorBuildTest, TheSmallGridLiesOnTheSocketsOfTheBoard) {
  // The grid's singles are 49 less two a pair (nine), the catalogue's
  // sixteen objects leave seven pairs. No two cells lie as far apart as an
  // extra pair's copies are asked to: each copy is placed again and again.
  SeenTanglor* game = Build(5, {{"gridLock", "2"}, {"double", "1"}, {"doubleStyle", "1"}, {"mixPieces", "20"},
                                {"minDistance", "2000"}});
  ASSERT_NE(game, nullptr);
  const std::vector<TanglorPiece*> pieces = BoardPieces(game);
  ASSERT_EQ(pieces.size(), 37u) << "seven objects of four copies and nine singles";
  const double stepY = 520.0 / 6;
  // Centres land within two pixels of a socket's (scaled sizes round).
  for (TanglorPiece* piece : pieces) {
    const int cx = piece->GetScaledX() + piece->GetScaledWidth() / 2;
    const int cy = piece->GetScaledY() + piece->GetScaledHeight() / 2;
    const int column = (cx - 50 + 45) / 90;
    const double row = (cy - 130 - (column % 2 == 0 ? stepY / 2 : 0)) / stepY;
    EXPECT_GE(column, 1) << cx;
    EXPECT_LE(column, 9) << cx;
    EXPECT_LE(std::abs(cx - (50 + 90 * column)), 2) << "x " << cx << " on no socket";
    EXPECT_LE(std::abs(row - std::lround(row)) * stepY, 2.0) << "y " << cy << " on no socket of column " << column;
    EXPECT_LE(std::lround(row), column % 2 == 0 ? 5 : 6) << "a socket the board draws";
  }
  ExpectApart(pieces);
  // Extra pairs fill the twelve free cells, each piece in one of its own.
  for (int i = 0; i < 8; ++i) game->AddExtraPair();
  std::vector<TanglorPiece*> all = BoardPieces(game);
  const std::vector<TanglorPiece*>& extras = game->GetSpecials(TanglorGame::kExtraKind);
  all.insert(all.end(), extras.begin(), extras.end());
  EXPECT_EQ(all.size(), 49u) << "six pairs more";
  ExpectApart(all);
}

// The odd ones out lie behind the pairs, which no click or drag moves: every
// single shows a point the player can click, however the pairs fall.
TEST_F(TanglorBuildTest, EveryOddOneOutShowsAPartThePlayerCanClick) {
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    SeenTanglor* game = Build(20, {{"noMatch", "1"}, {"mixPieces", "24"}, {"backPieces", "12"},
                                   {"sizePercentMatch", "100"}, {"sizePercentMax", "100"},
                                   {"sizePercentNoMatch", "20"}, {"seed1", std::to_string(seed)}});
    ASSERT_NE(game, nullptr);
    const std::vector<TanglorPiece*> pieces = BoardPieces(game);
    int singles = 0;
    for (TanglorPiece* single : pieces) {
      if (single->single == 0) continue;
      ++singles;
      bool reachable = false;
      const int x0 = single->GetScaledX(), y0 = single->GetScaledY();
      for (int y = y0; y < y0 + single->GetScaledHeight() && !reachable; y += 2)
        for (int x = x0; x < x0 + single->GetScaledWidth() && !reachable; x += 2) {
          if (!single->OnPixel(x, y)) continue;
          reachable = std::none_of(pieces.begin(), pieces.end(), [&](TanglorPiece* other) {
            return other->single == 0 && other->GetPriority() <= single->GetPriority() && other->Contains(x, y) &&
                   other->OnPixel(x, y);
          });
        }
      EXPECT_TRUE(reachable) << "the single of object " << single->objectId << " at (" << x0 << ", " << y0
                             << ") lies under the pairs";
    }
    EXPECT_EQ(singles, 12);
    script->DestroyGame();
    Run(5);
  }
}

TEST_F(TanglorBuildTest, AFullGridLaysOnlyWhatItsCellsHoldAndTwentyBuildsComeAndGo) {
  // Nine by six cells less the five blocked: 49 places; 16 objects of four
  // copies would need 64.
  const size_t from = sktest::LogText().size();
  SeenTanglor* game = Build(5, {{"gridLock", "2"}, {"double", "1"}, {"doubleStyle", "1"}, {"mixPieces", "25"}});
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(BoardPieces(game).size(), 48u);
  ExpectApart(BoardPieces(game));
  EXPECT_NE(sktest::LogText().find("16 objects of 4 copies and 0 singles do not fit the grid's 49 cells; 12 are laid",
                                   from),
            std::string::npos);
  // One cell is left: an extra pair does not fit either.
  game->AddExtraPair();
  EXPECT_EQ(BoardPieces(game).size(), 48u);
  EXPECT_NE(sktest::LogText().find("the grid has no two free cells; no pair is added", from), std::string::npos);
  script->DestroyGame();
  for (int i = 0; i < 20; ++i) {
    game = Build(1 + i % 5, {{"mixPieces", "4"}, {"backPieces", "2"}, {"stars", "2"}});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(BoardPieces(game).size(), 10u);
    script->DestroyGame();
    Run(20);
  }
}

class TanglorSmallCatalogueTest : public tanglorkit::TanglorStage {
 protected:
  TanglorSmallCatalogueTest() : TanglorStage("", "[Objects]\ngood=2\nother=0\nalternates=0\n") {}
};

TEST_F(TanglorSmallCatalogueTest, TooManySinglesAreLoweredAndSaid) {
  const size_t from = sktest::LogText().size();
  SeenTanglor* game = Build(1, {{"mixPieces", "3"}, {"backPieces", "5"}});
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->IsLaid());
  EXPECT_EQ(game->GetMatchCount(), 0);
  EXPECT_EQ(game->GetSingleCount(), 2);
  EXPECT_EQ(BoardPieces(game).size(), 2u);
  EXPECT_NE(sktest::LogText().find("5 singles do not fit 2 objects; 2 are used", from), std::string::npos);
}

class TanglorNoCatalogueTest : public tanglorkit::TanglorStage {
 protected:
  TanglorNoCatalogueTest() : TanglorStage("", "[Objects]\ngood=0\nother=0\nalternates=0\n") {}
};

TEST_F(TanglorNoCatalogueTest, AnEmptyCatalogueLaysNothing) {
  SeenTanglor* game = Build(1, {{"mixPieces", "3"}, {"backPieces", "5"}});
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->IsLaid());
  EXPECT_TRUE(BoardPieces(game).empty());
}

}  // namespace
