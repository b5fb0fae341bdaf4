// The sliding tiles on the shell's stage with a stepped clock, over the
// shipped layout and pictures: the style table, numbered cells wrapping,
// the click rules and their turn steps as a table, the drawn exchanges,
// style 19's press, each style's kinds of tiles, a scrambled board with no
// tile home, and a board solved by play spinning its numbers and leaving
// for the next puzzle.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/FifteenGame.h"
#include "tests/shell/PartsKit.h"
#include "tests/unbuilt/UnbuiltKit.h"

namespace {

// One number per cell: its tile, or how far its tile is turned.
using PerCell = std::array<int, FifteenGame::kCells>;

namespace fifteengametest {
constexpr PerCell kHome = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
}  // namespace fifteengametest

// kHome with the tiles of the cells given put in the cells given: {cell, tile}.
PerCell With(std::initializer_list<std::pair<int, int>> placed) {
  PerCell board = fifteengametest::kHome;
  for (auto [cell, tile] : placed) board[cell - 1] = tile;
  return board;
}

// Turns of the tiles by cell: the cells given turned as given, the others upright.
PerCell Turned(std::initializer_list<std::pair<int, int>> turned) {
  PerCell turns{};
  for (auto [cell, steps] : turned) turns[cell - 1] = steps;
  return turns;
}

class SeenFifteen : public FifteenGame {
 public:
  explicit SeenFifteen(MyScript* script) : FifteenGame(script) {}
  void DoState(int state) override {
    states.push_back(state);
    FifteenGame::DoState(state);
  }
  std::vector<int> states;
};

const GameFactory& FifteenTable() {
  static const GameFactory table{{{u"FifteenGame", &GameFactory::MakeGame<SeenFifteen>}}};
  return table;
}

// The game's numbers are let go after the stage and its game have ended.
struct PurgeFifteenNumbers {
  ~PurgeFifteenNumbers() { Resources::PurgeImageResource(u"FifteenNumbers"); }
};

class FifteenGameTest : public PurgeFifteenNumbers, public partskit::PartsStage {
 protected:
  FifteenGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", FifteenTable()) {
    namespace fs = std::filesystem;
    std::string puzzles = sktest::ReadText(sktest::Content("cfg/minigames/fifteen.cfg"));
    const std::string seed = "seed1=11\n";
    for (size_t at = puzzles.find("help1=0"); at != std::string::npos; at = puzzles.find("help1=0", at + seed.size() + 1))
      puzzles.insert(at, seed);
    sktest::WriteText("cfg/minigames/testgame.cfg", puzzles);
    const std::string images = sktest::ReadText(sktest::Content("cfg/images.cfg"));
    sktest::WriteText("cfg/images.cfg", sktest::ReadText("cfg/images.cfg") + "\n" + images.substr(images.find("[Fifteen]")));
    fs::create_directories("images/minigames/Fifteen");
    fs::create_directories("images/minigames/Clock");
    for (const char* name : {"disc.png", "FifteenNumbers.png", "board.png"})
      fs::copy_file(sktest::Content(std::string("images/minigames/Fifteen/") + name),
                    std::string("images/minigames/Fifteen/") + name, fs::copy_options::overwrite_existing);
    fs::copy_file(sktest::Content("images/minigames/Clock/backdrop.jpg"), "images/minigames/Clock/backdrop.jpg",
                  fs::copy_options::overwrite_existing);
  }

  SeenFifteen* Play(int puzzle) {
    logFrom = sktest::LogText().size();
    script->ChoosePuzzle(puzzle);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(1000);
    return dynamic_cast<SeenFifteen*>(script->GetCurrentGame());
  }
  static PerCell Turns(SeenFifteen* game) {
    PerCell turns{};
    for (int n = 1; n <= FifteenGame::kCells; ++n) turns[n - 1] = game->TileIn(n)->GetTurns();
    return turns;
  }
  size_t logFrom = 0;
};

TEST(FifteenStyles, ThePuzzleNumberPicksTheStyleAndCellNumbersWrap) {
  const std::pair<int, int> styles[] = {{1, 10}, {4, 30}, {5, 1}, {16, 7}, {33, 16}, {0, 10}, {34, 10}};
  for (auto [puzzle, style] : styles) EXPECT_EQ(FifteenGame::StyleFor(puzzle), style) << puzzle;
  const std::pair<int, int> cells[] = {{0, 16}, {17, 1}, {18, 2}, {-1, 15}, {16, 16}, {33, 1}};
  for (auto [n, cell] : cells) EXPECT_EQ(FifteenGame::WrapCell(n), cell) << n;
}

TEST_F(FifteenGameTest, AClickAppliesItsStylesRule) {
  struct Case {
    int style;
    std::vector<int> clicks;  // tiles
    PerCell board;
    PerCell turns;
    // The steps a tile's number turns round in from then on.
    int turnSteps;
  };
  const PerCell none{};
  PerCell ring = fifteengametest::kHome;  // the outer ring one cell counter-clockwise
  const std::pair<int, int> ringMoves[] = {{1, 2},   {2, 3},   {3, 4},   {4, 8},  {8, 12}, {12, 16},
                                           {16, 15}, {15, 14}, {14, 13}, {13, 9}, {9, 5},  {5, 1}};
  for (auto [cell, tile] : ringMoves) ring[cell - 1] = tile;
  PerCell back{};  // style 16's blank: every tile one cell back
  for (int n = 1; n <= 16; ++n) back[n - 1] = n % 16 + 1;
  const Case cases[] = {
      {7, {14}, With({{14, 2}, {2, 14}}), none, 4},  // an even cell with the one four on: 18 wraps to 2
      {7, {5}, With({{5, 6}, {6, 5}}), none, 4},
      {8, {6}, With({{6, 10}, {10, 6}}), none, 4},
      {1, {13}, With({{13, 16}, {14, 13}, {15, 14}, {16, 15}}), none, 4},
      {1, {4}, With({{4, 16}, {8, 4}, {12, 8}, {16, 12}}), none, 4},
      {1, {6}, fifteengametest::kHome, none, 4},   // outside the blank's row and column
      {1, {16}, fifteengametest::kHome, none, 4},  // the blank itself
      {2, {1}, With({{1, 5}, {2, 1}, {6, 2}, {5, 6}}), none, 4},
      {3, {6}, With({{6, 1}, {1, 6}, {7, 4}, {4, 7}, {10, 13}, {13, 10}, {11, 16}, {16, 11}}), none, 4},
      {3, {1}, ring, none, 4},
      {4, {10}, With({{10, 13}, {13, 10}}), none, 4},
      {5, {15}, With({{15, 12}, {12, 15}}), none, 4},
      {9, {6}, With({{2, 6}, {6, 10}, {10, 14}, {14, 2}}), none, 4},
      {9, {5}, With({{5, 6}, {6, 7}, {7, 8}, {8, 5}}), none, 4},
      {10, {3, 9}, With({{3, 9}, {9, 3}}), none, 4},
      {11, {3}, With({{3, 16}, {16, 3}}), none, 4},
      {12, {1, 2, 3}, With({{1, 2}, {2, 3}, {3, 1}}), none, 4},
      {13, {6}, With({{5, 7}, {7, 5}}), none, 4},
      {14, {6}, With({{3, 9}, {9, 3}}), none, 4},
      {15, {1, 1}, With({{1, 5}, {5, 6}, {6, 1}}), none, 4},
      {16, {3}, With({{3, 6}, {6, 3}}), none, 4},
      {16, {16}, back, none, 4},
      {22, {4}, With({{1, 4}, {2, 1}, {3, 2}, {4, 3}}), none, 5},
      {30, {6}, fifteengametest::kHome, Turned({{5, 1}, {2, 1}, {7, 1}, {10, 1}}), 4},
      {25, {3}, fifteengametest::kHome, Turned({{3, 1}, {7, 1}, {11, 1}, {15, 1}}), 5},
      // Row 1 turns column 0 twice; the next click in row 1 does nothing.
      {29, {5, 6}, fifteengametest::kHome, Turned({{1, 2}, {5, 2}, {9, 2}, {13, 2}}), 5},
      {23, {4}, With({{1, 4}, {2, 1}, {3, 2}, {4, 3}}), Turned({{1, 1}, {2, 1}, {3, 1}, {4, 1}}), 5},
      // Three turns in steps of three: upright again.
      {23, {2, 1, 2}, With({{1, 2}, {2, 1}}), none, 5},
      // Column 2, then column 0 with column 2 again; a click in column 0 once more does nothing.
      {26,
       {3, 1, 5},
       fifteengametest::kHome,
       Turned({{3, 2}, {7, 2}, {11, 2}, {15, 2}, {1, 1}, {5, 1}, {9, 1}, {13, 1}}),
       5},
      {31, {1}, fifteengametest::kHome, Turned({{2, 3}, {5, 2}}), 4},
      // The left neighbour turns once only, however many follow it.
      {31, {4}, fifteengametest::kHome, Turned({{3, 1}, {8, 2}}), 4},
      // Cell 2 turns four times: upright again.
      {31, {6}, fifteengametest::kHome, Turned({{5, 1}, {7, 3}, {10, 2}}), 4},
  };
  SeenFifteen* game = Play(1);
  ASSERT_NE(game, nullptr);
  for (const Case& c : cases) {
    game->NewPuzzle();  // turns in four steps
    game->UseStyle(c.style);
    game->Lay(fifteengametest::kHome);
    for (int click : c.clicks) {
      game->SetInputLocked(false);
      game->ButtonClicked(click, 1);
    }
    EXPECT_EQ(game->Board(), c.board) << "style " << c.style << ", first click " << c.clicks.front();
    EXPECT_EQ(Turns(game), c.turns) << "style " << c.style;
    EXPECT_EQ(game->GetTurnSteps(), c.turnSteps) << "style " << c.style;
  }
}

// The styles that draw the cell a click exchanges with: only ever a cell the
// rule allows, and in time each of them (cell 1 has none before it).
TEST_F(FifteenGameTest, TheDrawingStylesExchangeOnlyWithTheCellsTheirRuleAllows) {
  const struct {
    int style, cell;
    std::set<int> allowed;
  } cases[] = {
      {6, 1, {}},
      {6, 2, {1}},
      {6, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {32, 3, {1, 2}},  // up to cell 3 as style 6
      {32, 4, {1, 2, 3}},
      {32, 16, {13, 14, 15}},
  };
  SeenFifteen* game = Play(1);
  ASSERT_NE(game, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + ", cell " + std::to_string(c.cell));
    game->UseStyle(c.style);
    std::set<int> seen;
    for (int seed = 1; seed <= 100; ++seed) {
      RuntimeRandom::Seed(seed);
      game->Lay(fifteengametest::kHome);
      game->SetInputLocked(false);
      game->ButtonClicked(c.cell, 1);
      std::set<int> moved;
      for (int n = 1; n <= FifteenGame::kCells; ++n)
        if (game->NumberIn(n) != n) moved.insert(n);
      if (c.allowed.empty()) {
        EXPECT_TRUE(moved.empty());
        continue;
      }
      ASSERT_EQ(moved.size(), 2u) << "seed " << seed;
      ASSERT_EQ(moved.count(c.cell), 1u) << "seed " << seed;
      moved.erase(c.cell);
      EXPECT_EQ(c.allowed.count(*moved.begin()), 1u) << "cell " << *moved.begin() << ", seed " << seed;
      seen.insert(*moved.begin());
    }
    if (!c.allowed.empty()) {
      EXPECT_EQ(seen, c.allowed);
    }
  }
}

// Style 19 as a player clicks: within the upper three rows and columns the
// tile goes right when the press sat nearer its top edge than its left (on
// the diagonal too), down otherwise; the last row and column take no click.
TEST_F(FifteenGameTest, StyleNineteenGoesRightOrDownAsThePressSat) {
  SeenFifteen* game = Play(22);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetStyle(), 19);
  const struct {
    int cell, dx, dy;
    PerCell board;
  } cases[] = {
      {6, 90, 20, With({{6, 7}, {7, 6}})}, {6, 20, 90, With({{6, 10}, {10, 6}})},
      {6, 50, 50, With({{6, 7}, {7, 6}})}, {11, 30, 31, With({{11, 15}, {15, 11}})},
      {8, 90, 20, fifteengametest::kHome}, {14, 20, 90, fifteengametest::kHome},
  };
  for (const auto& c : cases) {
    game->Lay(fifteengametest::kHome);
    Run(600);
    game->SetInputLocked(false);
    FifteenPiece* tile = game->TileIn(c.cell);
    Click(tile->GetX() + c.dx, tile->GetY() + c.dy);
    EXPECT_EQ(game->Board(), c.board) << "cell " << c.cell << " pressed at " << c.dx << ", " << c.dy;
  }
}

// The frame of each kind of tile, by style, for every cell: on a board whose
// first two tiles are exchanged, so that styles by cell and by tile differ.
TEST_F(FifteenGameTest, EachStyleShowsItsKindsOfTiles) {
  const struct {
    std::vector<int> styles;
    const char* frames;  // cells 1-16, a row of four at a time
  } cases[] = {
      {{1}, "0004 0004 0004 4440"},  // the blank in cell 16: its row and column
      {{2}, "0003 0003 0003 3333"},
      {{3, 4}, "3333 3003 3003 3333"},
      {{5}, "0004 0004 0004 3334"},
      {{6, 22, 23, 32}, "4000 0000 0000 0000"},
      {{7}, "0303 0303 0303 0303"},
      {{8, 9, 13, 14}, "3003 0303 0303 0303"},
      {{10, 11, 12, 15}, "0000 0000 0000 0000"},
      {{16}, "0000 0000 0000 0005"},
      {{19}, "0004 0004 0004 4444"},
      {{25, 26, 29}, "0423 0423 0423 0423"},
      {{30, 31}, "2332 3003 3003 2332"},
  };
  SeenFifteen* game = Play(1);
  ASSERT_NE(game, nullptr);
  const PerCell board = With({{1, 2}, {2, 1}});
  for (const auto& c : cases)
    for (int style : c.styles) {
      game->UseStyle(style);
      game->Lay(board);
      game->SetInputLocked(false);
      game->ButtonClicked(3, 1);  // the click finds the blank; its rule is undone by the board laid again
      game->Lay(board);
      std::string frames;
      for (int n = 1; n <= FifteenGame::kCells; ++n) {
        frames += static_cast<char>('0' + game->KindFrame((n - 1) / 4, (n - 1) % 4, game->TileIn(n)));
        if (n % 4 == 0 && n < FifteenGame::kCells) frames += ' ';
      }
      EXPECT_EQ(frames, c.frames) << "style " << style;
    }
}

// Styles that move tiles; those that only turn numbers never move the blank,
// which stays home until the extra clicks run out.
TEST_F(FifteenGameTest, ANewBoardHasNoTileHome) {
  SeenFifteen* game = Play(16);
  ASSERT_NE(game, nullptr);
  for (int puzzle : {16, 3, 21}) {
    script->ChoosePuzzle(puzzle);
    game->StartPlay();
    EXPECT_EQ(game->GetStyle(), FifteenGame::StyleFor(puzzle));
    EXPECT_EQ(game->TilesHome(), 0) << "puzzle " << puzzle;
  }
}

TEST_F(FifteenGameTest, ASolvedBoardSpinsItsNumbersAndLeavesForTheNextPuzzle) {
  SeenFifteen* game = Play(16);  // style 7
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStyle(), 7);
  game->Lay(With({{1, 2}, {2, 1}}));
  game->SetInputLocked(false);
  game->ButtonClicked(2, 1);
  Run(600);
  EXPECT_EQ(game->TilesHome(), 16);
  EXPECT_TRUE(game->IsInputLocked());
  EXPECT_EQ(game->TileIn(1)->GetFrame(), FifteenPiece::kHomeFrame);
  Run(3600);
  EXPECT_NE(std::find(game->states.begin(), game->states.end(), FifteenGame::kSpin), game->states.end());
  EXPECT_EQ(script->GetFlow().currentPuzzle, 17);
  EXPECT_EQ(sktest::LogText().find(" Won", logFrom), std::string::npos) << "a board won by play records no win";
}

TEST_F(FifteenGameTest, NoLoosePieceIsPickedAndNoDrawIsSpentOnIt) {
  SeenFifteen* game = Play(16);
  ASSERT_NE(game, nullptr);
  unbuiltkit::ExpectNoRandomPieceAndNoDraw(game);
}

TEST_F(FifteenGameTest, AQuickClickWhileOtherTilesStillSlideCounts) {
  SeenFifteen* game = Play(5);  // style 1
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetStyle(), 1);
  game->Lay(fifteengametest::kHome);
  Run(600);
  game->SetInputLocked(false);
  // As the player clicks: press and release on the tile's middle.
  auto click = [this, game](int cell) {
    FifteenPiece* tile = game->TileIn(cell);
    Click(tile->GetX() + tile->GetW() / 2, tile->GetY() + tile->GetH() / 2);
  };
  click(13);  // the bottom row slides right: the blank to cell 13
  ASSERT_EQ(game->Board(), With({{13, 16}, {14, 13}, {15, 14}, {16, 15}}));
  Run(100);  // the row still slides
  click(1);  // the first column slides down: the blank to cell 1
  EXPECT_EQ(game->Board(), With({{1, 16}, {5, 1}, {9, 5}, {13, 9}, {14, 13}, {15, 14}, {16, 15}}));
}

}  // namespace
