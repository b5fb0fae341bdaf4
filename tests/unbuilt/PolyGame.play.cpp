// The polyomino puzzle won as a player wins it, in the test program, on a
// board of each layout type: each piece waiting small at the left is
// pressed, carried over the board (where it grows to full size) and let go
// on its cells. Where each piece belongs is read from the game (the puzzle's
// own numbering of the board). The diamond board half filled is the golden
// picture of the window run (tests/extra/packit-poly-screenshots.sh).
#include "tests/play/PlayKit.h"

#include <vector>

#include "tanglor3/unbuilt/PolyGame.h"

namespace {

// The factory's caption, and the name the play history knows the game by.
constexpr const char* kProgram = "PolyGame";
constexpr const char* kName = "Poly Pack Game";

std::vector<PolyGame::GroupView> Groups(play::Player& play) {
  return play.Read<PolyGame>([](const PolyGame& g) { return g.GroupViews(); });
}

void WaitForTheBoard(play::Player& play) {
  for (int wait = 0; !play.Read<PolyGame>([](const PolyGame& g) { return !g.IsInputLocked() && !g.GroupViews().empty(); });
       ++wait) {
    if (wait == 100) play.Fail("the pieces never came");
    play.GameMs(50);
  }
}

// Every piece carried onto its cells; with shotAfter the screen is kept once
// that many lie on the board.
void FillTheBoard(play::Player& play, int shotAfter = -1) {
  WaitForTheBoard(play);
  const int count = static_cast<int>(Groups(play).size());
  for (int i = 0; i < count; ++i) {
    if (i == shotAfter) {
      play.MoveTo(1010, 760);
      // The title has flown off.
      play.GameMs(2500);
      play.Screenshot("poly-half-filled");
    }
    const PolyGame::GroupView piece = Groups(play)[i];
    int x = piece.x + piece.w / 2, y = piece.y + piece.h / 2;
    play.Press(x, y);
    // Carried past the waiting area it grows to full size.
    const int midX = 420, midY = piece.homeY + piece.h / 2;
    for (int step = 1; step <= 8; ++step) play.MoveTo(x + (midX - x) * step / 8, y + (midY - y) * step / 8);
    x = midX;
    y = midY;
    play.GameMs(400);
    // Then it follows the pointer one to one: its leader to its cell's corner.
    for (int tries = 0; tries < 4; ++tries) {
      const PolyGame::GroupView held = Groups(play)[i];
      if (held.x == piece.homeX && held.y == piece.homeY) break;
      const int nextX = x + piece.homeX - held.x, nextY = y + piece.homeY - held.y;
      for (int step = 1; step <= 4; ++step) play.MoveTo(x + (nextX - x) * step / 4, y + (nextY - y) * step / 4);
      x = nextX;
      y = nextY;
    }
    play.Release(x, y);
    play.Frames(2);
    if (i + 1 < count && !Groups(play)[i].onBoard) play.Fail("a piece let go on its cells stayed off the board");
  }
}

void WinPuzzle(play::Player& play, int puzzle, int shotAfter = -1) {
  play.WaitForCaption(kProgram);
  FillTheBoard(play, shotAfter);
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, puzzle);
}

}  // namespace

PLAY_SCENARIO(PolyGame, DiamondsOnOffsetRows, play::PlaySetup().Game(206).Puzzle(6).Seed(3)) { WinPuzzle(play, 6, 3); }

PLAY_SCENARIO(PolyGame, LargeSquares, play::PlaySetup().Game(206).Puzzle(1).Seed(3)) { WinPuzzle(play, 1); }

PLAY_SCENARIO(PolyGame, SmallSquares, play::PlaySetup().Game(206).Puzzle(5).Seed(3)) { WinPuzzle(play, 5); }
