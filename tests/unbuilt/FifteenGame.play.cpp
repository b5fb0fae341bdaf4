// The sliding tiles won as a player wins them, in the test program: the
// classic style (a click slides the tiles between it and the blank), the
// scrambled board read from the game, solved on paper (tests/unbuilt/
// SlidingSolver.h) and clicked tile by tile. A board won by play spins its
// numbers and leaves for the next puzzle without a recorded win. The tray
// just scrambled is also the golden picture of the window run
// (tests/extra/unbuilt-screenshots.sh).
#include "tanglor3/unbuilt/FifteenGame.h"
#include "tests/play/PlayKit.h"
#include "tests/unbuilt/SlidingSolver.h"

namespace {

constexpr const char* kName = "Fifteen Game";
// Tiles are 120 wide; their cells' corners at (316 + 125c, 116 + 125r).
constexpr int kTileHalf = 60;

void WaitUnlocked(play::Player& play) {
  for (int wait = 0; play.Read<FifteenGame>([](const FifteenGame& g) { return g.IsInputLocked(); }); ++wait) {
    if (wait == 200) play.Fail("the tiles never took input");
    play.GameMs(50);
  }
}

Pt CellCentre(int cell) {
  return Pt(FifteenGame::kBoardLeft + FifteenGame::kPitch * (cell % FifteenGame::kSide) + kTileHalf,
            FifteenGame::kBoardTop + FifteenGame::kPitch * (cell / FifteenGame::kSide) + kTileHalf);
}

// A click lands on whatever is under the pointer. Tiles slide for half a
// second and hop on the way (a quarter larger mid-way), so the tile to click
// must have arrived and no sliding tile may be over its middle; tiles
// sliding elsewhere do not hold the click up.
void ClickWhenClear(play::Player& play, int cell) {
  const Pt at = CellCentre(cell);
  for (int wait = 0; !play.Read<FifteenGame>([cell, at](const FifteenGame& g) {
         if (g.TileIn(cell + 1)->IsMoving()) return false;
         for (int n = 1; n <= FifteenGame::kCells; ++n) {
           FifteenPiece* tile = g.TileIn(n);
           if (n == cell + 1 || !tile->IsMoving() || !tile->IsVisible()) continue;
           const int margin = kTileHalf / 2;
           if (at.x > tile->GetX() - margin && at.x < tile->GetX() + 2 * kTileHalf + margin &&
               at.y > tile->GetY() - margin && at.y < tile->GetY() + 2 * kTileHalf + margin)
             return false;
         }
         return true;
       });
       ++wait) {
    if (wait == 300) play.Fail("the tile to click never came to rest");
    play.GameMs(10);
  }
  play.Click(at.x, at.y);
}

}  // namespace

// Puzzle 5 plays style 1; the game reads its seed from the style's section.
PLAY_SCENARIO(FifteenGame, ClassicStyleSolvedThenTheNextPuzzle,
              play::PlaySetup().Game(203).Puzzle(5).Edit("cfg/minigames/fifteen.cfg", "Puzzle1", "seed1", "3")) {
  play.WaitForCaption("Puzzle - 5, 1");
  play.WaitForLog("Splash state 101");  // the screen has faded in
  play.MoveTo(1010, 760);
  WaitUnlocked(play);
  for (int wait = 0; play.Read<FifteenGame>([](const FifteenGame& g) {
         for (int n = 1; n <= FifteenGame::kCells; ++n)
           if (g.TileIn(n)->IsMoving()) return true;
         return false;
       });
       ++wait) {
    if (wait == 100) play.Fail("the scrambled tiles never came to rest");
    play.GameMs(50);
  }
  play.Screenshot("fifteen-tray");
  const auto board = play.Read<FifteenGame>([](const FifteenGame& g) { return g.Board(); });
  const auto clicks = slidesolve::Solve(board);
  if (!clicks) play.Fail("no solution found for the scrambled board");
  for (int cell : *clicks) ClickWhenClear(play, cell);
  play.Check(play.Read<FifteenGame>([](const FifteenGame& g) { return g.TilesHome(); }) == FifteenGame::kCells,
             "every tile home");
  play.WaitForCaption("Puzzle - 6, 5");
  play.Quit();
  play.Check(play::Attempts(play.History(), kName, play::HistoryLine::kWon).empty(), "no win recorded");
}
