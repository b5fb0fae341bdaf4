// The sliding tiles won as a player wins them, in the test program: the
// classic style (a click slides the tiles between it and the blank). The
// numbers are a plain sheet, each number a colour of its own, so the
// scrambled board is read from the screen, solved on paper (tests/unbuilt/
// SlidingSolver.h) and clicked tile by tile, each click once the tray
// shows the board the clicks before made. A board won by play spins its
// numbers and leaves for the next puzzle without a recorded win. The tray
// just scrambled is also the golden picture of the window run
// (tests/extra/unbuilt-screenshots.sh).
#include <array>
#include <optional>
#include <string>

#include "tanglor3/unbuilt/FifteenGame.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"
#include "tests/unbuilt/SlidingSolver.h"

namespace {

namespace fifteengame {

constexpr const char* kName = "Fifteen Game";
// Tiles are 120 wide; their cells' corners at (316 + 125c, 116 + 125r); the
// numbers over them 80 wide.
constexpr int kTileHalf = 60;
constexpr int kNumberHalf = 40;
constexpr play::Region kTray{FifteenGame::kBoardLeft, FifteenGame::kBoardTop,
                             FifteenGame::kBoardLeft + FifteenGame::kPitch * 3 + 2 * kTileHalf,
                             FifteenGame::kBoardTop + FifteenGame::kPitch * 3 + 2 * kTileHalf};
// Tiles slide for half a second; a look this much later sees them moved.
constexpr int kQuietMs = 60;

Pt CellCentre(int cell) {
  return Pt(FifteenGame::kBoardLeft + FifteenGame::kPitch * (cell % FifteenGame::kSide) + kTileHalf,
            FifteenGame::kBoardTop + FifteenGame::kPitch * (cell / FifteenGame::kSide) + kTileHalf);
}

// The number whose colour fills a cell (a tile at rest there); the blank
// for a cell without a number (the classic style hides the blank tile); 0
// for anything else.
int NumberIn(const play::Screen& screen, int cell) {
  const Pt at = CellCentre(cell);
  const int inset = kNumberHalf - 4;
  const int frame = screen.PlainFrame(at.x, at.y, inset, 0, slidesolve::kBlank - 2);
  if (frame >= 0) return frame + 1;
  for (int n = 1; n < slidesolve::kBlank; ++n)
    if (screen.At(at.x, at.y).Near(play::SheetColour(n - 1, 0), 12)) return 0;
  return slidesolve::kBlank;
}

// The board the tray shows: every number once and one blank, or none.
std::optional<slidesolve::Board> ReadBoard(const play::Screen& screen) {
  slidesolve::Board board{};
  std::array<int, slidesolve::kCells + 1> seen{};
  for (int cell = 0; cell < slidesolve::kCells; ++cell) {
    board[cell] = NumberIn(screen, cell);
    if (board[cell] == 0 || ++seen[board[cell]] > 1) return std::nullopt;
  }
  return board;
}

// The board after a click on a cell of the blank's row or column: the tiles
// between slide one cell toward the blank, which ends where the click was.
slidesolve::Board Slide(slidesolve::Board board, int cell) {
  int blank = 0;
  while (board[blank] != slidesolve::kBlank) ++blank;
  const int step = cell / slidesolve::kSide == blank / slidesolve::kSide
                       ? (cell > blank ? 1 : -1)
                       : (cell > blank ? slidesolve::kSide : -slidesolve::kSide);
  for (int at = blank; at != cell; at += step) std::swap(board[at], board[at + step]);
  return board;
}

// Waits until the tray shows the board, every tile there (nearly) at rest.
void WaitForBoard(play::Player& play, const slidesolve::Board& board, const std::string& what) {
  for (int look = 0; ReadBoard(play.Look()) != board; ++look) {
    if (look == 300) play.Fail(what);
    play.GameMs(10);
  }
}

}  // namespace fifteengame

}  // namespace

// Puzzle 5 plays style 1; the game reads its seed from the style's section.
PLAY_SCENARIO(FifteenGame, ClassicStyleSolvedThenTheNextPuzzle,
              play::PlaySetup().InWindowBy("unbuilt-screenshots.sh")
                  .Game(203)
                  .Puzzle(5)
                  .Edit("cfg/minigames/fifteen.cfg", "Puzzle1", "seed1", "3")
                  .PlainSheet("images/minigames/Fifteen/FifteenNumbers.png", 16, 1, 80, 80)) {
  play.WaitForCaption("Puzzle - 5, 1");
  play.WaitForLog("Splash state 101");  // the screen has faded in
  play.MoveTo(1010, 760);
  const play::Screen scrambled =
      play::WaitForStill(play, "the scrambled tiles at rest", fifteengame::kTray, fifteengame::kQuietMs,
                         [](const play::Screen& screen) { return fifteengame::ReadBoard(screen).has_value(); });
  play.Screenshot("fifteen-tray");
  slidesolve::Board board = *fifteengame::ReadBoard(scrambled);
  const auto clicks = slidesolve::Solve(board);
  if (!clicks) play.Fail("no solution found for the scrambled board");
  for (int cell : *clicks) {
    // A click lands on whatever is under the pointer.
    fifteengame::WaitForBoard(play, board, "the tiles at rest before the click on cell " + std::to_string(cell + 1));
    const Pt at = fifteengame::CellCentre(cell);
    play.Click(at.x, at.y);
    board = fifteengame::Slide(board, cell);
  }
  slidesolve::Board home{};
  for (int n = 1; n <= slidesolve::kCells; ++n) home[n - 1] = n;
  play.Check(board == home, "the clicks worked out lead home");
  // The board solved spins its numbers a moment later.
  fifteengame::WaitForBoard(play, home, "every tile home");
  play.WaitForCaption("Puzzle - 6, 5");
  play.Quit();
  play.Check(play::Attempts(play.History(), fifteengame::kName, play::HistoryLine::kWon).empty(), "no win recorded");
}
