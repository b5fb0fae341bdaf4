// The racking puzzle on the shell's stage with a stepped clock, over the
// shipped layout and pictures: the default lines and their scramble, the
// arrows of a picked ball and its walk, the hint walking the shots back, the
// flat board's deal, groups, take-back and hint, and the options' bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/unbuilt/RackEmGame.h"
#include "tanglor3/unbuilt/RackEmPiece.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

class SeenRackEm : public RackEmGame {
 public:
  using RackEmGame::RackEmGame;
};

const GameFactory& RackEmTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<SeenRackEm>}}};
  return table;
}

namespace rackemgametest {

constexpr const char* kPuzzles = R"([gobals]
program=TestGame
[Puzzle1]
seed1=7
[Puzzle2]
seed1=7
balls=4
[Puzzle3]
seed1=7
flatland=1
length=4
[Puzzle4]
seed1=7
flatland=1
length=7
balls=20
[Puzzle5]
seed1=7
flatland=1
balls=4
[Puzzle6]
seed1=7
style=0
balls=36
each=10
[Puzzle7]
seed1=7
flatland=1
balls=10
length=5
[Puzzle8]
seed1=7
balls=20
length=1
[Puzzle9]
seed1=7
skewLong=1
[Puzzle10]
seed1=7
flatland=1
length=2
[Puzzle11]
seed1=7
flatland=1
length=5
)";

}  // namespace rackemgametest

class RackEmGameTest : public gamekit::GameStage {
 protected:
  RackEmGameTest() : GameStage("rackem", rackemgametest::kPuzzles, {"minigames/RackEm"}, RackEmTable()) {
    Resources::RegisterImageResourceName(u"RackEmBalls", u"images/minigames/RackEm/RackEmBalls.png,37,1,perpixel");
    Resources::RegisterImageResourceName(u"RackEmArrow", u"images/minigames/RackEm/RackEmArrow.png,3,1,perpixel");
  }
  ~RackEmGameTest() override {
    // The stage deletes the pieces that left it before their sheets go.
    script.reset();
    stage.reset();
    for (const char16_t* sheet : {u"RackEmBalls", u"RackEmArrow"}) Resources::PurgeImageResource(sheet);
  }

  SeenRackEm* Start(int puzzle) {
    logFrom = sktest::LogText().size();
    game = Play<SeenRackEm>(puzzle);
    // The first solved check gives the table its input.
    Run(200);
    return game;
  }
  // Another puzzle of the same game, as the flow would start it.
  void Restart(int puzzle) {
    script->ChoosePuzzle(puzzle);
    game->StartPlay();
    Run(100);
  }
  // A click on a piece as the stage passes it on (nothing while input is locked).
  void Click(RackEmPiece* piece) { piece->OnMouseUp(piece->GetX() + 24, piece->GetY() + 24, 1); }
  void ClickSlot(int col, int row) { Click(game->BallAt(col, row)); }
  void ClickArrow(int col, int row) { Click(game->SlotAt(col, row).arrow); }
  std::vector<RackEmPiece*> Shot() {
    std::vector<RackEmPiece*> shot;
    for (RackEmPiece* ball : game->Balls())
      if (ball->order >= 0) shot.push_back(ball);
    std::sort(shot.begin(), shot.end(), [](RackEmPiece* a, RackEmPiece* b) { return a->order < b->order; });
    return shot;
  }
  std::vector<RackEmPiece*> Group(int g) {
    std::vector<RackEmPiece*> group;
    for (RackEmPiece* ball : game->Balls())
      if (ball->order == g) group.push_back(ball);
    return group;
  }
  // Every ball is drawn on the slot that lists it.
  void ExpectCoherent() {
    for (RackEmPiece* ball : game->Balls()) {
      EXPECT_EQ(game->BallAt(ball->col, ball->row), ball);
      EXPECT_EQ(ball->GetX(), RackEmGame::SlotX(ball->col)) << ball->col << "," << ball->row;
      EXPECT_EQ(ball->GetY(), RackEmGame::SlotY(ball->row)) << ball->col << "," << ball->row;
    }
  }
  std::vector<std::string> Results() { return AttemptResults(logFrom); }

  SeenRackEm* game = nullptr;
  size_t logFrom = 0;
};

TEST_F(RackEmGameTest, DefaultsLayFifteenLinesOfThreeAndShootEachFreeBallOnce) {
  ASSERT_NE(Start(1), nullptr);
  EXPECT_EQ(game->GetShotCount(), 30);
  EXPECT_EQ(game->GetStepCounter(), 29) << "the hint starts at the last shot";
  const std::vector<RackEmPiece*> balls = game->Balls();
  ASSERT_EQ(balls.size(), 45u);
  // Each kind's ghosts lie in one straight line of three; its middle ball
  // never moved and the two others were each shot once from a ghost.
  std::map<int, std::vector<std::pair<int, int>>> ghosts;
  for (int c = 0; c < RackEmGame::kCols; ++c)
    for (int r = 0; r < RackEmGame::kRows; ++r)
      if (game->SlotAt(c, r).ghost->IsVisible()) ghosts[game->SlotAt(c, r).ghost->GetFrame()].push_back({c, r});
  ASSERT_EQ(ghosts.size(), 15u);
  std::set<int> orders;
  for (const auto& [kind, places] : ghosts) {
    ASSERT_EQ(places.size(), 3u) << kind;
    std::vector<RackEmPiece*> ofKind;
    for (RackEmPiece* ball : balls)
      if (ball->kind == kind) ofKind.push_back(ball);
    ASSERT_EQ(ofKind.size(), 3u);
    int centres = 0;
    for (RackEmPiece* ball : ofKind) {
      const std::pair<int, int> home = ball->centre ? std::make_pair(ball->col, ball->row)
                                                    : std::make_pair(ball->prevCol, ball->prevRow);
      EXPECT_NE(std::find(places.begin(), places.end(), home), places.end()) << "kind " << kind;
      EXPECT_TRUE(ball->pinned);
      if (ball->centre) {
        ++centres;
        EXPECT_EQ(ball->order, -1) << "the middle ball is never shot";
      } else {
        orders.insert(ball->order);
      }
      EXPECT_FALSE(game->TouchesKind(ball->col, ball->row, kind, ball)) << "a shot lands away from its kind";
    }
    EXPECT_EQ(centres, 1);
    // The line is straight: the middle place lies halfway between the ends.
    std::vector<std::pair<int, int>> p = places;
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p[0].first + p[2].first, 2 * p[1].first);
    EXPECT_EQ(p[0].second + p[2].second, 2 * p[1].second);
    EXPECT_LE(std::abs(p[1].first - p[0].first), 1);
    EXPECT_LE(std::abs(p[1].second - p[0].second), 1);
  }
  EXPECT_EQ(orders.size(), 30u);
  EXPECT_EQ(*orders.rbegin(), 29);
  EXPECT_FALSE(game->IsSolved());
  ExpectCoherent();
}

TEST_F(RackEmGameTest, APickedBallShowsItsArrowsAndWalksToItsKind) {
  ASSERT_NE(Start(1), nullptr);
  game->ClearBoard();
  RackEmPiece* ball = game->PutBall(7, 4, 5);
  game->PutBall(10, 7, 5);
  game->PutBall(7, 1, RackEmPiece::kBlank);
  Click(ball);
  ASSERT_EQ(game->GetSelection().size(), 1u);
  EXPECT_EQ(ball->GetState(), RackEmPiece::kHop);
  struct Ray {
    int dx, dy, shown;
    float angle;
  };
  // Each ray stops at the board's edge or the first ball.
  const Ray rays[] = {{1, 0, 7, 0.0f},     {1, -1, 4, 45.0f},  {0, -1, 2, 90.0f},  {-1, -1, 4, 135.0f},
                      {-1, 0, 7, 180.0f},  {-1, 1, 4, 225.0f}, {0, 1, 4, 270.0f},  {1, 1, 2, 315.0f}};
  int shownArrows = 0;
  for (const Ray& ray : rays)
    for (int d = 1; d <= ray.shown; ++d) {
      const RackEmPiece* arrow = game->SlotAt(7 + ray.dx * d, 4 + ray.dy * d).arrow;
      EXPECT_TRUE(const_cast<RackEmPiece*>(arrow)->IsVisible()) << ray.dx << "," << ray.dy << " at " << d;
      EXPECT_FLOAT_EQ(const_cast<RackEmPiece*>(arrow)->GetRotation(), ray.angle);
      EXPECT_EQ(arrow->direction, ray.dx + 3 * ray.dy + 4);
    }
  for (int c = 0; c < RackEmGame::kCols; ++c)
    for (int r = 0; r < RackEmGame::kRows; ++r) shownArrows += game->SlotAt(c, r).arrow->IsVisible();
  EXPECT_EQ(shownArrows, 34) << "nothing beyond the rays";
  // Only the slot beside the other 5 is a target.
  EXPECT_EQ(game->SlotAt(9, 6).arrow->GetFrame(), RackEmGame::kTargetArrow);
  EXPECT_EQ(game->SlotAt(8, 5).arrow->GetFrame(), RackEmGame::kPlainArrow) << "the picked ball itself does not count";
  EXPECT_EQ(game->SlotAt(8, 4).arrow->GetFrame(), RackEmGame::kPlainArrow);

  ClickArrow(8, 4);
  EXPECT_EQ(ball->GetState(), RackEmPiece::kHop) << "a plain arrow does nothing";
  ClickArrow(9, 6);
  EXPECT_TRUE(game->IsInputLocked());
  EXPECT_FALSE(game->SlotAt(8, 4).arrow->IsVisible()) << "the other directions' arrows go";
  // The ball hops from slot to slot, one step each 200 ms.
  Run(20);
  EXPECT_EQ(game->BallAt(8, 5), ball);
  EXPECT_EQ(game->BallAt(7, 4), nullptr);
  EXPECT_FALSE(game->SlotAt(8, 5).arrow->IsVisible());
  Run(200);
  EXPECT_EQ(game->BallAt(9, 6), ball);
  Run(300);
  EXPECT_TRUE(ball->finished);
  EXPECT_TRUE(ball->pinned);
  EXPECT_TRUE(game->GetSelection().empty());
  // Every coloured ball now touches its kind: the table is won.
  Run(600);
  EXPECT_EQ(Results(), std::vector<std::string>{"Won"});
  EXPECT_TRUE(game->IsInputLocked());
}

TEST_F(RackEmGameTest, ArrowsReachThirteenSlotsAtTheMost) {
  ASSERT_NE(Start(1), nullptr);
  game->ClearBoard();
  RackEmPiece* ball = game->PutBall(0, 4, 7);
  game->PutBall(14, 3, 7);
  Click(ball);
  EXPECT_TRUE(game->SlotAt(13, 4).arrow->IsVisible());
  EXPECT_EQ(game->SlotAt(13, 4).arrow->GetFrame(), RackEmGame::kTargetArrow);
  EXPECT_FALSE(game->SlotAt(14, 4).arrow->IsVisible()) << "the fourteenth slot is out of reach";
}

TEST_F(RackEmGameTest, TheHintWalksTheShotsBackOneByOneUntilTheTableIsWon) {
  ASSERT_NE(Start(2), nullptr);
  const std::vector<RackEmPiece*> shot = Shot();
  ASSERT_EQ(shot.size(), 8u);
  // A move of the player first: the hint lays the table out as the
  // scramble left it, the moved ball back where it was shot to.
  RackEmPiece* moved = nullptr;
  for (RackEmPiece* ball : shot) {
    Click(ball);
    for (int c = 0; c < RackEmGame::kCols && !moved; ++c)
      for (int r = 0; r < RackEmGame::kRows && !moved; ++r)
        if (game->SlotAt(c, r).arrow->IsVisible() &&
            game->SlotAt(c, r).arrow->GetFrame() == RackEmGame::kTargetArrow) {
          ClickArrow(c, r);
          moved = ball;
        }
    if (moved) break;
    Click(ball);
  }
  ASSERT_NE(moved, nullptr) << "some ball could be sent to its kind";
  Run(3500);
  const int restCol = moved->restCol;
  const int restRow = moved->restRow;
  EXPECT_FALSE(moved->col == restCol && moved->row == restRow);
  EXPECT_EQ(Results(), std::vector<std::string>{}) << "one move does not win";

  for (int step = 7; step >= 0; --step) {
    game->OnKey(SDLK_h, KMOD_NONE);
    RackEmPiece* back = shot[step];
    EXPECT_EQ(back->GetState(), RackEmPiece::kHintReturnShake) << step;
    EXPECT_EQ(game->GetStepCounter(), step - 1);
    if (step == 7) {
      EXPECT_EQ(moved->col, restCol);
      EXPECT_EQ(moved->row, restRow);
    }
    EXPECT_EQ(game->Balls().size(), 12u);
    // The shake, the walk (at most 14 steps) and the check after it.
    Run(150 * 7 + 200 * 15 + 600);
    EXPECT_EQ(back->col, back->prevCol) << step;
    EXPECT_EQ(back->row, back->prevRow) << step;
    ExpectCoherent();
  }
  EXPECT_EQ(Results(), std::vector<std::string>{"Won"});
}

TEST_F(RackEmGameTest, FlatTablesDealTheirGroupsAsThePlatesAre) {
  struct Case {
    int puzzle, rowsCode, groups;
    bool middleRowEmpty;
  };
  const Case cases[] = {{3, 2, 30, true}, {10, 4, 60, true}, {11, 1, 27, false}};
  ASSERT_NE(Start(3), nullptr);
  for (const Case& c : cases) {
    if (c.puzzle != 3) Restart(c.puzzle);
    SCOPED_TRACE(c.puzzle);
    EXPECT_EQ(game->GetRowsCode(), c.rowsCode);
    EXPECT_EQ(game->GetStepCounter(), 0);
    const std::vector<RackEmPiece*> balls = game->Balls();
    EXPECT_EQ(static_cast<int>(balls.size()), c.groups * game->GetLength());
    std::map<int, int> perKind;
    for (RackEmPiece* ball : balls) {
      EXPECT_TRUE(ball->IsColoured());
      if (c.middleRowEmpty) {
        EXPECT_NE(ball->row, 4);
      }
      ++perKind[ball->kind];
    }
    for (int g = 0; g < c.groups; ++g) {
      const std::vector<RackEmPiece*> group = Group(g);
      ASSERT_EQ(static_cast<int>(group.size()), game->GetLength()) << g;
      for (RackEmPiece* ball : group) EXPECT_EQ(ball->kind, group.front()->kind);
    }
    EXPECT_EQ(static_cast<int>(perKind.size()), game->GetKindCount());
  }
}

TEST_F(RackEmGameTest, FlatGroupsTakenInTheirDealtOrderClearTheTable) {
  ASSERT_NE(Start(3), nullptr);
  for (int g = 0; g < 30; ++g) {
    const std::vector<RackEmPiece*> group = Group(g);
    for (RackEmPiece* ball : group) ASSERT_NE(ball->freeSides, 0) << "group " << g;
    for (RackEmPiece* ball : group) Click(ball);
    EXPECT_EQ(game->GetRemovalStep(), g + 1);
    Run(30);
  }
  EXPECT_EQ(Results(), std::vector<std::string>{"Won"});
}

TEST_F(RackEmGameTest, FlatPicksTakeBackAndHint) {
  ASSERT_NE(Start(5), nullptr);
  const std::vector<RackEmPiece*> first = Group(0);
  // Picking: another kind starts again, the picked ball again clears.
  Click(first[0]);
  EXPECT_EQ(first[0]->GetState(), first[0]->freeSides == 1 ? RackEmPiece::kWobbleLeft : RackEmPiece::kWobbleRight);
  Click(first[0]);
  EXPECT_TRUE(game->GetSelection().empty());
  const std::vector<RackEmPiece*> balls = game->Balls();
  RackEmPiece* other =
      *std::find_if(balls.begin(), balls.end(), [&](RackEmPiece* ball) { return ball->kind != first[0]->kind; });
  Click(first[0]);
  Click(other);
  EXPECT_EQ(game->GetSelection(), std::vector<RackEmPiece*>{other});
  Click(other);

  // Space with nothing taken does nothing; after a group it puts it back.
  game->OnSpaceKey();
  Run(30);
  EXPECT_EQ(game->GetRemovalStep(), 0);
  for (RackEmPiece* ball : first) Click(ball);
  Run(30);
  // A ball on its way off the table lets a press through to the balls under it.
  EXPECT_FALSE(first[0]->MouseDown(first[0]->GetX() + 24, first[0]->GetY() + 24, 1));
  Run(1200);
  for (RackEmPiece* ball : first) EXPECT_TRUE(ball->finished);
  game->OnSpaceKey();
  Run(30);
  EXPECT_EQ(game->GetRemovalStep(), 0);
  for (RackEmPiece* ball : first) {
    EXPECT_FALSE(ball->finished);
    EXPECT_EQ(ball->GetX(), ball->SlotX());
  }

  // The hint shows the groups in the order they were dealt.
  game->OnKey(SDLK_h, KMOD_NONE);
  for (RackEmPiece* ball : first) EXPECT_EQ(ball->GetState(), RackEmPiece::kHintShake);
  EXPECT_EQ(game->GetStepCounter(), 1);
  Run(2500);
  game->OnKey(SDLK_h, KMOD_NONE);
  for (RackEmPiece* ball : first) {
    EXPECT_EQ(ball->GetX(), 800);
    EXPECT_TRUE(ball->finished);
  }
  for (RackEmPiece* ball : Group(1)) EXPECT_EQ(ball->GetState(), RackEmPiece::kHintShake);
}

TEST_F(RackEmGameTest, OptionsOutsideTheirModesBoundsAreClampedAndLogged) {
  ASSERT_NE(Start(4), nullptr);
  EXPECT_EQ(game->GetLength(), 5);
  EXPECT_EQ(game->GetKindCount(), 15);
  EXPECT_NE(sktest::LogText().find("length 7 becomes 5 (flat mode)", logFrom), std::string::npos);
  EXPECT_EQ(game->Balls().size(), 135u) << "a full board of groups of five";
  // Pushing mode takes more kinds; a line is two balls at least.
  Restart(8);
  EXPECT_EQ(game->GetKindCount(), 20);
  EXPECT_EQ(game->GetLength(), 2);
  EXPECT_EQ(game->GetShotCount(), 20);
}

TEST_F(RackEmGameTest, BoardsThatCannotBeBuiltEndTheirAttemptsInsteadOfHanging) {
  ASSERT_NE(Start(6), nullptr);
  EXPECT_NE(sktest::LogText().find("no board of Puzzle6 in 50 attempts", logFrom), std::string::npos);
  Restart(7);
  EXPECT_NE(sktest::LogText().find("no board of Puzzle7 in 50 attempts", logFrom), std::string::npos);
  EXPECT_FALSE(game->IsSolved()) << "the last attempt stands";
}

TEST_F(RackEmGameTest, LongShotsAreLikelierWithSkewLong) {
  ASSERT_NE(Start(1), nullptr);
  auto meanShot = [this](int puzzle) {
    script->ChoosePuzzle(puzzle);
    game->ReadOptions();
    int total = 0;
    int shots = 0;
    for (int seed = 1; seed <= 20; ++seed) {
      RuntimeRandom::Seed(seed);
      game->ClearBoard();
      if (!game->BuildBoard()) continue;
      for (RackEmPiece* ball : game->Balls())
        if (ball->order >= 0) {
          total += std::max(std::abs(ball->col - ball->prevCol), std::abs(ball->row - ball->prevRow));
          ++shots;
        }
    }
    return static_cast<double>(total) / std::max(shots, 1);
  };
  const double plain = meanShot(1);
  const double skewed = meanShot(9);
  EXPECT_GT(skewed, plain * 1.05) << plain << " vs " << skewed;
}

TEST_F(RackEmGameTest, BlanksDroppedInFillEmptySlotsAndABallSentAwayLeavesItsSlotAndTheStage) {
  ASSERT_NE(Start(1), nullptr);
  game->ClearBoard();
  RackEmPiece* from = game->PutBall(0, 0, 3);
  RackEmPiece* to = game->PutBall(14, 8, 4);
  EXPECT_EQ(game->DropBlanks(5, from), 5);
  Run(600);
  int blanks = 0;
  for (RackEmPiece* ball : game->Balls()) {
    if (ball->kind != RackEmPiece::kBlank) continue;
    ++blanks;
    EXPECT_EQ(ball->GetX(), RackEmGame::SlotX(ball->col)) << "landed on its slot";
    EXPECT_EQ(ball->GetY(), RackEmGame::SlotY(ball->row));
  }
  EXPECT_EQ(blanks, 5);
  // A full table takes no more.
  EXPECT_EQ(game->DropBlanks(RackEmGame::kCols * RackEmGame::kRows, from), RackEmGame::kCols * RackEmGame::kRows - 7);
  Run(600);

  const size_t before = game->Balls().size();
  game->SendAway(from, to);
  EXPECT_EQ(game->BallAt(0, 0), from) << "still on its slot while it flies";
  Run(600);
  // Taken off, the cast deleted it.
  EXPECT_EQ(game->BallAt(0, 0), nullptr);
  EXPECT_EQ(game->Balls().size(), before - 1);

  RackEmGame::Park(to);
  EXPECT_EQ(to->GetX(), 800);
  EXPECT_EQ(to->GetY(), 800);
  RackEmGame::SetRotation(to, 90.0f);
  EXPECT_FLOAT_EQ(to->GetRotation(), 90.0f);
}

}  // namespace
