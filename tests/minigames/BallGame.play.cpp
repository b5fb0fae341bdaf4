// The ball puzzle won as a player wins it, in its solid and sudoku looks:
// each piece is dragged from its place in the rack to its home cell (the
// rack hides the pieces' shapes, so the homes are read from the game), then
// the OK button that the full board shows is clicked.
#include <vector>

#include "tanglor3/minigames/BallGame.h"
#include "tanglor3/shell/MyScript.h"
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

// shot: half way through, one piece is held between the rack and the board,
// fanned out part of the way, for a screenshot (tests/extra's golden picture).
void WinBoard(play::Player& play, bool shot) {
  play.WaitForCaption("BallGame");
  // Play begins once the screen has faded in and the input is given back.
  play.WaitForFlow("the rack to take input", [](const MyScript& flow) {
    const auto* game = dynamic_cast<const BallGame*>(flow.GetCurrentGame());
    return game && !game->IsInputLocked() && !game->pieces.empty();
  });
  const std::vector<Drop> drops = play.Read<BallGame>(Drops);
  play.Check(!drops.empty(), "pieces in the rack");
  for (size_t i = 0; i < drops.size(); ++i) {
    const Drop& d = drops[i];
    if (!shot || i != drops.size() / 2) {
      play.Drag(d.fromX, d.fromY, d.toX, d.toY);
      continue;
    }
    // The last drop's matching balls blink twice (a second); off the board
    // nothing blinks: the picture is the same at every run.
    play.GameMs(1500);
    play.Press(d.fromX, d.fromY);
    play.MoveTo(150, 380);
    play.MoveTo(230, 400);
    play.Screenshot("middrag");
    play.MoveTo(d.toX, d.toY);
    play.Release(d.toX, d.toY);
  }
  play.Check(play.Read<BallGame>([](const BallGame& g) { return Drops(g).empty(); }), "every piece on its home cell");
  // The OK button fades in over a second; the win is the player's click on it.
  play.GameMs(1200);
  play.Click(512, 383);
  play.WaitForAttempt("Ball Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("Ball Game", 1);
}

}  // namespace

PLAY_SCENARIO(BallGame, SolidBoardWonPieceByPiece, play::PlaySetup().Game(3).Puzzle(1).Seed(5)) {
  WinBoard(play, true);
}

PLAY_SCENARIO(BallGame, SudokuWonPieceByPiece, play::PlaySetup().Game(4).Puzzle(1).Seed(5)) {
  WinBoard(play, false);
}
