// The ball puzzle on the shell's stage with a stepped clock: its geometry and
// options, boards generated over many seeds in every style, the fit rule on
// boards laid out by hand, a piece taken from the rack and let go, the drag
// bounds, the rack, the sudoku's conflicts and hidden digits, and the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/minigames/BallGame.h"
#include "tanglor3/minigames/BallPiece.h"
#include "tanglor3/minigames/Sudoku.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/shell/PartsKit.h"

namespace {

using BallCells = std::vector<std::pair<int, int>>;

// The game with the HUD's title in view.
class TitledBall : public BallGame {
 public:
  using BallGame::BallGame;
  using BallGame::Clocks;
  CastMemberTextImage* Title() const { return GetHud().theTitle; }
};

const GameFactory& BallTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<TitledBall>}}};
  return table;
}

// Puzzle 1 plays; the others are read by the options test.
constexpr const char* kBallCfg = R"([gobals]
program=TestGame
[SmartScreen]
whoAmI=Ball
pri=120000
maxObjects=0
[Puzzle1]
seed1=3
[Puzzle2]
colors=0
lengthVary=-2
[Puzzle3]
length=3
shortLength=4
[Puzzle4]
length=5
shortLength=0
descend=1
[Puzzle5]
style=sudoku
boardSize=0
colors=4
burnIns=2
[Puzzle6]
length=2147483647
burnIns=2147483647
lengthVary=2147483647
[Puzzle7]
length=4
shortLength=3
burnIns=50
)";

class BallGameTest : public partskit::PartsStage {
 protected:
  BallGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", BallTable()) {
    sktest::WriteText("cfg/minigames/testgame.cfg", kBallCfg);
    namespace fs = std::filesystem;
    fs::create_directories("images/minigames/Ball");
    for (const char* sheet : {"PoolBalls.png", "PoolBalls2.png"})
      fs::copy_file(sktest::Content(std::string("images/minigames/Ball/") + sheet),
                    std::string("images/minigames/Ball/") + sheet, fs::copy_options::overwrite_existing);
    Resources::RegisterImageResourceName(u"PoolBalls", u"images/minigames/Ball/PoolBalls.png,32,1,perpixel");
    Resources::RegisterImageResourceName(u"PoolBalls2", u"images/minigames/Ball/PoolBalls2.png,10,23,perpixel");
  }
  ~BallGameTest() override {
    // The stage deletes the pieces that left it before their sheets go.
    script.reset();
    stage.reset();
    for (const char16_t* sheet : {u"PoolBalls", u"PoolBalls2"}) Resources::PurgeImageResource(sheet);
  }

  BallGame* Play() {
    script->ChoosePuzzle(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(300);
    game = dynamic_cast<BallGame*>(script->GetCurrentGame());
    return game;
  }

  // A board of the style from the seed.
  void Build(const std::u16string& style, int seed) {
    game->style = style;
    if (game->IsSudoku()) game->boardSize = 2, game->colors = 9, game->burnIns = 0;
    // A frame lets the stage delete the balls of the last board.
    Frame();
    RuntimeRandom::Seed(seed);
    game->BuildBoard();
  }

  // An empty 9-cell board in the solid look: every cell waits for a ball.
  void Blank(const std::u16string& style = u"solid") {
    game->style = style;
    game->boardSize = 2;
    game->burnIns = 1;
    game->burnAll = 0;
    game->BuildBoard();
    game->ClearPieces(false);
    for (int c = 0; c < 9; ++c)
      for (int r = 0; r < 9; ++r) game->cells[c][r].state = BallCell::kEmpty;
  }
  // A piece of one colour whose balls belong on these cells (the first is its master).
  BallPiece* Craft(int colour, const BallCells& at) {
    BallPiece* master = nullptr;
    for (auto [c, r] : at) {
      BallPiece* ball = game->MakeBallPiece(c, r);
      game->cells[c][r].ball = nullptr;
      if (!master) {
        master = ball;
        master->isPieceBall = 1;
        master->SetBallFrame(colour);
        game->pieces.push_back(master);
      } else {
        master->AddBall(ball);
      }
    }
    master->SetBallPriority(6000);
    return master;
  }
  void Ghost(int col, int row, int colour) {
    game->cells[col][row].colour = colour;
    game->cells[col][row].fixed = 1;
    game->MakeGhostBall(col, row, false);
  }
  // Every ball of the piece, the master first.
  static std::vector<BallPiece*> Balls(BallPiece* piece) {
    std::vector<BallPiece*> balls{piece};
    balls.insert(balls.end(), piece->children.begin(), piece->children.end());
    return balls;
  }
  // Where the piece shows on the screen: the box of its balls at their size.
  static Rectangle Shown(BallPiece* piece) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
    for (BallPiece* ball : Balls(piece)) {
      x0 = std::min(x0, ball->GetScaledX());
      y0 = std::min(y0, ball->GetScaledY());
      x1 = std::max(x1, ball->GetScaledX() + ball->GetScaledWidth());
      y1 = std::max(y1, ball->GetScaledY() + ball->GetScaledHeight());
    }
    return Rectangle(static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1 - x0),
                     static_cast<int16_t>(y1 - y0));
  }

  BallGame* game = nullptr;
};

TEST_F(BallGameTest, BoardSizesSetTheCellsTheOriginAndTheCellUnderAPoint) {
  ASSERT_NE(Play(), nullptr);
  struct Case {
    std::u16string style;
    int boardSize, cells, originX, originY, cell;
  } cases[] = {
      {u"solid", 0, 13, 339, 87, 50},  {u"solid", 1, 11, 390, 137, 50}, {u"solid", 2, 9, 439, 187, 50},
      {u"sudoku", 0, 9, 289, 126, 51}, {u"whites", 2, 9, 439, 187, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text::Narrow(c.style) + " " + std::to_string(c.boardSize));
    game->boardSize = c.boardSize;
    Build(c.style, 1);
    EXPECT_EQ(game->boardCells, c.cells);
    EXPECT_EQ(game->originX, c.originX);
    EXPECT_EQ(game->originY, c.originY);
    EXPECT_EQ(game->cellWidth, c.cell);
    EXPECT_EQ(game->cellHeight, c.cell);
  }

  // A piece's corner within half a cell of a cell's corner lands on it.
  Build(u"solid", 1);
  struct Point {
    int x, y, answer, col, row;
  } points[] = {{439, 187, 1, 0, 0},      {439 - 25, 187 + 24, 1, 0, 0}, {439 + 24, 187, 1, 0, 0},
                {439 + 25, 187, 1, 1, 0}, {439 - 26, 187, 1000, -1, -1}, {439 + 8 * 50 + 24, 187 + 8 * 50, 1, 8, 8},
                {439 + 8 * 50 + 25, 187, 1000, -1, -1}};
  for (const Point& p : points) {
    int col = 7, row = 7;
    EXPECT_EQ(game->CellUnderPoint(p.x, p.y, col, row), p.answer) << p.x << "," << p.y;
    EXPECT_EQ(col, p.col) << p.x << "," << p.y;
    EXPECT_EQ(row, p.row) << p.x << "," << p.y;
  }
}

// The balls' largest board and its frames reach up to where the HUD shows
// the title: the title stands on the screen clear of them (and of the rack's
// pieces below it), at the HUD's height.
TEST_F(BallGameTest, TheTitleStandsClearOfTheBoardsFrames) {
  shellkit::UseShippedFonts();
  ASSERT_NE(Play(), nullptr);
  CastMemberTextImage* title = static_cast<TitledBall*>(game)->Title();
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->IsVisible());
  ASSERT_FALSE(title->GetText().empty());
  const Rectangle words = partskit::ShownText(title);
  EXPECT_TRUE(words.x >= 0 && words.x + words.w <= 1024);
  EXPECT_EQ(title->GetY(), 60) << "the HUD's height";
  game->boardSize = 0;
  Build(u"solid", 1);
  // The outermost frame lies 4 pixels around the 13-cell board.
  const int side = game->boardCells * game->cellWidth + 8;
  EXPECT_FALSE(words.Intersects(Rectangle(static_cast<int16_t>(game->originX - 4),
                                          static_cast<int16_t>(game->originY - 4), static_cast<int16_t>(side),
                                          static_cast<int16_t>(side))));
  for (BallPiece* piece : game->pieces) EXPECT_FALSE(words.Intersects(Shown(piece))) << "a piece in the rack";
}

TEST_F(BallGameTest, OptionsAreMendedWhereTheyCannotWork) {
  ASSERT_NE(Play(), nullptr);
  auto read = [this](int puzzle) {
    script->ChoosePuzzle(puzzle);
    game->ReadOptions();
  };
  const size_t logFrom = sktest::LogText().size();
  read(2);
  EXPECT_EQ(game->colors, 1) << "no colour would deal nothing forever";
  EXPECT_EQ(game->lengthVary, 0);
  const std::string log = sktest::LogText().substr(logFrom);
  EXPECT_NE(log.find("colors = 0 raised to 1"), std::string::npos);
  EXPECT_NE(log.find("lengthVary = -2 raised to 0"), std::string::npos);

  read(3);
  EXPECT_EQ(game->shortLength, 3) << "never longer than the length";
  read(4);
  EXPECT_EQ(game->shortLength, 5) << "0 is the length";
  EXPECT_EQ(game->descend, 5) << "descend climbs back to the length";
  read(5);
  EXPECT_EQ(game->boardSize, 2);
  EXPECT_EQ(game->colors, 9);
  EXPECT_EQ(game->burnIns, 0);

  // Past the board's cells: loops of two billion passes, a spread that overflows.
  const size_t hugeFrom = sktest::LogText().size();
  read(6);
  EXPECT_EQ(game->length, 169);
  EXPECT_EQ(game->lengthVary, 169);
  // A piece fits where exactly burnIns of its balls find their ghosts: never
  // more than the shortest piece holds, or no piece would fit anywhere.
  EXPECT_EQ(game->burnIns, 4);
  read(7);
  EXPECT_EQ(game->burnIns, 3);
  read(5);
  EXPECT_EQ(game->burnIns, 0) << "sudoku has no ghosts, and says nothing of its burnIns";
  const std::string huge = sktest::LogText().substr(hugeFrom);
  for (const char* line : {"[Puzzle6] length=2147483647 is out of 1..169: 169 is used",
                           "[Puzzle6] burnIns=2147483647 is more than the 4 balls of the shortest piece: 4 is used",
                           "[Puzzle6] lengthVary=2147483647 is out of -2147483648..169: 169 is used",
                           "[Puzzle7] burnIns=50 is more than the 3 balls of the shortest piece: 3 is used"})
    EXPECT_NE(huge.find(line), std::string::npos) << line << "\n" << huge;
  EXPECT_EQ(huge.find("[Puzzle5] burnIns"), std::string::npos) << huge;
}

// Over many seeds of every style: each cell that waits for a ball is the home
// of exactly one ball of one piece, and every piece fits at its home.
TEST_F(BallGameTest, GeneratedBoardsAreCoveredExactlyByPiecesThatFitAtHome) {
  ASSERT_NE(Play(), nullptr);
  struct Style {
    std::u16string style;
    int length, burnIns, burnAll, preLoad, randomLoad, symetric, cover, singles, squareCut, seeds;
  } styles[] = {
      {u"solid", 4, 1, 0, 9, 0, 0, 0, 0, 0, 100},  {u"whites", 4, 2, 1, 0, 0, 0, 0, 0, 0, 25},
      {u"random", 3, 1, 0, 0, 5, 1, 0, 0, 1, 25},  {u"sudoku", 4, 0, 0, 21, 0, 0, 1, 2, 0, 25},
      {u"sudoku", 5, 0, 0, 0, 8, 1, 0, 0, 0, 25},
  };
  for (const Style& s : styles) {
    game->length = s.length;
    game->shortLength = std::min(4, s.length);
    game->burnIns = s.burnIns;
    game->burnAll = s.burnAll;
    game->preLoad = s.preLoad;
    game->randomLoad = s.randomLoad;
    game->symetric = s.symetric;
    game->cover = s.cover;
    game->singles = s.singles;
    game->squareCut = s.squareCut;
    game->boardSize = 2;
    game->colors = 9;
    for (int seed = 1; seed <= s.seeds; ++seed) {
      SCOPED_TRACE(Text::Narrow(s.style) + " seed " + std::to_string(seed));
      Build(s.style, seed);
      std::map<std::pair<int, int>, int> homes;
      for (BallPiece* piece : game->pieces)
        for (BallPiece* ball : Balls(piece)) ++homes[{ball->homeCol, ball->homeRow}];
      int waiting = 0;
      for (int c = 0; c < game->boardCells; ++c)
        for (int r = 0; r < game->boardCells; ++r) {
          const bool waits = game->cells[c][r].state == BallCell::kEmpty;
          waiting += waits;
          const int balls = homes.count({c, r}) ? homes[{c, r}] : 0;
          ASSERT_EQ(balls, waits ? 1 : 0) << "cell " << c << "," << r;
        }
      ASSERT_GT(waiting, 0);
      for (BallPiece* piece : game->pieces)
        ASSERT_TRUE(piece->CanPlaceAt(piece->homeCol, piece->homeRow, false))
            << "piece homed at " << piece->homeCol << "," << piece->homeRow;
    }
  }
}

// In a quest (a tour of mini-games) a piece the player puts on the board
// scores its speed bonus, once: lifting it and putting it down again earns
// nothing more, nor does a drop where it does not fit. The won board adds
// the score to the quest's total.
TEST_F(BallGameTest, InAQuestEachPiecePlacedScoresOnceAndTheWinAddsTheScoreToTheTotal) {
  ASSERT_NE(Play(), nullptr);
  auto* ball = static_cast<TitledBall*>(game);
  ball->SetQuestMode(1);
  ASSERT_NE(ball->GetPlayerStats(), nullptr);
  ball->GetPlayerStats()->curScore = 500;
  Build(u"solid", 3);
  ASSERT_GE(game->pieces.size(), 2u);
  BallPiece* first = game->pieces[0];
  game->PieceDropped(first, game->CellX(first->homeCol), game->CellY(first->homeRow), true);
  const int one = ball->Clocks().scoreValue;
  EXPECT_GT(one, 0) << "the first piece placed scores";
  first->LiftFromBoard();
  game->PieceDropped(first, game->CellX(first->homeCol), game->CellY(first->homeRow), true);
  EXPECT_EQ(ball->Clocks().scoreValue, one) << "placed again, it scores nothing more";
  for (size_t k = 1; k < game->pieces.size(); ++k) {
    BallPiece* piece = game->pieces[k];
    game->PieceDropped(piece, game->CellX(piece->homeCol), game->CellY(piece->homeRow), true);
  }
  const int won = ball->Clocks().scoreValue;
  EXPECT_GT(won, one) << "every piece placed scores";
  game->PuzzleSolved();
  EXPECT_EQ(ball->GetPlayerStats()->curScore, 500 + won) << "the won board adds its score to the total";
  EXPECT_EQ(ball->Clocks().questTotal, 500 + won) << "and the HUD shows it";
}

TEST_F(BallGameTest, APieceFitsWithExactlyItsBurnInsOnGhostsOfItsColourAndNoneOnAnother) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  BallPiece* piece = Craft(3, {{0, 0}, {1, 0}});
  Ghost(0, 0, 3);
  Ghost(5, 5, 3);
  Ghost(6, 5, 3);
  Ghost(3, 2, 5);
  struct Case {
    int col, row, burnIns;
    bool fits;
  } cases[] = {
      {0, 0, 1, true},   // its own ghost
      {2, 2, 1, false},  // none
      {2, 3, 1, false},  // none under either ball
      {5, 5, 1, false},  // two where one is wanted
      {5, 5, 2, true},   // two where two are wanted
      {2, 2, 0, false},  // the child on a ghost of another colour
      {4, 5, 1, true},   // the child on a matching ghost, the master on nothing
  };
  for (const Case& c : cases) {
    game->burnIns = c.burnIns;
    EXPECT_EQ(piece->CanPlaceAt(c.col, c.row, false), c.fits) << c.col << "," << c.row << " burnIns " << c.burnIns;
  }

  // White balls may lie on any ghost only in the whites style with burnAll.
  game->burnIns = 1;
  piece->children[0]->SetBallFrame(0);
  Ghost(3, 7, 3);
  Ghost(4, 7, 6);
  EXPECT_FALSE(piece->CanPlaceAt(3, 7, false));
  game->burnAll = 1;
  EXPECT_TRUE(piece->CanPlaceAt(3, 7, false));
}

// What a piece finds under it: nothing may go on a closed cell or off the
// board; a drop finds the colour lying there (its own colour too, to be
// bumped), a look finds an open cell or one of its own colour free.
TEST_F(BallGameTest, APieceFindsItsOwnColourFreeAndClosedCellsBlocked) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  BallPiece* lying = Craft(3, {{0, 0}});
  lying->PlaceAt(0, 0);
  game->cells[1][0].value = 3;
  game->cells[2][0].value = 4;
  game->cells[3][0].closed = 1;
  const struct {
    int col, row;
    bool dropping;
    int found;
  } cases[] = {
      {0, 0, true, 3},   // its own colour lying there
      {4, 0, true, -1},  // empty
      {3, 0, true, BallGame::kBlocked},
      {-1, 0, true, BallGame::kBlocked},
      {4, 0, false, 0},                   // open
      {1, 0, false, 0},                   // its own colour
      {2, 0, false, 4},                   // another
      {0, 0, false, BallGame::kBlocked},  // covered
      {3, 0, false, BallGame::kBlocked},
  };
  for (const auto& c : cases) {
    game->dropping = c.dropping;
    EXPECT_EQ(game->CellOccupant(c.col, c.row, 3), c.found) << c.col << "," << c.row << (c.dropping ? " drop" : "");
  }
  game->dropping = false;
}

TEST_F(BallGameTest, ADropOverOneColourBumpsThatPieceAndOverTwoColoursDoesNotFit) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  BallPiece* lying = Craft(3, {{0, 0}, {1, 0}});
  BallPiece* other = Craft(4, {{2, 0}, {3, 0}});
  BallPiece* dropped = Craft(3, {{5, 5}, {6, 5}});
  Ghost(1, 0, 3);
  lying->PlaceAt(0, 0);
  other->PlaceAt(2, 0);
  ASSERT_TRUE(lying->LiesOnItsCell());

  // Over the red piece's child and the blue piece's master: two colours.
  game->PieceDropped(dropped, game->CellX(1), game->CellY(0), true);
  EXPECT_FALSE(dropped->LiesOnItsCell());

  // Over the red piece alone: it fits, and the red piece goes back to its place in the rack.
  other->LiftFromBoard();
  game->RackPieces();
  lying->PlaceAt(0, 0);
  game->PieceDropped(dropped, game->CellX(1), game->CellY(0), true);
  EXPECT_TRUE(dropped->LiesOnItsCell());
  EXPECT_EQ(dropped->boardCol, 1);
  EXPECT_EQ(lying->bumped, 1);
  game->CheckSolved();
  EXPECT_EQ(lying->bumped, 0);
  EXPECT_EQ(lying->boardCol, -1);
  EXPECT_EQ(game->cells[0][0].state, BallCell::kEmpty) << "the bumped piece's cell waits again";
  EXPECT_TRUE(lying->waiting);
  EXPECT_EQ(lying->GetX(), lying->rackX);
  EXPECT_EQ(lying->GetY(), lying->rackY);
  EXPECT_FLOAT_EQ(lying->children[0]->GetScaleX(), static_cast<float>(game->RackScale()));
}

// Two colours under a drop do not fit, white (colour 0) among them too.
TEST_F(BallGameTest, ADropOverAWhitePieceAndAnotherColourDoesNotFit) {
  ASSERT_NE(Play(), nullptr);
  for (const int otherColour : {4, 0}) {
    SCOPED_TRACE(otherColour);
    Blank();
    BallPiece* lying = Craft(3, {{0, 0}, {1, 0}});
    BallPiece* other = Craft(otherColour, {{2, 0}, {3, 0}});
    BallPiece* dropped = Craft(3, {{5, 5}, {6, 5}});
    Ghost(1, 0, 3);
    lying->PlaceAt(0, 0);
    other->PlaceAt(2, 0);
    game->PieceDropped(dropped, game->CellX(1), game->CellY(0), true);
    EXPECT_FALSE(dropped->LiesOnItsCell());
    EXPECT_EQ(other->bumped, 0);
  }
}

TEST_F(BallGameTest, OnlyTenMatchesAreKeptForTheBlinkButAllAreCounted) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  BallCells at;
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 2; ++r) at.push_back({c, r});
  BallPiece* piece = Craft(7, at);
  for (auto [c, r] : at) Ghost(c, r, 7);
  game->burnIns = 12;
  EXPECT_TRUE(piece->CanPlaceAt(0, 0, false));
  EXPECT_EQ(piece->MatchCount(), 12);
  EXPECT_EQ(piece->Matches().size(), 10u);
}

// A piece waits whole in the rack at the rack's size. The press goes to the
// ball drawn under the pointer, and the piece grows to full size round it;
// let go where it does not fit, or off the board, it is back in its place
// at once; where it fits it lies on the board at full size.
TEST_F(BallGameTest, APieceTakenFromTheRackGrowsRoundTheBallTakenAndGoesBackWhereItDoesNotFit) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  BallPiece* piece = Craft(3, {{1, 1}, {2, 1}, {1, 2}});
  BallPiece* other = Craft(4, {{5, 5}, {6, 5}});
  Ghost(1, 1, 3);
  Ghost(6, 5, 4);
  game->RackPieces();
  game->DoState(BallGame::kPlay);
  ASSERT_LT(game->RackScale(), 1.0);
  const float rack = static_cast<float>(game->RackScale());
  for (BallPiece* ball : Balls(piece)) {
    EXPECT_TRUE(ball->IsVisible());
    EXPECT_EQ(ball->GetAlpha(), 255);
    EXPECT_FLOAT_EQ(ball->GetScaleX(), rack);
  }
  const int step = static_cast<int>(game->RackScale() * game->cellWidth);
  EXPECT_EQ(piece->children[0]->GetX(), piece->GetX() + step) << "the children at the rack's spacing";
  EXPECT_EQ(piece->children[1]->GetY(), piece->GetY() + step);

  // The press lands on the ball drawn there: the other piece's child.
  BallPiece* taken = other->children[0];
  const int px = taken->GetScaledX() + taken->GetScaledWidth() / 2;
  const int py = taken->GetScaledY() + taken->GetScaledHeight() / 2;
  Cast* stageCast = game->GetGameCast();
  stageCast->MouseDown(px, py, 1);
  ASSERT_TRUE(other->IsPressed());
  EXPECT_FALSE(piece->IsPressed());
  EXPECT_FALSE(other->waiting);
  for (BallPiece* ball : Balls(other)) EXPECT_FLOAT_EQ(ball->GetScaleX(), 1.0f);
  EXPECT_EQ(taken->GetX() + taken->GetW() / 2, px) << "the ball taken stays under the pointer";
  EXPECT_EQ(taken->GetY() + taken->GetH() / 2, py);

  // Over a cell where it does not fit (no ghost of its colour), and off the board.
  for (auto [x, y] : {std::pair{game->CellX(3) + 25, game->CellY(7) + 25}, std::pair{700, 20}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    if (!other->IsPressed()) stageCast->MouseDown(px, py, 1);
    stageCast->MouseDrag(x, y);
    stageCast->MouseUp(x, y, 1);
    EXPECT_FALSE(other->LiesOnItsCell());
    EXPECT_TRUE(other->waiting) << "back in the rack at once";
    EXPECT_EQ(other->GetX(), other->rackX);
    EXPECT_EQ(other->GetY(), other->rackY);
    for (BallPiece* ball : Balls(other)) EXPECT_FLOAT_EQ(ball->GetScaleX(), rack);
  }

  // Where it fits, the piece lies on its cells at full size.
  stageCast->MouseDown(px, py, 1);
  stageCast->MouseDrag(game->CellX(6) + 25, game->CellY(5) + 25);
  stageCast->MouseUp(game->CellX(6) + 25, game->CellY(5) + 25, 1);
  EXPECT_TRUE(other->LiesOnItsCell());
  EXPECT_FALSE(other->waiting);
  EXPECT_EQ(other->boardCol, 5);
  for (BallPiece* ball : Balls(other)) EXPECT_FLOAT_EQ(ball->GetScaleX(), 1.0f);
}

TEST_F(BallGameTest, ADraggedPieceStaysOnTheScreen) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  BallPiece* piece = Craft(3, {{1, 1}, {2, 1}, {1, 2}});
  game->RackPieces();
  game->DoState(BallGame::kPlay);
  piece->OnMouseDown(piece->GetScaledX() + 5, piece->GetScaledY() + 5, 1);
  ASSERT_TRUE(piece->IsPressed());
  EXPECT_TRUE(piece->MasterMouseRestrict(5, 5));
  EXPECT_EQ(piece->GetX(), 20);
  EXPECT_EQ(piece->GetY(), 54);
  EXPECT_TRUE(piece->MasterMouseRestrict(1023, 767));
  EXPECT_EQ(piece->GetX(), 1014 - 50 - 50) << "the child to the right stays on screen";
  EXPECT_EQ(piece->GetY(), 758 - 50 - 50) << "the child below stays on screen";
  EXPECT_FALSE(piece->MasterMouseRestrict(600, 400));
}

TEST_F(BallGameTest, TheRackOrdersThePiecesByTheirFrontColour) {
  ASSERT_NE(Play(), nullptr);
  for (const std::u16string style : {u"solid", u"sudoku"}) {
    game->length = 3;
    game->shortLength = 3;
    Build(style, 11);
    std::vector<BallPiece*> racked = game->pieces;
    std::sort(racked.begin(), racked.end(),
              [](BallPiece* a, BallPiece* b) { return a->GetBallPriority() < b->GetBallPriority(); });
    for (size_t k = 0; k < racked.size(); ++k) {
      SCOPED_TRACE(Text::Narrow(style) + " slot " + std::to_string(k));
      EXPECT_EQ(racked[k]->GetBallPriority(), (static_cast<int>(k) + 60) * 100);
      if (k == 0) continue;
      EXPECT_LE(racked[k - 1]->rackKey, racked[k]->rackKey);
      // Shelf by shelf: each piece right of the one before, or on a shelf below it.
      const Rectangle before = Shown(racked[k - 1]), now = Shown(racked[k]);
      if (game->IsSudoku() && now.x > 512 && before.x < 512) continue;
      EXPECT_TRUE(now.x > before.x || now.y >= before.y + before.h) << "in the order of the colours";
    }
  }
}

// The sudoku's balls carry their digits: in the rack every ball of every
// piece shows whole, the picture drawn at its size there not covered
// anywhere by another (its opaque pixels are on the screen as drawn).
TEST_F(BallGameTest, EverySudokuBallShowsWholeInTheRack) {
  ASSERT_NE(Play(), nullptr);
  game->length = 3;
  game->shortLength = 3;
  Build(u"sudoku", 11);
  // The game's screen faded in.
  Run(2000);
  ASSERT_GT(game->pieces.size(), 3u);
  ASSERT_LT(game->RackScale(), 1.0);
  constexpr int kNear = 6;
  for (BallPiece* piece : game->pieces)
    for (BallPiece* ball : Balls(piece)) {
      SDL_Surface* drawn = ball->GetScaledSurface();
      ASSERT_NE(drawn, nullptr);
      int opaque = 0, hidden = 0;
      for (int y = 0; y < drawn->h; ++y)
        for (int x = 0; x < drawn->w; ++x) {
          const sktest::Rgba own = sktest::PixelAt(drawn, x, y);
          if (own.a < 255) continue;
          ++opaque;
          const sktest::Rgba seen = At(ball->GetScaledX() + x, ball->GetScaledY() + y);
          hidden += std::abs(own.r - seen.r) > kNear || std::abs(own.g - seen.g) > kNear ||
                    std::abs(own.b - seen.b) > kNear;
        }
      EXPECT_GT(opaque, 0);
      EXPECT_EQ(hidden, 0) << "the ball at " << ball->GetScaledX() << "," << ball->GetScaledY() << ": " << hidden
                           << " of its " << opaque << " pixels hidden";
    }
}

// Every shipped puzzle of both looks, over several seeds: each piece waits
// whole in the rack, on the screen below the HUD and off the board, apart
// from the others, at a size where a ball is still a ball to pick (and a
// sudoku ball's digit can be read). A piece's balls touch: two pieces stand
// at least half a ball apart, or two of one colour read as one.
class ShippedBallTest : public BallGameTest, public testing::WithParamInterface<const char*> {};

TEST_P(ShippedBallTest, EveryPuzzlesPiecesWaitWholeAndApartBesideTheBoard) {
  const std::string shipped = sktest::ReadText(sktest::Content(std::string("cfg/minigames/") + GetParam() + ".cfg"));
  // The puzzles alone: the look of [globals] only chooses the pictures.
  const size_t from = shipped.find("[Puzzle1]"), to = shipped.find("[SmartScreen]");
  sktest::WriteText("cfg/minigames/testgame.cfg",
                    "[gobals]\nprogram=TestGame\n[SmartScreen]\nwhoAmI=Ball\npri=120000\nmaxObjects=0\n" +
                        shipped.substr(from, to - from));
  ASSERT_NE(Play(), nullptr);
  for (int puzzle = 1; puzzle <= 25; ++puzzle) {
    script->ChoosePuzzle(puzzle);
    game->ReadOptions();
    for (int seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " seed " + std::to_string(seed));
      Frame();
      RuntimeRandom::Seed(seed);
      game->BuildBoard();
      ASSERT_FALSE(game->pieces.empty());
      EXPECT_GE(game->rackPercent, game->IsSudoku() ? 55 : 30);
      const int side = game->boardCells * game->cellWidth;
      const Rectangle board(static_cast<int16_t>(game->originX - 5), static_cast<int16_t>(game->originY - 5),
                            static_cast<int16_t>(side + 10), static_cast<int16_t>(side + 10));
      std::vector<Rectangle> shown;
      for (BallPiece* piece : game->pieces) {
        EXPECT_TRUE(piece->waiting);
        const Rectangle r = Shown(piece);
        EXPECT_TRUE(r.x >= 0 && r.y >= 54 && r.x + r.w <= 1024 && r.y + r.h <= 768)
            << "on the screen below the HUD: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        EXPECT_FALSE(r.Intersects(board)) << "off the board: " << r.x << "," << r.y;
        for (const Rectangle& before : shown) EXPECT_FALSE(r.Intersects(before)) << "apart: " << r.x << "," << r.y;
        shown.push_back(r);
      }
      int nearest = 1 << 20, ball = 0;
      for (BallPiece* a : game->pieces)
        for (BallPiece* b : game->pieces)
          if (a < b)
            for (BallPiece* p : Balls(a))
              for (BallPiece* q : Balls(b)) {
                const int gapX = std::max(q->GetScaledX() - p->GetScaledX() - p->GetScaledWidth(),
                                          p->GetScaledX() - q->GetScaledX() - q->GetScaledWidth());
                const int gapY = std::max(q->GetScaledY() - p->GetScaledY() - p->GetScaledHeight(),
                                          p->GetScaledY() - q->GetScaledY() - q->GetScaledHeight());
                nearest = std::min(nearest, std::max(gapX, gapY));
                ball = p->GetScaledWidth();
              }
      EXPECT_GE(nearest * 2, ball) << "the nearest balls of two pieces " << nearest << " apart, a ball " << ball;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BallAndSudoku, ShippedBallTest, testing::Values("ball", "sudoku"));

TEST_F(BallGameTest, ADigitTwiceInALineIsAConflict) {
  ASSERT_NE(Play(), nullptr);
  Blank(u"sudoku");
  BallPiece* first = Craft(4, {{0, 0}});
  BallPiece* second = Craft(4, {{8, 8}});
  first->PlaceAt(0, 0);
  struct Case {
    int col, row;
    bool clear;
  } cases[] = {{5, 0, false}, {0, 7, false}, {2, 2, false}, {4, 4, true}, {3, 1, true}};
  for (const Case& c : cases) {
    second->PlaceAt(c.col, c.row);
    EXPECT_EQ(game->FindSudokuConflicts(), c.clear) << c.col << "," << c.row;
    second->LiftFromBoard();
  }
}

TEST_F(BallGameTest, HiddenDigitsTakeAnyBallAndShowOnceTheBoardIsFullThenItIsJudged) {
  ASSERT_NE(Play(), nullptr);
  game->preLoad = 9;
  game->cover = 1;
  game->singles = 1;
  game->length = 4;
  Build(u"sudoku", 5);
  std::vector<BallPiece*> hidden;
  for (int c = 3; c <= 5; ++c)
    for (int r = 3; r <= 5; ++r) {
      ASSERT_EQ(game->cells[c][r].single, 1);
      hidden.push_back(game->cells[c][r].ghost);
      EXPECT_EQ(hidden.back()->GetRow(), 21) << "hidden: the ghost keeps its digit to itself";
    }
  game->DoState(BallGame::kPlay);
  for (BallPiece* piece : game->pieces) {
    ASSERT_TRUE(piece->CanPlaceAt(piece->homeCol, piece->homeRow, false));
    piece->PlaceAt(piece->homeCol, piece->homeRow);
  }
  game->CheckSolved();
  EXPECT_EQ(game->singles, 0);
  EXPECT_FALSE(game->solvedShown) << "judged only after the digits have shown";
  for (BallPiece* ghost : hidden) EXPECT_EQ(ghost->GetRow(), 22);
  Run(400);
  EXPECT_FALSE(game->solvedShown);
  Run(200);
  EXPECT_TRUE(game->solvedShown);
}

TEST_F(BallGameTest, AHintRacksEveryPieceAndPlacesOneAtHomeWithoutItsCoin) {
  ASSERT_NE(Play(), nullptr);
  game->length = 4;
  game->shortLength = 4;
  Build(u"solid", 9);
  BallPiece* placed = game->pieces.front();
  placed->PlaceAt(placed->homeCol, placed->homeRow);
  // The rack is not laid again: each piece goes back to the place it had.
  std::map<BallPiece*, std::pair<int, int>> places;
  for (BallPiece* piece : game->pieces) places[piece] = {piece->rackX, piece->rackY};
  const int percent = game->rackPercent;
  game->ShowHint(0);
  EXPECT_EQ(game->rackPercent, percent);
  std::vector<BallPiece*> hinted;
  for (BallPiece* piece : game->pieces) {
    if (piece->hinted) {
      hinted.push_back(piece);
      continue;
    }
    EXPECT_FALSE(piece->LiesOnItsCell()) << "every other piece back in the rack";
    EXPECT_EQ(std::make_pair(piece->GetX(), piece->GetY()), places[piece]) << "at its own place there";
    EXPECT_EQ(piece->coinDue, placed == piece ? 0 : 1) << "a piece on the board loses its coin";
  }
  ASSERT_EQ(hinted.size(), 1u);
  for (BallPiece* ball : Balls(hinted[0])) {
    EXPECT_TRUE(ball->LiesOnItsCell());
    EXPECT_EQ(ball->boardCol, ball->homeCol);
    EXPECT_EQ(ball->coinDue, 0);
    EXPECT_EQ(game->cells[ball->homeCol][ball->homeRow].closed, 1);
  }
}

TEST_F(BallGameTest, PiecesOfTwoColoursSideBySideMergeKeepingTheirPlaces) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  BallPiece* a = Craft(1, {{0, 0}, {1, 0}});
  BallPiece* b = Craft(2, {{2, 0}, {2, 1}});
  BallPiece* same = Craft(1, {{1, 1}, {1, 2}});
  BallPiece* far = Craft(3, {{6, 6}, {7, 6}});
  EXPECT_FALSE(game->MergePieces(a, far)) << "not side by side";
  EXPECT_FALSE(game->MergePieces(a, same)) << "one colour";
  EXPECT_FALSE(game->MergePieces(a, a));
  ASSERT_TRUE(game->MergePieces(a, b));
  EXPECT_EQ(std::count(game->pieces.begin(), game->pieces.end(), b), 0);
  ASSERT_EQ(a->children.size(), 3u);
  EXPECT_EQ(b->parent, a);
  EXPECT_TRUE(b->children.empty());
  for (BallPiece* ball : Balls(a)) EXPECT_EQ(ball->colour, 1);
  a->Move(400, 300, true);
  const int step = static_cast<int>(a->ShownScale() * game->cellWidth);
  EXPECT_EQ(b->GetX(), 400 + 2 * step);
  EXPECT_EQ(b->GetY(), 300);
}

TEST_F(BallGameTest, TheCellDumpsWriteALineOfLettersPerColumnAndALinePerCell) {
  ASSERT_NE(Play(), nullptr);
  Blank();
  game->cells[0][1].value = 3;
  game->cells[0][2].state = BallCell::kCovered;
  const size_t from = sktest::LogText().size();
  game->DumpCellStates();
  game->DumpCellValues();
  game->DumpCellsInPuzzle();
  const std::string log = sktest::LogText().substr(from);
  EXPECT_NE(log.find("CCBCCCCCC"), std::string::npos) << log.substr(0, 400);
  EXPECT_NE(log.find("XDXXXXXXX"), std::string::npos);
  size_t lines = 0;
  for (size_t at = log.find("In Puzzle "); at != std::string::npos; at = log.find("In Puzzle ", at + 1)) ++lines;
  EXPECT_EQ(lines, 81u);
  EXPECT_NE(log.find("In Puzzle 0, 2, 1"), std::string::npos);
}

TEST_F(BallGameTest, ARandomPieceIsOneOfThePiecesOrNoneWithoutThem) {
  ASSERT_NE(Play(), nullptr);
  Build(u"solid", 3);
  ASSERT_FALSE(game->pieces.empty());
  RuntimeRandom::Seed(5);
  const size_t k = static_cast<size_t>(RuntimeRandom::Next()) % game->pieces.size();
  RuntimeRandom::Seed(5);
  EXPECT_EQ(game->RandomPiece(), game->pieces[k]);
  game->pieces.clear();
  EXPECT_EQ(game->RandomPiece(), nullptr);
}

}  // namespace
