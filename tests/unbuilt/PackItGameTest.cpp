// The packing puzzle on the shell's stage with a stepped clock, over the
// shipped layout and pictures: the tray's geometry, the deal by pawn sizes
// and the cells each total blocks, the refused puzzles, the spread, a drop
// over one pawn bumping it and over two or a blocked cell refused, the
// pointer kept on the screen, the turns and the space bar, and the win.
#include "tanglor3/unbuilt/PackItGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/PackItPiece.h"
#include "tests/shell/PartsKit.h"
#include "tests/support/SurfaceKit.h"
#include "tests/unbuilt/UnbuiltKit.h"

namespace {

const GameFactory& PackItTable() {
  static const GameFactory table{{{u"PackItGame", &GameFactory::MakeGame<PackItGame>}}};
  return table;
}

struct PurgePackItTiles {
  ~PurgePackItTiles() { Resources::PurgeImageResource(u"PackItTilesA3"); }
};

using Cells = std::set<std::pair<int, int>>;

class PackItGameTest : public PurgePackItTiles, public partskit::PartsStage {
 protected:
  PackItGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", PackItTable()) {
    namespace fs = std::filesystem;
    const std::string images = sktest::ReadText(sktest::Content("cfg/images.cfg"));
    const size_t from = images.find("[PackIt]");
    sktest::WriteText("cfg/images.cfg",
                      sktest::ReadText("cfg/images.cfg") + "\n" + images.substr(from, images.find("\n[", from + 1) - from));
    fs::create_directories("images/minigames/PackIt");
    for (const auto& entry : fs::directory_iterator(sktest::Content("images/minigames/PackIt")))
      fs::copy_file(entry.path(), fs::path("images/minigames/PackIt") / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  }

  // Puzzle 2 (no help) of a game file holding these keys.
  PackItGame* Play(const std::string& keys) {
    Resources::PurgeCfg(u"CFG_testgame");
    const std::string shipped = sktest::ReadText(sktest::Content("cfg/minigames/packit.cfg"));
    sktest::WriteText("cfg/minigames/testgame.cfg", "[gobals]\nprogram=PackItGame\n[globals]\nmusicCode=21\n"
                                                    "[Puzzle2]\nseed1=7\nhelp1=0\n" +
                                                        keys + "\n" + shipped.substr(shipped.find("[SmartScreen]")));
    logFrom = sktest::LogText().size();
    script->ChoosePuzzle(2);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(400);
    return dynamic_cast<PackItGame*>(script->GetCurrentGame());
  }
  std::string NewLog() const { return sktest::LogText().substr(logFrom); }

  static std::vector<PackItPiece*> Pawns(PackItGame* game) {
    std::vector<PackItPiece*> pawns;
    for (const PackItPiece* pawn : game->Pawns()) pawns.push_back(const_cast<PackItPiece*>(pawn));
    return pawns;
  }
  static Cells HomeCells(const TilePiece* pawn) {
    Cells cells = {{pawn->homeColumn, pawn->homeRow}};
    for (const TilePiece* m : pawn->members) cells.insert({m->homeColumn, m->homeRow});
    return cells;
  }
  // Where the pawn's cells fall with its leader in (col, row).
  static Cells CellsAt(PackItGame* game, const TilePiece* pawn, int col, int row) {
    Cells cells = {{col, row}};
    for (const TilePiece* m : pawn->members) {
      const Pt at = game->Tiles().ShapeTarget(pawn->baseColumn, pawn->baseRow, m->baseColumn, m->baseRow, col, row);
      cells.insert({at.x, at.y});
    }
    return cells;
  }
  // The player lets the pawn go with its leader on (col, row).
  void DropAt(PackItGame* game, PackItPiece* pawn, int col, int row) {
    game->DropPiece(pawn, game->Tiles().CellX(col, row), game->Tiles().CellY(col, row), true);
    game->CheckSolved();
  }
  static bool OnTray(PackItGame* game, const TilePiece* pawn) {
    return pawn->currentColumn >= 0 && game->Tiles().Cell(pawn->currentColumn, pawn->currentRow)->occupant == pawn;
  }

  size_t logFrom = 0;
};

TEST_F(PackItGameTest, AFortyPixelTileMakesCellsOf62WithCellZeroAt574And324) {
  PackItGame* game = Play("pawnSize=5\npawnMaxColor=5");
  ASSERT_NE(game, nullptr);
  const TileEngine& tiles = game->Tiles();
  EXPECT_EQ(tiles.cellWidth, 62);
  EXPECT_EQ(tiles.cellHeight, 62);
  EXPECT_EQ(tiles.CellX(0, 0), 574);
  EXPECT_EQ(tiles.CellY(0, 0), 324);
  EXPECT_EQ(tiles.CellX(4, 3), 574 + 4 * 62);
  // Five pawns of five cells, nothing blocked, all waiting squeezed at the left.
  std::multiset<size_t> sizes;
  for (PackItPiece* pawn : Pawns(game)) {
    sizes.insert(pawn->members.size() + 1);
    EXPECT_EQ(pawn->GetX(), 30);
    for (TilePiece* m : pawn->members) EXPECT_EQ(m->GetX(), 30) << "squeezed onto the leader";
  }
  EXPECT_EQ(sizes, (std::multiset<size_t>{5, 5, 5, 5, 5}));
  EXPECT_EQ(tiles.CountOpenCells(), 25);
  EXPECT_FALSE(game->IsInputLocked());
  // The tray lies behind every pawn, whatever its layer.
  const int tray = game->GetGameScreen()->GetScreenObjectByWhoAmI(u"tray", false)->_member->GetPriority();
  EXPECT_LT(game->ScreenPriority(PackItGame::kLayerStep * (PackItGame::kBlocked + 2)), tray);
  for (PackItPiece* pawn : Pawns(game)) EXPECT_LT(pawn->GetPriority(), tray);
}

TEST_F(PackItGameTest, PawnVaryDealsItsDigitsLowestFirstAndBlocksTheRest) {
  PackItGame* game = Play("pawnVary=5443");
  ASSERT_NE(game, nullptr);
  std::multiset<size_t> sizes;
  std::set<int> colours;
  for (PackItPiece* pawn : Pawns(game)) {
    sizes.insert(pawn->members.size() + 1);
    colours.insert(pawn->group);
  }
  EXPECT_EQ(sizes, (std::multiset<size_t>{3, 4, 4, 5}));
  EXPECT_EQ(colours.size(), 4u);
  EXPECT_EQ(colours.count(PackItGame::kBlocked), 0u);
  EXPECT_EQ(game->Tiles().CountOpenCells(), 16);
  EXPECT_EQ(game->PawnCount(), 4);
  // Digits lowest first: 3, 4, 4, 5; an order entry of 6 is past the 3.
  EXPECT_EQ(game->PawnOfOrder(0), 0);
  EXPECT_EQ(game->PawnOfOrder(2), 0);
  EXPECT_EQ(game->PawnOfOrder(3), 1);
  EXPECT_EQ(game->PawnOfOrder(6), 1);
  EXPECT_EQ(game->PawnOfOrder(7), 2);
  EXPECT_EQ(game->PawnOfOrder(15), 3);
  int blocked = 0;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) {
      const TileCell* cell = game->Tiles().Cell(c, r);
      if (cell->occupant && cell->occupant->group == PackItGame::kBlocked) ++blocked;
    }
  EXPECT_EQ(blocked, 9);
}

TEST(PackItBlocks, EachTotalBlocksItsCells) {
  auto cells = [](int d) {
    Cells set;
    for (const Pt& p : PackItGame::BlockedCells(d)) set.insert({p.x, p.y});
    return set;
  };
  const Cells diagonal = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {1, 2}, {3, 2}};
  Cells sixteen = diagonal;
  sixteen.insert({{1, 3}, {3, 1}});
  EXPECT_EQ(cells(25), Cells{});
  EXPECT_EQ(cells(24), (Cells{{2, 2}}));
  EXPECT_EQ(cells(21), (Cells{{1, 1}, {3, 3}, {1, 3}, {3, 1}}));
  EXPECT_EQ(cells(18), diagonal);
  EXPECT_EQ(cells(16), sixteen);
  for (int d : {25, 24, 21, 18, 16}) EXPECT_EQ(cells(d).size(), size_t(25 - d)) << d;
}

TEST_F(PackItGameTest, PuzzlesThatCannotBeDealtAreRefusedWithALogLine) {
  const char* cases[] = {
      "maxColors=1",                     // the colour shuffle would draw modulo 0
      "pawnSize=4\npawnMaxColor=5",      // 20 cells: nothing blocked, the deal reads past its order
      "pawnVary=55555\nmaxColors=5",     // five pawns, only four colours to deal
      "maxColors=16",                    // colours the tiles do not have
  };
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    PackItGame* game = Play(keys);
    ASSERT_NE(game, nullptr);
    EXPECT_NE(NewLog().find("Bad Puzzle Information Puzzle2"), std::string::npos);
    EXPECT_NE(script->GetFlow().currentPuzzle, 2) << "the game went on to the next puzzle";
    script->DestroyGame();
    Frame();
  }
}

TEST_F(PackItGameTest, APawnSpreadsFromTwoHundredLeftOfFullSpreadOn) {
  PackItGame* game = Play("pawnSize=5\npawnMaxColor=5");
  ASSERT_NE(game, nullptr);
  PackItPiece* pawn = Pawns(game).front();
  ASSERT_EQ(game->FullSpreadX(), 300);
  const std::pair<int, double> spreads[] = {{50, 0.0}, {99, 0.0}, {100, 0.0}, {200, 0.5}, {300, 1.0}, {301, 1.0}, {900, 1.0}};
  for (auto [x, s] : spreads) EXPECT_DOUBLE_EQ(pawn->SpreadAt(x), s) << x;
  // Half spread: members stand half a cell (31 px) per offset apart.
  pawn->Move(200, 300, true);
  for (TilePiece* m : pawn->members)
    EXPECT_EQ(m->GetX(), 200 + 31 * (m->baseColumn - pawn->baseColumn)) << "column offset " << m->baseColumn;
}

TEST_F(PackItGameTest, PressedWhereSqueezedTheLeadersCentreFollowsThePointer) {
  PackItGame* game = Play("pawnSize=5\npawnMaxColor=5");
  ASSERT_NE(game, nullptr);
  PackItPiece* pawn = Pawns(game).front();
  // Pressed off its centre at x 35: no spread there, so no grab offset.
  pawn->OnMouseDown(35, pawn->GetY() + 5, 1);
  EXPECT_EQ(pawn->grabX, 0);
  EXPECT_EQ(pawn->grabY, 0);
  pawn->MouseDrag(700, 400);
  EXPECT_EQ(pawn->GetX(), 680);
  EXPECT_EQ(pawn->GetY(), 380);
  // Held beyond the right edge the pawn stops where its spread shape fits,
  // and the pointer is brought back.
  ASSERT_TRUE(pawn->MasterMouseRestrict(1010, 400));
  EXPECT_EQ(pawn->GetX(), 1004 - 40 - 62 * pawn->maxColumnOffset);
  EXPECT_FALSE(pawn->MasterMouseRestrict(600, 400));
  pawn->OnMouseUp(600, 400, 1);
  EXPECT_EQ(pawn->grabbed, 0);
}

TEST_F(PackItGameTest, ADropOverTwoPawnsOrABlockedCellIsRefused) {
  PackItGame* game = Play("pawnVary=66444");
  ASSERT_NE(game, nullptr);
  const std::vector<PackItPiece*> pawns = Pawns(game);
  ASSERT_EQ(pawns.size(), 5u);
  // Every pawn home but one: the tray is full apart from that one's cells.
  for (size_t k = 1; k < pawns.size(); ++k) DropAt(game, pawns[k], pawns[k]->homeColumn, pawns[k]->homeRow);
  for (size_t k = 1; k < pawns.size(); ++k) ASSERT_TRUE(OnTray(game, pawns[k])) << k;
  PackItPiece* mover = pawns[0];
  // What lies under the mover with its leader in (col, row).
  struct Under {
    bool off = false;
    bool blocked = false;
    std::set<TilePiece*> pawns;
  };
  auto survey = [&](int col, int row) {
    Under under;
    for (auto [c, r] : CellsAt(game, mover, col, row)) {
      const TileCell* cell = game->Tiles().Cell(c, r);
      if (!cell) {
        under.off = true;
      } else if (cell->occupant) {
        TilePiece* owner = cell->occupant->TopLeader();
        if (owner->group == PackItGame::kBlocked)
          under.blocked = true;
        else
          under.pawns.insert(owner);
      }
    }
    return under;
  };
  bool blockedTried = false, doubleTried = false;
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 5; ++row) {
      const Under under = survey(col, row);
      if (under.off) continue;
      const bool blockedCase = under.blocked && !blockedTried;
      const bool doubleCase = !under.blocked && under.pawns.size() == 2 && !doubleTried;
      if (!blockedCase && !doubleCase) continue;
      (blockedCase ? blockedTried : doubleTried) = true;
      DropAt(game, mover, col, row);
      EXPECT_FALSE(OnTray(game, mover)) << (blockedCase ? "over a blocked cell" : "over two pawns");
      for (size_t k = 1; k < pawns.size(); ++k) EXPECT_TRUE(OnTray(game, pawns[k])) << "nobody bumped";
    }
  EXPECT_TRUE(blockedTried);
  EXPECT_TRUE(doubleTried);
}

TEST_F(PackItGameTest, ADropOverOnePawnPushesItOffTwentyPixelsRightAndDown) {
  PackItGame* game = Play("pawnSize=3\npawnMaxColor=7");
  ASSERT_NE(game, nullptr);
  const std::vector<PackItPiece*> pawns = Pawns(game);
  // The game lays one pawn where it fits apart from its home, over the home
  // of another; that other is then dropped home by the player.
  for (PackItPiece* mover : pawns)
    for (PackItPiece* other : pawns) {
      if (other == mover) continue;
      const Cells home = HomeCells(mover);
      for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 5; ++row) {
          const Cells at = CellsAt(game, other, col, row);
          bool fits = true, overlaps = false;
          for (auto [c, r] : at) {
            fits = fits && c >= 0 && c < 5 && r >= 0 && r < 5 && game->Tiles().Cell(c, r)->state == TileCell::kOpen;
            overlaps = overlaps || home.count({c, r});
          }
          if (!fits || !overlaps) continue;
          game->DropPiece(other, game->Tiles().CellX(col, row), game->Tiles().CellY(col, row), false);
          ASSERT_TRUE(OnTray(game, other));
          const int x = other->GetX(), y = other->GetY();
          DropAt(game, mover, mover->homeColumn, mover->homeRow);
          EXPECT_TRUE(OnTray(game, mover));
          EXPECT_FALSE(OnTray(game, other)) << "pushed off";
          EXPECT_FALSE(other->bumped);
          Run(300);
          EXPECT_EQ(other->GetX(), x + 20);
          EXPECT_EQ(other->GetY(), y + 20);
          // Its cells that the mover does not cover are open again.
          for (auto cell : at) {
            const TileCell* c = game->Tiles().Cell(cell.first, cell.second);
            if (home.count(cell)) continue;
            EXPECT_EQ(c->state, TileCell::kOpen);
            EXPECT_EQ(c->occupant, nullptr);
          }
          return;
        }
    }
  FAIL() << "no pawn fits over another's home";
}

TEST_F(PackItGameTest, EveryPawnHomeWinsWithAFlightToTheMiddleAndCoins) {
  PackItGame* game = Play("pawnVary=5443");
  ASSERT_NE(game, nullptr);
  const std::vector<PackItPiece*> pawns = Pawns(game);
  for (PackItPiece* pawn : pawns) {
    EXPECT_FALSE(game->IsInputLocked());
    DropAt(game, pawn, pawn->homeColumn, pawn->homeRow);
  }
  EXPECT_TRUE(game->IsInputLocked()) << "solved";
  for (PackItPiece* pawn : pawns) EXPECT_TRUE(pawn->winning);
  Run(1700);
  for (PackItPiece* pawn : pawns) {
    EXPECT_EQ(pawn->GetX(), PackItPiece::kWinX);
    EXPECT_EQ(pawn->GetY(), PackItPiece::kWinY);
  }
  // A coin from each pawn in turn, half a second apart.
  size_t coins = 0;
  for (size_t k = 0; k < pawns.size(); ++k) {
    Run(500);
    coins = std::max(coins, game->GetPieces().size());
  }
  EXPECT_GE(coins, 2u);
  Run(5000);
  EXPECT_NE(NewLog().find("Won"), std::string::npos);
}

TEST(PackItTurns, FourLatticeTurnsBringAnOffsetBack) {
  int c = 1, r = 0;
  TileEngine::TurnOffset(c, r, true);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 2);
  for (int k = 0; k < 3; ++k) TileEngine::TurnOffset(c, r, true);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(r, 0);
  for (int c0 = -3; c0 <= 3; ++c0)
    for (int r0 = -3; r0 <= 3; ++r0)
      for (bool lattice : {true, false}) {
        int tc = c0, tr = r0;
        for (int k = 0; k < 4; ++k) TileEngine::TurnOffset(tc, tr, lattice);
        EXPECT_EQ(std::make_pair(tc, tr), std::make_pair(c0, r0)) << c0 << ", " << r0;
      }
}

TEST_F(PackItGameTest, TheSpaceBarTurnsThePawnHeldAndFourTurnsGiveItsShapeBack) {
  PackItGame* game = Play("pawnSize=5\npawnMaxColor=5\nallowRotate=1");
  ASSERT_NE(game, nullptr);
  // A pawn whose leader lies on an odd row: its first turn makes its shape
  // relative to the leader, which must not bend it.
  PackItPiece* pawn = nullptr;
  for (PackItPiece* p : Pawns(game))
    if (p->homeRow % 2 == 1 && !p->members.empty()) pawn = p;
  if (!pawn) pawn = Pawns(game).front();
  auto shape = [](const PackItPiece* p) {
    Cells cells;
    for (const TilePiece* m : p->members) cells.insert({m->baseColumn - p->baseColumn, m->baseRow - p->baseRow});
    return cells;
  };
  Cells home;
  for (const TilePiece* m : pawn->members) home.insert({m->homeColumn - pawn->homeColumn, m->homeRow - pawn->homeRow});
  pawn->OnMouseDown(pawn->GetX() + 20, pawn->GetY() + 20, 1);
  pawn->MouseDrag(500, 400);
  // A player's space bar does nothing; a tester's turns the pawn held.
  const Cells before = shape(pawn);
  game->OnSpaceKey();
  EXPECT_EQ(shape(pawn), before);
  Key(SDLK_h);  // the first key raises the level to Tester
  ASSERT_EQ(game->GetAccessLevel(), Framework::kTester);
  int turns = 0;
  while (shape(pawn) != home && turns < 4) {
    Key(SDLK_SPACE, u' ');
    ++turns;
  }
  EXPECT_EQ(shape(pawn), home) << "four turns at most give the dealt shape back";
  const Cells dealt = shape(pawn);
  for (int k = 0; k < 4; ++k) Key(SDLK_SPACE, u' ');
  EXPECT_EQ(shape(pawn), dealt);
  pawn->OnMouseUp(500, 400, 1);
}

TEST_F(PackItGameTest, APawnOnAPictureOfTheCallersShowsThatPictureAtThePawnsPriority) {
  PackItGame* game = Play("pawnSize=5\npawnMaxColor=5");
  ASSERT_NE(game, nullptr);
  unbuiltkit::ExpectPieceOnCallersPicture<PackItPiece>(game, [this](int ms) { Run(ms); });
}

TEST_F(PackItGameTest, AlphaBlendFadesWhatIsSettledAndPaintedPawnsMarkTheirHomeCells) {
  PackItGame* game = Play("pawnSize=4\npawnMaxColor=4\nalphaBlend=5\npixelate=1\ncolor=3");
  ASSERT_NE(game, nullptr);
  TileEngine& tiles = game->Tiles();
  EXPECT_EQ(game->AlphaBlend(), 5);
  // A settled piece fades by the step for every piece there is.
  TilePiece* settled = tiles.loosePieces.back();
  const int group = settled->group;
  settled->group = TilePiece::kSettledGroup;
  tiles.SetLockedAlpha();
  EXPECT_EQ(settled->GetAlpha(), 255 - static_cast<int>(tiles.loosePieces.size()) * 5);
  settled->group = group;

  SDL_Surface* back = game->GetGameScreen()->GetImage()->GetCanvas()->GetSurface();
  ASSERT_NE(back, nullptr);
  SDL_Surface* before = SDL_ConvertSurface(back, back->format, back->flags);
  game->PaintPawnsOnBoard();
  auto changed = [&](int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, back->h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x0 + w, back->w); ++x)
        n += sktest::RawPixel(back, x, y) != sktest::RawPixel(before, x, y) ? 1 : 0;
    return n;
  };
  const int dy = game->GetGameScreen()->GetY();
  for (PackItPiece* pawn : Pawns(game))
    EXPECT_GT(changed(tiles.CellX(pawn->homeColumn, pawn->homeRow), tiles.CellY(pawn->homeColumn, pawn->homeRow) - dy,
                      tiles.cellWidth, tiles.cellHeight),
              0);
  // Where the pawns wait, left of the tray, the background stays as it was.
  EXPECT_EQ(changed(0, 0, 300, back->h), 0);
  SDL_FreeSurface(before);
}

TEST_F(PackItGameTest, PawnsStartTurnedButTheBlockedCellsStayOnTheCellsTheyBlock) {
  PackItGame* game = Play("pawnSize=4\npawnMaxColor=4\nallowRotate=1");
  ASSERT_NE(game, nullptr);
  TileEngine& tiles = game->Tiles();
  int blocked = 0;
  for (TilePiece* leader : tiles.loosePieces) {
    if (leader->group != PackItGame::kBlocked) continue;
    std::vector<TilePiece*> cells{leader};
    cells.insert(cells.end(), leader->members.begin(), leader->members.end());
    for (TilePiece* cell : cells) {
      ++blocked;
      EXPECT_EQ(cell->baseColumn, cell->homeColumn);
      EXPECT_EQ(cell->baseRow, cell->homeRow);
      EXPECT_EQ(tiles.Cell(cell->homeColumn, cell->homeRow)->occupant, cell);
    }
  }
  EXPECT_EQ(blocked, 25 - 16);
}

TEST_F(PackItGameTest, TheRegionDealCutsTheOpenCellsIntoPawnsOfUpToFourThatWaitInAGridAndFillTheTray) {
  // Puzzle keys with the diagonal blocked: the regions grow around it.
  for (const char* keys : {"pawnSize=5\npawnMaxColor=5", "pawnSize=4\npawnMaxColor=4"}) {
    SCOPED_TRACE(keys);
    PackItGame* game = Play(keys);
    ASSERT_NE(game, nullptr);
    const int blockedBefore = 25 - game->Tiles().CountOpenCells();
    game->DealRegions();
    TileEngine& tiles = game->Tiles();
    const std::vector<PackItPiece*> pawns = Pawns(game);
    ASSERT_GE(pawns.size(), 4u);
    // Every open cell is the home of exactly one pawn, each of up to four
    // touching cells, each pawn a group of its own in a colour the tiles have.
    Cells covered;
    std::set<int> groups;
    for (PackItPiece* pawn : pawns) {
      const Cells home = HomeCells(pawn);
      EXPECT_LE(home.size(), 4u);
      for (auto [c, r] : home) {
        EXPECT_TRUE(covered.insert({c, r}).second) << "cell " << c << ", " << r << " dealt twice";
        EXPECT_EQ(tiles.Cell(c, r)->state, TileCell::kOpen);
        const bool touches = home.size() == 1 || home.count({c + 1, r}) || home.count({c - 1, r}) ||
                             home.count({c, r + 1}) || home.count({c, r - 1});
        EXPECT_TRUE(touches) << "cell " << c << ", " << r << " stands alone in its pawn";
      }
      EXPECT_TRUE(groups.insert(pawn->group).second);
      EXPECT_NE(pawn->group, PackItGame::kBlocked);
      EXPECT_LT(pawn->GetFrame(), PackItGame::kBlocked);
    }
    EXPECT_EQ(static_cast<int>(covered.size()), 25 - blockedBefore);
    EXPECT_EQ(tiles.CountOpenCells(), 25 - blockedBefore) << "the blocked cells stay blocked";
    // Layers by the deal's order; the waiting grid four places to a column,
    // a place above or left of the pawns' field kept at its edge.
    for (size_t i = 0; i < pawns.size(); ++i) {
      EXPECT_EQ(pawns[i]->layer, PackItGame::kLayerStep * static_cast<int>(i + 1));
      const Pt place = PackItGame::RegionWaitingPlace(static_cast<int>(i));
      EXPECT_EQ(pawns[i]->GetX(), std::max(place.x, 20)) << i;
      EXPECT_EQ(pawns[i]->GetY(), std::max(place.y, 110)) << i;
    }
    const Pt places[] = {Pt(10, 10), Pt(10, 112), Pt(10, 215), Pt(10, 317), Pt(30, 20), Pt(30, 122)};
    for (int i = 0; i < static_cast<int>(std::size(places)); ++i)
      EXPECT_EQ(PackItGame::RegionWaitingPlace(i), places[i]) << i;
    EXPECT_EQ(PackItGame::RegionWaitingPlace(36), Pt(10, 10)) << "the places go round";
    // Each pawn dropped home by the player fills the tray and wins.
    for (PackItPiece* pawn : pawns) DropAt(game, pawn, pawn->homeColumn, pawn->homeRow);
    EXPECT_EQ(tiles.CountOpenCells(), 0);
    EXPECT_TRUE(game->IsInputLocked()) << "solved";
    script->DestroyGame();
    Frame();
  }
}

}  // namespace
