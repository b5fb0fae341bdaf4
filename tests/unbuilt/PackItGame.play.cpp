// The packing puzzle won as a player wins it, in the test program: the
// front pawn of the waiting column is pressed, carried toward the tray
// (where it spreads to its shape) and let go on its cells; on the turning
// puzzle the space bar turns the pawn held until it shows its dealt shape.
// Where each pawn belongs is read from the game (the deal is random). The
// tray with three pawns home is the golden picture of the window run
// (tests/extra/packit-poly-screenshots.sh).
#include "tests/play/PlayKit.h"

#include <algorithm>
#include <vector>

#include "tanglor3/unbuilt/PackItGame.h"

namespace {

// The factory's caption, and the name the play history knows the game by.
constexpr const char* kProgram = "PackItGame";
constexpr const char* kName = "Pack It Game";
// Cell (0, 0) of the tray and the cells' pitch; a pawn's tile is 40 px.
constexpr int kTrayX = 574, kTrayY = 324, kPitch = 62, kHalfTile = 20;

std::vector<PackItGame::PawnView> Pawns(play::Player& play) {
  return play.Read<PackItGame>([](const PackItGame& g) { return g.PawnViews(); });
}

// The waiting pawn in front (the lowest layer), or none.
int FrontPawn(const std::vector<PackItGame::PawnView>& pawns) {
  int front = -1;
  for (int i = 0; i < static_cast<int>(pawns.size()); ++i)
    if (!pawns[i].onTray && (front < 0 || pawns[i].layer < pawns[front].layer)) front = i;
  return front;
}

void WaitForTheDeal(play::Player& play) {
  for (int wait = 0; !play.Read<PackItGame>([](const PackItGame& g) { return !g.IsInputLocked() && !g.Pawns().empty(); });
       ++wait) {
    if (wait == 100) play.Fail("the pawns were never dealt");
    play.GameMs(50);
  }
}

// Every pawn carried onto its cells; with shotAfter the screen is kept once
// that many lie on the tray.
void PackEveryPawn(play::Player& play, int shotAfter = -1) {
  WaitForTheDeal(play);
  for (int placed = 0;; ++placed) {
    std::vector<PackItGame::PawnView> pawns = Pawns(play);
    const int i = FrontPawn(pawns);
    if (i < 0) return;
    if (placed == shotAfter) {
      play.MoveTo(1010, 760);
      play.GameMs(300);
      play.Screenshot("packit-spread");
    }
    const PackItGame::PawnView pawn = pawns[i];
    // Pressed squeezed, the pressed cell's centre stays under the pointer.
    const int fromX = pawn.x + kHalfTile, fromY = pawn.y + kHalfTile;
    const int midX = 400, midY = kTrayY + kPitch * pawn.homeRow + kHalfTile;
    play.Press(fromX, fromY);
    for (int step = 1; step <= 8; ++step) play.MoveTo(fromX + (midX - fromX) * step / 8, fromY + (midY - fromY) * step / 8);
    for (int turns = 0; Pawns(play)[i].turned; ++turns) {
      if (turns == 4) play.Fail("four turns did not give the pawn its shape back");
      play.Key(SDLK_SPACE, u' ');
      play.Frames(2);
    }
    // Spread in full, the pawn follows the pointer one to one (unless the
    // screen's edge stopped it): the pointer is moved until the leader lies
    // on its cell's corner.
    int x = midX, y = midY;
    const int cornerX = kTrayX + kPitch * pawn.homeColumn, cornerY = kTrayY + kPitch * pawn.homeRow;
    for (int tries = 0; tries < 4; ++tries) {
      const PackItGame::PawnView held = Pawns(play)[i];
      if (held.x == cornerX && held.y == cornerY) break;
      const int nextX = x + cornerX - held.x, nextY = y + cornerY - held.y;
      for (int step = 1; step <= 4; ++step) play.MoveTo(x + (nextX - x) * step / 4, y + (nextY - y) * step / 4);
      x = nextX;
      y = nextY;
    }
    play.Release(x, y);
    play.Frames(2);
    if (FrontPawn(Pawns(play)) == i && !Pawns(play)[i].onTray) play.Fail("a pawn dropped home stayed off the tray");
  }
}

}  // namespace

PLAY_SCENARIO(PackItGame, PawnsSpreadOntoTheirCells, play::PlaySetup().Game(207).Puzzle(1).Seed(3)) {
  play.WaitForCaption(kProgram);
  PackEveryPawn(play, 3);
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, 1);
}

PLAY_SCENARIO(PackItGame, TurnedPawnsTurnedBackWithTheSpaceBar, play::PlaySetup().Game(207).Puzzle(6).Seed(5)) {
  play.WaitForCaption(kProgram);
  WaitForTheDeal(play);
  play.Check(Pawns(play).size() == 5, "five pawns");
  bool anyTurned = false;
  for (const PackItGame::PawnView& pawn : Pawns(play)) anyTurned = anyTurned || pawn.turned;
  play.Check(anyTurned, "some pawn starts turned");
  PackEveryPawn(play);
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, 6);
}
