// The sliding tiles on the shell's stage with a stepped clock, over the
// shipped layout and pictures: the style table, numbered cells wrapping,
// the click rules as a table, a scrambled board with no tile home, and a
// board solved by play spinning its numbers and leaving for the next puzzle.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "stagekit2/core/Resources.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/FifteenGame.h"
#include "tests/shell/PartsKit.h"
#include "tests/unbuilt/UnbuiltKit.h"

namespace {

using Board = std::array<int, FifteenGame::kCells>;

constexpr Board kHome = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// kHome with the tiles of the cells given put in the cells given: {cell, tile}.
Board With(std::initializer_list<std::pair<int, int>> placed) {
  Board board = kHome;
  for (auto [cell, tile] : placed) board[cell - 1] = tile;
  return board;
}

class SeenFifteen : public FifteenGame {
 public:
  explicit SeenFifteen(MyScript* script) : FifteenGame(script) {}
  void DoState(int state) override {
    states.push_back(state);
    FifteenGame::DoState(state);
  }
  void Unlock() { inputLocked = false; }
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
  static Board Turns(SeenFifteen* game) {
    Board turns{};
    for (int n = 1; n <= FifteenGame::kCells; ++n) turns[n - 1] = game->TileIn(n)->GetTurns();
    return turns;
  }
  size_t logFrom = 0;
};

}  // namespace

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
    Board board;
    Board turns;
  };
  const Board none{};
  Board ring = kHome;  // the outer ring one cell counter-clockwise
  const std::pair<int, int> ringMoves[] = {{1, 2},   {2, 3},   {3, 4},   {4, 8},  {8, 12}, {12, 16},
                                           {16, 15}, {15, 14}, {14, 13}, {13, 9}, {9, 5},  {5, 1}};
  for (auto [cell, tile] : ringMoves) ring[cell - 1] = tile;
  Board back{};  // style 16's blank: every tile one cell back
  for (int n = 1; n <= 16; ++n) back[n - 1] = n % 16 + 1;
  const Case cases[] = {
      {7, {14}, With({{14, 2}, {2, 14}}), none},  // an even cell with the one four on: 18 wraps to 2
      {7, {5}, With({{5, 6}, {6, 5}}), none},
      {8, {6}, With({{6, 10}, {10, 6}}), none},
      {1, {13}, With({{13, 16}, {14, 13}, {15, 14}, {16, 15}}), none},
      {1, {4}, With({{4, 16}, {8, 4}, {12, 8}, {16, 12}}), none},
      {1, {6}, kHome, none},   // outside the blank's row and column
      {1, {16}, kHome, none},  // the blank itself
      {2, {1}, With({{1, 5}, {2, 1}, {6, 2}, {5, 6}}), none},
      {3, {6}, With({{6, 1}, {1, 6}, {7, 4}, {4, 7}, {10, 13}, {13, 10}, {11, 16}, {16, 11}}), none},
      {3, {1}, ring, none},
      {4, {10}, With({{10, 13}, {13, 10}}), none},
      {5, {15}, With({{15, 12}, {12, 15}}), none},
      {9, {6}, With({{2, 6}, {6, 10}, {10, 14}, {14, 2}}), none},
      {9, {5}, With({{5, 6}, {6, 7}, {7, 8}, {8, 5}}), none},
      {10, {3, 9}, With({{3, 9}, {9, 3}}), none},
      {11, {3}, With({{3, 16}, {16, 3}}), none},
      {12, {1, 2, 3}, With({{1, 2}, {2, 3}, {3, 1}}), none},
      {13, {6}, With({{5, 7}, {7, 5}}), none},
      {14, {6}, With({{3, 9}, {9, 3}}), none},
      {15, {1, 1}, With({{1, 5}, {5, 6}, {6, 1}}), none},
      {16, {3}, With({{3, 6}, {6, 3}}), none},
      {16, {16}, back, none},
      {22, {4}, With({{1, 4}, {2, 1}, {3, 2}, {4, 3}}), none},
      {30, {6}, kHome, With({{5, 1}, {2, 1}, {7, 1}, {10, 1}, {1, 0}, {3, 0}, {4, 0}, {6, 0}, {8, 0}, {9, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}})},
      {25, {3}, kHome, With({{3, 1}, {7, 1}, {11, 1}, {15, 1}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {8, 0}, {9, 0}, {10, 0}, {12, 0}, {13, 0}, {14, 0}, {16, 0}})},
      // Row 1 turns column 0 twice; the next click in row 1 does nothing.
      {29, {5, 6}, kHome, With({{1, 2}, {5, 2}, {9, 2}, {13, 2}, {2, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0}, {8, 0}, {10, 0}, {11, 0}, {12, 0}, {14, 0}, {15, 0}, {16, 0}})},
  };
  SeenFifteen* game = Play(1);
  ASSERT_NE(game, nullptr);
  for (const Case& c : cases) {
    game->UseStyle(c.style);
    game->Lay(kHome);
    for (int click : c.clicks) {
      game->Unlock();
      game->ButtonClicked(click, 1);
    }
    EXPECT_EQ(game->Board(), c.board) << "style " << c.style << ", first click " << c.clicks.front();
    EXPECT_EQ(Turns(game), c.turns) << "style " << c.style;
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
  game->Unlock();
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
  game->Lay(kHome);
  Run(600);
  game->Unlock();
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
