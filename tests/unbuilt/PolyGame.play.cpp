// The polyomino puzzle won as a player wins it, in the test program, on a
// board of each layout type, over plain sheets (every piece's tiles one flat
// colour, the board's cells another): the board's cells and each piece
// waiting small at the left are read from the screen, the packing is worked
// out, and each piece is pressed, carried to the right of the board (where
// it grows to full size), lined up by what the screen shows and let go on
// its cells; a puzzle dealt turned packs each piece in one of its quarter
// turns, and the piece held is turned with the space bar until it shows
// that turn. The diamond board half filled is the golden picture of the
// window run (tests/extra/packit-poly-screenshots.sh).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "tests/play/CellBlob.h"
#include "tests/play/PackShapes.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

namespace polygame {

using play::Box;
using play::CellBlob;
using play::GridCell;
using play::Lattice;
using play::Rgb;

// The factory's caption, and the name the play history knows the game by.
constexpr const char* kProgram = "PolyGame";
constexpr const char* kName = "Poly Pack Game";
constexpr int kTolerance = 24;
// Pieces wait at a third of their size.
constexpr double kWaitingScale = 0.33;
// Where pieces wait, where the board lies, and where a piece is held to
// read it at full size (clear of the board, the lens and the waiting ones).
constexpr Box kWaiting{0, 60, 200, 620};
// (Below the puzzle's name.)
constexpr Box kBoardArea{240, 110, 860, 520};
constexpr Box kRightOfTheWaiting{200, 60, 1024, 520};
constexpr int kHoldX = 820, kHoldY = 300;

// The sheets' rows: tiles in colours the backdrop shows nowhere, cell
// markers in cyan. (The backdrop stays as it is: its top-left pixel is the
// colour the game makes transparent.)
constexpr int kTileRow = 3, kMarkerRow = 1;
Rgb TileColour(int frame) { return play::SheetColour(frame, kTileRow); }
// A free cell's marker, faint over the dark purple backdrop, lifts its green
// and blue well above its red; the backdrop's never come near.
bool FreeCell(Rgb seen) { return seen.g + seen.b - seen.r > 110; }

auto Shows(Rgb colour) {
  return [colour](Rgb seen) { return seen.Near(colour, kTolerance); };
}

// The screen once nothing moves left of the lens (the title has flown off,
// a piece has grown): two looks apart in time agree.
play::Screen Settled(play::Player& play) {
  play::Screen before = play.Look();
  // A tenth of a second: the title, the slowest thing that moves, moves
  // ten pixels meanwhile.
  for (int wait = 0; wait < 150; ++wait) {
    play.GameMs(100);
    play::Screen now = play.Look();
    if (play::SameIn(before, now, {0, 60, 860, 620})) return now;
    before = std::move(now);
  }
  play.Fail("the screen never stood still");
}

// The same with the pointer out of the way.
play::Screen StillScreen(play::Player& play) {
  play.MoveTo(1010, 760);
  return Settled(play);
}

struct WaitingPiece {
  int frame;
  CellBlob small;
};

std::vector<WaitingPiece> ReadWaitingPieces(const play::Screen& screen, const Lattice& lattice) {
  std::vector<WaitingPiece> pieces;
  for (int frame = 0; frame < 10; ++frame) {
    CellBlob small = play::ReadCells(screen, kWaiting, lattice.Scaled(kWaitingScale), Shows(TileColour(frame)));
    if (!small.cells.empty()) pieces.push_back({frame, small});
  }
  return pieces;
}

// Where a blob's first cell (rows first) shows its centre.
void FirstCentre(const CellBlob& blob, const Lattice& lattice, int* x, int* y) {
  const GridCell first = blob.cells.front();
  *x = blob.CentreX(lattice, first.x);
  *y = blob.CentreY(lattice, first.y);
}

// Cells as a blob reads them: from the corner of their box, rows first.
std::vector<GridCell> AsRead(std::vector<GridCell> cells) {
  int x0 = cells.front().x, y0 = cells.front().y;
  for (const GridCell& c : cells) x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
  for (GridCell& c : cells) c = {c.x - x0, c.y - y0};
  std::sort(cells.begin(), cells.end(), [](GridCell a, GridCell b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
  return cells;
}

// The shapes a piece of squares takes: as it waits, and each quarter turn.
std::vector<std::vector<GridCell>> Turns(const std::vector<GridCell>& cells) {
  std::vector<std::vector<GridCell>> turns{AsRead(cells)};
  for (int turn = 1; turn < 4; ++turn) {
    std::vector<GridCell> turned;
    for (const GridCell& c : turns.back()) turned.push_back({-c.y, c.x});
    turns.push_back(AsRead(turned));
  }
  return turns;
}

// The piece pressed where it waits, carried to the right (it grows as it
// passes the waiting area), turned with the space bar until it shows
// `shape`, moved by what the screen shows until the cell `shift` takes onto
// the board lies there, and let go.
void Carry(play::Player& play, const WaitingPiece& piece, const Lattice& lattice, const std::vector<GridCell>& shape,
           const CellBlob& board, GridCell shift) {
  const Lattice small = lattice.Scaled(kWaitingScale);
  int x, y;
  FirstCentre(piece.small, small, &x, &y);
  // A press the game did not take (its input is locked until the board's
  // first check) is tried again.
  for (int tries = 0;; ++tries) {
    play.Press(x, y);
    play.MoveInSteps(x, y, kHoldX, kHoldY, 8);
    if (!play.Pixel(x, y).Near(TileColour(piece.frame), kTolerance)) break;
    play.Release(kHoldX, kHoldY);
    if (tries == 10) play.Fail("a piece pressed never came along");
    play.GameMs(200);
  }
  x = kHoldX;
  y = kHoldY;
  for (int tries = 0, turns = 0;; ++tries) {
    const CellBlob held = play::ReadCells(Settled(play), kRightOfTheWaiting, lattice, Shows(TileColour(piece.frame)));
    if (held.cells != shape) {
      // Four turns bring a piece back.
      if (turns++ < 3 && !held.cells.empty()) {
        play.Key(SDLK_SPACE, u' ');
        // The turned piece takes its place under the pointer at the next
        // move: it is read held there, clear of the board.
        play.MoveTo(x + 1, y);
        play.MoveTo(x, y);
        continue;
      }
      play.Fail("the piece held shows " + held.Text() + ", not the shape it packs in");
    }
    int atX, atY;
    FirstCentre(held, lattice, &atX, &atY);
    const int targetX = board.CentreX(lattice, shape.front().x + shift.x);
    const int targetY = board.CentreY(lattice, shape.front().y + shift.y);
    if (std::abs(atX - targetX) <= 2 && std::abs(atY - targetY) <= 2) break;
    if (tries == 3 + turns) play.Fail("the piece held never lined up with its cells");
    play.MoveInSteps(x, y, x + targetX - atX, y + targetY - atY, 4);
    x += targetX - atX;
    y += targetY - atY;
  }
  play.Release(x, y);
}

// Every piece read, packed and carried onto its cells (with turning, in
// whichever of its turns packs); with shotAfter the screen is kept once that
// many lie on the board.
void FillTheBoard(play::Player& play, const Lattice& lattice, int shotAfter, bool turning) {
  const play::Screen start = StillScreen(play);
  const CellBlob board = play::ReadCells(start, kBoardArea, lattice, FreeCell);
  const std::vector<WaitingPiece> pieces = ReadWaitingPieces(start, lattice);
  if (board.cells.empty() || pieces.empty()) play.Fail("no board or no pieces on the screen");
  std::vector<std::vector<std::vector<GridCell>>> shapes;
  for (const WaitingPiece& piece : pieces)
    shapes.push_back(turning ? Turns(piece.small.cells) : std::vector<std::vector<GridCell>>{piece.small.cells});
  const auto places = play::PackShapes(board.cells, shapes);
  if (!places) play.Fail("the pieces read do not fill the board read");
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (static_cast<int>(i) == shotAfter) {
      StillScreen(play);
      play.Screenshot("poly-half-filled");
    }
    const WaitingPiece& piece = pieces[i];
    const std::vector<GridCell>& shape = shapes[i][(*places)[i].orientation];
    const GridCell shift = (*places)[i].shift;
    Carry(play, piece, lattice, shape, board, shift);
    // The last one ends the puzzle: its pieces spin away.
    if (i + 1 == pieces.size()) break;
    const play::Screen after = StillScreen(play);
    for (const GridCell& cell : shape)
      if (!after.At(board.CentreX(lattice, cell.x + shift.x), board.CentreY(lattice, cell.y + shift.y))
               .Near(TileColour(piece.frame), kTolerance))
        play.Fail("a piece let go on its cells did not stay on them");
  }
}

// Puzzle p of the game on layout type 1 (diamonds of 64 px), 2 (squares of
// 44) or 3 (squares of 72), its pictures plain.
play::PlaySetup PlainPuzzle(int puzzle, int type) {
  const std::string folder = "images/minigames/Poly/";
  const int size = type == 1 ? 64 : type == 2 ? 44 : 72;
  const std::string n = std::to_string(type);
  return play::PlaySetup()
      .Game(206)
      .Puzzle(puzzle)
      .Seed(3)
      .PlainShapes(folder + "PolyTilesA" + n + ".png", 10, 1, size, size, kTileRow)
      .PlainShapes(folder + "PolyTilesB" + n + ".png", 11, 1, size, size, kMarkerRow);
}

void WinPuzzle(play::Player& play, int puzzle, Lattice lattice, int shotAfter = -1, bool turning = false) {
  play.WaitForCaption(kProgram);
  FillTheBoard(play, lattice, shotAfter, turning);
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, puzzle);
}

}  // namespace polygame

}  // namespace

// Six pieces of up to four diamonds on a board of four by six: few enough to
// read at a glance, and the offset rows' lattice is the one to get right.
PLAY_SCENARIO(PolyGame, DiamondsOnOffsetRows, polygame::PlainPuzzle(6, 1).InWindowBy("packit-poly-screenshots.sh")) {
  polygame::WinPuzzle(play, 6, play::Lattice::Diamonds(64), 3);
}

// Six squares of four on six by four large cells: any order packs them.
PLAY_SCENARIO(PolyGame, LargeSquares, polygame::PlainPuzzle(1, 3)) {
  polygame::WinPuzzle(play, 1, play::Lattice::Squares(72, 72));
}

// Nine pieces of three or four small cells on a cross: the packing is forced.
PLAY_SCENARIO(PolyGame, SmallSquares, polygame::PlainPuzzle(5, 2)) {
  polygame::WinPuzzle(play, 5, play::Lattice::Squares(44, 44));
}

// The same board dealt turned: each piece packs in one of its four turns and
// is turned to it with the space bar while held.
PLAY_SCENARIO(PolyGame, TurnedPiecesTurnedToFit, polygame::PlainPuzzle(2, 2)) {
  polygame::WinPuzzle(play, 2, play::Lattice::Squares(44, 44), -1, true);
}
