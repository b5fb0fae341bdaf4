// The packing puzzle won as a player wins it, in the test program, over
// plain sheets (each pawn's cells one flat colour, the tray another): the
// tray's free cells are read from the screen; each pawn, squeezed at the
// left, is pressed and carried out right of the waiting column, where it
// spreads and shows its shape (on the turning puzzle also the shapes the
// space bar turns it to: four turns bring it back), then put back; the
// packing is worked out, and each pawn is carried again, turned to the
// shape that fits, lined up by what the screen shows and let go on its
// cells. The tray with three pawns home is the golden picture of the window
// run (tests/extra/packit-poly-screenshots.sh).
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/play/CellBlob.h"
#include "tests/play/PackShapes.h"
#include "tests/play/PlayKit.h"

namespace {

namespace packitgame {

using play::Box;
using play::CellBlob;
using play::GridCell;
using play::Lattice;
using play::Rgb;

// The factory's caption, and the name the play history knows the game by.
constexpr const char* kProgram = "PackItGame";
constexpr const char* kName = "Pack It Game";
constexpr int kTolerance = 24;
// The tray's five cells a side fill it but for a margin of half a cell's gap.
constexpr int kSide = 5;
constexpr int kTrayMargin = 10;
// Pawn colours are the tile sheet's frames 0 to 13 (14 is a blocked cell).
constexpr int kPawnColours = 14;
// Where the pawns wait, below the top panel; the screen below the panel;
// where a pawn is held to show its shape (spread in full right of x 300,
// its leader under the pointer: a shape of five cells stays clear of the
// waiting ones, and off the tray but for a cell's edge).
constexpr Box kWaiting{0, 60, 200, 768};
constexpr Box kBelowThePanel{0, 60, 1024, 768};
constexpr int kHoldX = 340, kHoldY = 384;

// The sheets' rows, in colours the backdrop shows nowhere. (The backdrop
// stays as it is: its top-left pixel is the colour the game makes
// transparent.)
constexpr int kTileRow = 1, kTrayRow = 3;

auto Shows(Rgb colour) {
  return [colour](Rgb seen) { return seen.Near(colour, kTolerance); };
}
auto ShowsPawn(int frame) { return Shows(play::SheetColour(frame, kTileRow)); }

// The tray as it shows: its cells (a pawn's tile wide, pitch apart) and the
// centre of cell (0, 0).
struct TrayView {
  Lattice cells{};
  int x0 = 0, y0 = 0;
  int CentreX(int column) const { return static_cast<int>(x0 + cells.step * column); }
  int CentreY(int row) const { return static_cast<int>(y0 + cells.step * row); }
};

TrayView ReadTray(play::Player& play, const play::Screen& screen, int tile) {
  const Box tray = play::Extent(screen, kBelowThePanel, Shows(play::SheetColour(0, kTrayRow)));
  if (tray.x1 <= tray.x0) play.Fail("no tray on the screen");
  TrayView view;
  const int pitch = (tray.x1 - tray.x0 - 2 * kTrayMargin + kSide / 2) / kSide;
  view.cells = Lattice::Squares(tile, pitch);
  view.x0 = (tray.x0 + tray.x1) / 2 - pitch * (kSide / 2);
  view.y0 = (tray.y0 + tray.y1) / 2 - pitch * (kSide / 2);
  return view;
}

// The cells that show the tray (neither a pawn nor a blocked cell).
std::vector<GridCell> FreeCells(const play::Screen& screen, const TrayView& tray) {
  std::vector<GridCell> free;
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column)
      if (Shows(play::SheetColour(0, kTrayRow))(screen.At(tray.CentreX(column), tray.CentreY(row))))
        free.push_back({column, row});
  return free;
}

// Where a pawn of that colour waits squeezed (one tile's box), if it does.
Box Waiting(const play::Screen& screen, int frame) { return play::Extent(screen, kWaiting, ShowsPawn(frame)); }

// The screen with the pointer out of the way once nothing moves on it.
play::Screen StillScreen(play::Player& play) {
  play.MoveTo(1010, 760);
  play::Screen before = play.Look();
  for (int wait = 0; wait < 60; ++wait) {
    play.Frames(2);
    play::Screen now = play.Look();
    bool same = true;
    for (int y = 0; y < now.H() && same; ++y)
      for (int x = 0; x < now.W() && same; ++x) same = now.At(x, y) == before.At(x, y);
    if (same) return now;
    before = std::move(now);
  }
  play.Fail("the screen never stood still");
}

// The pawn held, as it shows now.
CellBlob Held(play::Player& play, const TrayView& tray, int frame) {
  play.Frames(2);
  return play::ReadCells(play.Look(), kBelowThePanel, tray.cells, ShowsPawn(frame));
}

// The pawn pressed where it waits and carried to the hold spot; a press the
// game did not take (its input is locked while it deals) is tried again.
// Answers where it waited.
void PickUp(play::Player& play, int frame, int* x, int* y) {
  for (int tries = 0;; ++tries) {
    const Box box = Waiting(StillScreen(play), frame);
    if (box.x1 <= box.x0) play.Fail("a pawn is no longer waiting");
    *x = (box.x0 + box.x1) / 2;
    *y = (box.y0 + box.y1) / 2;
    play.Press(*x, *y);
    play.MoveInSteps(*x, *y, kHoldX, kHoldY, 8);
    if (!ShowsPawn(frame)(play.Pixel(*x, *y))) return;
    play.Release(kHoldX, kHoldY);
    if (tries == 10) play.Fail("a pawn pressed never came along");
    play.GameMs(200);
  }
}

struct Pawn {
  int frame = 0;
  // Its shapes, one a turn of the space bar.
  std::vector<CellBlob> shapes;
};

// Every waiting pawn picked up to show its shapes and put back.
std::vector<Pawn> ReadPawns(play::Player& play, const play::Screen& screen, const TrayView& tray, bool turning) {
  std::vector<Pawn> pawns;
  for (int frame = 0; frame < kPawnColours; ++frame) {
    const Box box = Waiting(screen, frame);
    if (box.x1 <= box.x0) continue;
    Pawn pawn;
    pawn.frame = frame;
    int x, y;
    PickUp(play, frame, &x, &y);
    for (int turn = 0; turn < (turning ? 4 : 1); ++turn) {
      if (turn > 0) play.Key(SDLK_SPACE, u' ');
      pawn.shapes.push_back(Held(play, tray, frame));
    }
    if (turning) play.Key(SDLK_SPACE, u' ');
    play.MoveInSteps(kHoldX, kHoldY, x, y, 8);
    play.Release(x, y);
    pawns.push_back(pawn);
  }
  return pawns;
}

// The pawn held moved by what the screen shows until its first cell lies on
// the tray's cell (column, row), and let go there. Held where it showed the
// shape wanted, it is first moved as that showed (pawns on the tray may
// hide a corner of it there); each look on the way checks the shape.
void LetGoOn(play::Player& play, const TrayView& tray, int frame, const CellBlob& shape, int column, int row) {
  int x = kHoldX, y = kHoldY;
  CellBlob held = shape;
  for (int tries = 0;; ++tries) {
    const GridCell first = held.cells.front();
    const int dx = tray.CentreX(column) - held.CentreX(tray.cells, first.x);
    const int dy = tray.CentreY(row) - held.CentreY(tray.cells, first.y);
    if (tries > 0 && std::abs(dx) <= 2 && std::abs(dy) <= 2) break;
    if (tries == 4) play.Fail("the pawn held never lined up with its cells");
    play.MoveInSteps(x, y, x + dx, y + dy, 4);
    x += dx;
    y += dy;
    held = Held(play, tray, frame);
    if (held.cells != shape.cells) play.Fail("the pawn held shows " + held.Text() + ", not " + shape.Text());
  }
  play.Release(x, y);
}

std::string Text(const std::vector<Pawn>& pawns) {
  std::string text;
  for (const Pawn& pawn : pawns) text += " pawn " + std::to_string(pawn.frame) + " " + pawn.shapes.front().Text();
  return text;
}

// Every pawn read, packed and carried onto its cells; with shotAfter the
// screen is kept once that many lie on the tray. Answers how many pawns
// were turned to fit.
int PackEveryPawn(play::Player& play, bool turning, int shotAfter = -1) {
  const play::Screen start = StillScreen(play);
  int tile = 0;
  for (int frame = 0; frame < kPawnColours && tile == 0; ++frame) {
    const Box box = Waiting(start, frame);
    // (The box leaves out the pawn's soft edge, a pixel each side.)
    if (box.x1 > box.x0) tile = box.x1 - box.x0 + 2;
  }
  const TrayView tray = ReadTray(play, start, tile);
  const std::vector<GridCell> free = FreeCells(start, tray);
  const std::vector<Pawn> pawns = ReadPawns(play, start, tray, turning);
  std::vector<std::vector<std::vector<GridCell>>> shapes;
  for (const Pawn& pawn : pawns) {
    shapes.emplace_back();
    for (const CellBlob& shape : pawn.shapes) shapes.back().push_back(shape.cells);
  }
  const auto places = play::PackShapes(free, shapes);
  if (pawns.empty() || !places)
    play.Fail("the pawns read do not fill the " + std::to_string(free.size()) + " free cells:" + Text(pawns));
  int turned = 0;
  for (size_t i = 0; i < pawns.size(); ++i) {
    if (static_cast<int>(i) == shotAfter) {
      StillScreen(play);
      play.Screenshot("packit-spread");
    }
    const Pawn& pawn = pawns[i];
    const play::ShapePlace& place = (*places)[i];
    int x, y;
    PickUp(play, pawn.frame, &x, &y);
    for (int turn = 0; turn < place.orientation; ++turn) play.Key(SDLK_SPACE, u' ');
    turned += place.orientation != 0;
    const std::vector<GridCell>& cells = shapes[i][place.orientation];
    LetGoOn(play, tray, pawn.frame, pawn.shapes[place.orientation], cells.front().x + place.shift.x,
            cells.front().y + place.shift.y);
    // The last one ends the puzzle: the pawns fly off.
    if (i + 1 == pawns.size()) break;
    const play::Screen after = StillScreen(play);
    for (const GridCell& cell : cells)
      if (!ShowsPawn(pawn.frame)(after.At(tray.CentreX(cell.x + place.shift.x), tray.CentreY(cell.y + place.shift.y))))
        play.Fail("a pawn let go on its cells did not stay on them");
  }
  return turned;
}

play::PlaySetup PlainPuzzle(int puzzle, int seed) {
  const std::string folder = "images/minigames/PackIt/";
  return play::PlaySetup()
      .Game(207)
      .Puzzle(puzzle)
      .Seed(seed)
      .PlainShapes(folder + "PackItTilesA3.png", 15, 1, 40, 40, kTileRow)
      .PlainShapes(folder + "board.png", 1, 1, 330, 330, kTrayRow);
}

}  // namespace packitgame

}  // namespace

// Five pawns of five cells dealt over the whole tray, waiting apart (their
// places set by the puzzle): each shows at a glance once spread, and the
// deal's own places are a packing.
PLAY_SCENARIO(PackItGame, PawnsSpreadOntoTheirCells,
              packitgame::PlainPuzzle(1, 3).InWindowBy("packit-poly-screenshots.sh")) {
  play.WaitForCaption(packitgame::kProgram);
  packitgame::PackEveryPawn(play, false, 3);
  play.WaitForAttempt(packitgame::kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(packitgame::kName, 1);
}

// The same, dealt turned: four shapes read for each pawn, and some pawn
// must be turned back to fit.
PLAY_SCENARIO(PackItGame, TurnedPawnsTurnedBackWithTheSpaceBar, packitgame::PlainPuzzle(6, 5)) {
  play.WaitForCaption(packitgame::kProgram);
  play.Check(packitgame::PackEveryPawn(play, true) > 0, "some pawn had to be turned to fit");
  play.WaitForAttempt(packitgame::kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(packitgame::kName, 6);
}
