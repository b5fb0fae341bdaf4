// The racking puzzle won as a player wins it, in the test program. Pushing
// mode: the scramble's shots are kept from view, so they are read from the
// game, and each ball is walked back along its shot (the last shot first):
// a click on the ball, then on its arrow at the slot it came from. Flat
// mode: the kinds of the balls are read from the screen (each ball against
// the frames of the game's sheet), the plates' solver finds an order of
// groups that clears the table, and each ball is clicked once.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tanglor3/shell/MyScript.h"
#include "tanglor3/unbuilt/RackEmGame.h"
#include "tanglor3/unbuilt/RackEmPiece.h"
#include "tests/minigames/PlatesSolver.h"
#include "tests/play/PlayKit.h"

namespace {

constexpr int kGame = 205;
constexpr const char* kCaption = "RackEmGame";
constexpr const char* kName = "RackEm Game";
constexpr int kBall = 48;

int CentreX(int col) { return RackEmGame::SlotX(col) + kBall / 2; }
int CentreY(int row) { return RackEmGame::SlotY(row) + kBall / 2; }

struct Shot {
  int order, col, row, prevCol, prevRow;
};

// The scramble's shots, the last first.
std::vector<Shot> Shots(const RackEmGame& game) {
  std::vector<Shot> shots;
  for (const RackEmPiece* ball : game.Balls())
    if (ball->order >= 0) shots.push_back({ball->order, ball->col, ball->row, ball->prevCol, ball->prevRow});
  std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.order > b.order; });
  return shots;
}

const RackEmGame* Game(const MyScript& flow) { return dynamic_cast<const RackEmGame*>(flow.GetCurrentGame()); }

void WaitForTheTable(play::Player& play) {
  play.WaitForCaption(kCaption);
  play.WaitForFlow("the table to take input", [](const MyScript& flow) {
    const RackEmGame* game = Game(flow);
    return game && !game->IsInputLocked() && !game->Balls().empty();
  });
}

}  // namespace

// Three lines of three: six shots to walk back.
PLAY_SCENARIO(RackEmGame, LinesWonByWalkingEachShotBack,
              play::PlaySetup().Game(kGame).Puzzle(1).Seed(5).Edit("cfg/minigames/rackem.cfg", "Puzzle1", "balls", "3")) {
  WaitForTheTable(play);
  const std::vector<Shot> shots = play.Read<RackEmGame>(Shots);
  play.Check(shots.size() == 6, "six shots scrambled the three lines");
  for (size_t i = 0; i < shots.size(); ++i) {
    const Shot& s = shots[i];
    play.Check(std::max(std::abs(s.col - s.prevCol), std::abs(s.row - s.prevRow)) <= RackEmGame::kArrowReach,
               "every shot within an arrow's reach");
    play.Click(CentreX(s.col), CentreY(s.row));
    play.Click(CentreX(s.prevCol), CentreY(s.prevRow));
    if (i + 1 == shots.size()) break;
    play.WaitForFlow("the ball back where it was shot from", [s](const MyScript& flow) {
      const RackEmGame* game = Game(flow);
      return game && !game->IsInputLocked() && game->BallAt(s.prevCol, s.prevRow) && !game->BallAt(s.col, s.row);
    });
  }
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, 1);
}

PLAY_SCENARIO(RackEmGame, FlatTableClearedGroupByGroup, play::PlaySetup().Game(kGame).Puzzle(11).Seed(3)) {
  WaitForTheTable(play);
  play.MoveTo(1010, 760);
  // The screen fades in over a second.
  play.GameMs(1200);
  // Puzzle 11: six columns of nine balls in the middle of the table, groups of three.
  constexpr int kCols = 6, kFirstCol = 4;
  const play::Screen screen = play.Look();
  const play::Screen sheet = play::Screen::Picture("images/minigames/RackEm/RackEmBalls.png");
  platesolve::Table table{kCols, RackEmGame::kRows, 3, std::vector<int>(kCols * RackEmGame::kRows, 0)};
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < RackEmGame::kRows; ++r)
      table.kind[c * RackEmGame::kRows + r] = screen.NearestFrame(
          RackEmGame::SlotX(kFirstCol + c), RackEmGame::SlotY(r), sheet, kBall, 1, RackEmGame::kKinds, {8, 8, 40, 40});
  const std::vector<platesolve::Group> path = platesolve::Solve(table);
  play.Check(!path.empty(), "an order of groups that clears the table read from the screen");
  for (const platesolve::Group& group : path) {
    for (auto [c, r] : group) play.Click(CentreX(kFirstCol + c), CentreY(r));
    // The game looks at the table again once the group has left.
    play.GameMs(40);
  }
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, 11);
}
