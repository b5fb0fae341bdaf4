// The ball puzzle won as a player wins it, in its solid and sudoku looks:
// each piece is dragged from its place in the rack to its home cell (the
// rack hides the pieces' shapes, so the homes are read from the game), then
// the OK button that the full board shows is clicked.
#include <vector>

#include "tanglor3/minigames/BallGame.h"
#include "tests/play/PlayKit.h"

namespace {

struct Drop {
  int fromX, fromY, toX, toY;
};

// Every piece still in the rack, from the ball the player can reach (the
// lower part of its front ball: racked pieces overlap from above) to the
// centre of its home cell.
std::vector<Drop> Drops(const BallGame& game) {
  std::vector<Drop> drops;
  const int w = game.cellWidth, h = game.cellHeight;
  for (const BallGame::PieceHome& home : game.Homes()) {
    if (home.onBoard) continue;
    drops.push_back({home.x + w / 2, home.y + h * 4 / 5, game.CellX(home.homeCol) + w / 2,
                     game.CellY(home.homeRow) + h / 2});
  }
  return drops;
}

void WinBoard(play::Player& play) {
  play.WaitForCaption("BallGame");
  // Play begins once the screen has faded in and the input is given back.
  play.WaitFor("the rack to take input", [&play] {
    return play.Read<BallGame>([](const BallGame& g) { return !g.IsInputLocked() && !g.pieces.empty(); });
  });
  const std::vector<Drop> drops = play.Read<BallGame>(Drops);
  play.Check(!drops.empty(), "pieces in the rack");
  for (const Drop& d : drops) play.Drag(d.fromX, d.fromY, d.toX, d.toY);
  play.Check(play.Read<BallGame>([](const BallGame& g) { return Drops(g).empty(); }), "every piece on its home cell");
  // The OK button fades in over a second; the win is the player's click on it.
  play.GameMs(1200);
  play.Click(692, 383);
  play.WaitForAttempt("Ball Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("Ball Game", 1);
}

}  // namespace

PLAY_SCENARIO(BallGame, SolidBoardWonPieceByPiece, play::PlaySetup().Game(3).Puzzle(1).Seed(5)) { WinBoard(play); }

PLAY_SCENARIO(BallGame, SudokuWonPieceByPiece, play::PlaySetup().Game(4).Puzzle(1).Seed(5)) { WinBoard(play); }
