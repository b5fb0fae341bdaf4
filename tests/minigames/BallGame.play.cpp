// The ball puzzle won as a player wins it, in its solid and sudoku looks, from
// what the screen shows. The rack shows only a piece's front ball, so each
// piece is first laid beside the board, where it fans out to its full shape,
// read there and put back in its place in the rack. The board is read too: the
// ghost balls a piece must land on (solid) or the digits already on it
// (sudoku). A backtracking fit finds where every piece goes; each piece is then
// dragged there and the OK button that the full board shows is clicked.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "tests/play/PlayKit.h"

namespace {

using play::Screen;

// Where a look lays out its board, rack and balls on the screen.
struct Layout {
  int originX, originY;  // the board's first cell
  int cell;              // a cell's side, and a ball's
  int cells;             // the board's side in cells
  const char* sheet;     // the balls' pictures: a frame a value, a row a look
  int sheetColumns, sheetRows;
  int viewX, viewY;      // past the rack's edge, off the board: a piece laid here shows its whole shape
  bool sudoku;

  int CellX(int col) const { return originX + col * cell; }
  int CellY(int row) const { return originY + row * cell; }
  // The top left of the k-th of n racked pieces' front ball.
  int RackX(int k) const { return sudoku ? 20 : 55 + 40 * (k % 2); }
  int RackY(int k, int n) const { return sudoku ? std::min(200, 362 - 10 * n) + 20 * k : 130 + 20 * (k / 2); }
};

constexpr Layout kSolid{439, 187, 50, 9, "images/minigames/Ball/PoolBalls.png", 32, 1, 330, 400, false};
constexpr Layout kSudoku{291, 128, 51, 9, "images/minigames/Ball/PoolBalls2.png", 10, 23, 185, 355, true};

// What a ball shows: the frame of its sheet (its colour or digit, and its look).
struct Frame {
  int column = 0, row = 0;
};

// The part of a ball compared with the sheet: its middle (the rim shows what
// lies behind); racked balls show only their lower part.
using Area = Screen::Area;
constexpr Area kWhole{12, 12, 38, 38};
constexpr Area kLowerPart{16, 32, 35, 42};
// The mean difference per channel (0-255) within which a ball shows a frame
// (balls are smooth: a ball two pixels off is 6 or more away).
constexpr double kSameBall = 3;

class BallReader {
 public:
  BallReader(const Layout& layout, const Screen& screen)
      : _layout(layout), _screen(screen), _sheet(Screen::Picture(layout.sheet)) {}

  double Difference(int x, int y, Frame f, Area a) const {
    return _screen.Difference(x, y, _sheet, f.column * _layout.cell, f.row * _layout.cell, a);
  }

  // The frame (of one row, or of all with -1) that shows best at (x, y).
  Frame Nearest(int x, int y, Area a, int row = -1, double* difference = nullptr) const {
    Frame best;
    double bestDifference = 1e9;
    for (int r = row < 0 ? 0 : row; r < (row < 0 ? _layout.sheetRows : row + 1); ++r)
      for (int c = 0; c < _layout.sheetColumns; ++c) {
        const double d = Difference(x, y, {c, r}, a);
        if (d < bestDifference) best = {c, r}, bestDifference = d;
      }
    if (difference) *difference = bestDifference;
    return best;
  }

  // Whether a ball of any frame shows at (x, y) in the area.
  bool BallAt(int x, int y, Area a) const {
    double d = 0;
    Nearest(x, y, a, -1, &d);
    return d <= kSameBall;
  }

  // Frame f of the first row at alpha over a cell's picture.
  Screen Blended(Frame f, const Screen& under, int alpha) const {
    std::vector<play::Rgb> pixels;
    for (int y = 0; y < under.H(); ++y)
      for (int x = 0; x < under.W(); ++x) {
        const play::Rgb top = _sheet.At(f.column * _layout.cell + x, f.row * _layout.cell + y), u = under.At(x, y);
        auto mix = [alpha](int t, int b) { return static_cast<uint8_t>((t * alpha + b * (255 - alpha)) / 255); };
        pixels.push_back({mix(top.r, u.r), mix(top.g, u.g), mix(top.b, u.b)});
      }
    return Screen(under.W(), under.H(), std::move(pixels));
  }

 private:
  const Layout& _layout;
  const Screen& _screen;
  Screen _sheet;
};

// ---------------------------------------------------------------- the board and the pieces

struct Ball {
  int dc, dr;  // from the piece's master ball
  int value;   // its colour, or its digit
};

struct Piece {
  int slot;                 // its place in the rack
  std::vector<Ball> balls;  // the master first
};

struct Board {
  int n = 9;
  std::vector<char> need;  // a ball must be brought there
  std::vector<int> ghost;  // solid: the colour of the ghost a ball must match (-1 none)
  std::vector<int> digit;  // sudoku: the digit shown there (0 none)
  int At(int col, int row) const { return row * n + col; }
};

// Solid: a ghost ball shows its frame at this alpha over the board.
constexpr int kGhostAlpha = 96;

// A square of the screen.
Screen Cut(const Screen& screen, int x, int y, int size) {
  std::vector<play::Rgb> pixels;
  for (int dy = 0; dy < size; ++dy)
    for (int dx = 0; dx < size; ++dx) pixels.push_back(screen.At(x + dx, y + dy));
  return Screen(size, size, std::move(pixels));
}

// The board as the screen shows it before any piece is laid on it.
Board ReadBoard(const Layout& layout, const Screen& screen) {
  const BallReader reader(layout, screen);
  Board board;
  board.n = layout.cells;
  const int cells = board.n * board.n;
  board.need.assign(cells, 1);
  board.ghost.assign(cells, -1);
  board.digit.assign(cells, 0);
  std::vector<Screen> looks;
  for (int i = 0; i < cells; ++i) {
    const int x = layout.CellX(i % board.n), y = layout.CellY(i / board.n);
    double difference = 0;
    const Frame f = reader.Nearest(x, y, kWhole, -1, &difference);
    // A ball lies there already: a preset, or a ball that joined no piece.
    if (difference <= kSameBall) {
      board.need[i] = 0;
      board.digit[i] = layout.sudoku ? f.column : 0;
    }
    looks.push_back(Cut(screen, x, y, layout.cell));
  }
  if (layout.sudoku) return board;
  // Solid: a cell that needs a ball shows the bare board, or a ghost over
  // it. The board darkens downward: a cell is compared with each ghost laid
  // over each other cell of its row (some of them bare).
  for (int row = 0; row < board.n; ++row) {
    std::vector<std::pair<int, Screen>> ghosts;  // (cell under it, the ghost) of each colour
    std::vector<int> colours;
    for (int col = 0; col < board.n; ++col)
      for (int c = 0; board.need[board.At(col, row)] && c < layout.sheetColumns; ++c) {
        ghosts.emplace_back(col, reader.Blended({c, 0}, looks[board.At(col, row)], kGhostAlpha));
        colours.push_back(c);
      }
    for (int col = 0; col < board.n; ++col) {
      const int i = board.At(col, row);
      double nearest = kSameBall;
      for (size_t k = 0; board.need[i] && k < ghosts.size(); ++k) {
        const double d = ghosts[k].first == col ? 1e9 : looks[i].Difference(0, 0, ghosts[k].second, 0, 0, kWhole);
        if (d <= nearest) board.ghost[i] = colours[k], nearest = d;
      }
    }
  }
  return board;
}

// A piece laid out whole, its master ball's top left at (x, y): the balls of
// its look joined to the master, side by side.
Piece ReadPiece(const Layout& layout, const Screen& screen, int x, int y, int slot) {
  const BallReader reader(layout, screen);
  const Frame master = reader.Nearest(x, y, kWhole);
  Piece piece{slot, {{0, 0, master.column}}};
  std::set<std::pair<int, int>> seen{{0, 0}};
  for (size_t i = 0; i < piece.balls.size(); ++i) {
    const Ball from = piece.balls[i];
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int c = from.dc + dc, r = from.dr + dr;
      if (!seen.insert({c, r}).second) continue;
      const int bx = x + c * layout.cell, by = y + r * layout.cell;
      double difference = 0;
      // A solid piece is of one colour; a sudoku piece is of one look.
      const Frame f = layout.sudoku ? reader.Nearest(bx, by, kWhole, master.row, &difference) : master;
      if (!layout.sudoku) difference = reader.Difference(bx, by, master, kWhole);
      if (difference <= kSameBall) piece.balls.push_back({c, r, f.column});
    }
  }
  return piece;
}

// ---------------------------------------------------------------- the fit

// Where a piece's master ball goes.
struct Fit {
  int piece, col, row;
};

// A backtracking exact cover: the first cell (in reading order) that still
// needs a ball is covered by the first ball (in reading order) of some piece
// left. Solid: each piece lands on exactly one ghost, of its colour, and on no
// other ghost (there are as many ghosts as pieces). Sudoku: no digit twice in
// a row, a column or a box. Pieces alike are tried once a cell.
class Fitter {
 public:
  Fitter(Board board, std::vector<Piece> pieces, bool sudoku)
      : _board(std::move(board)), _pieces(std::move(pieces)), _sudoku(sudoku), _used(_pieces.size(), 0) {
    for (Piece& p : _pieces) {
      std::sort(p.balls.begin(), p.balls.end(),
                [](const Ball& a, const Ball& b) { return std::pair(a.dr, a.dc) < std::pair(b.dr, b.dc); });
    }
    _filled.assign(_board.need.size(), 0);
  }

  // The fits, or nothing when the pieces cannot fill the board.
  std::optional<std::vector<Fit>> Solve() {
    if (!Search()) return std::nullopt;
    return _fits;
  }

 private:
  static constexpr long kNodeBound = 5000000;

  bool Search() {
    if (++_nodes > kNodeBound) return false;
    int cell = -1;
    for (size_t i = 0; i < _board.need.size() && cell < 0; ++i)
      if (_board.need[i] && !_filled[i]) cell = static_cast<int>(i);
    if (cell < 0) return true;
    std::set<std::vector<int>> tried;
    for (size_t p = 0; p < _pieces.size(); ++p) {
      if (_used[p] || !tried.insert(Signature(_pieces[p])).second) continue;
      const Ball& first = _pieces[p].balls.front();
      const int col = cell % _board.n - first.dc, row = cell / _board.n - first.dr;
      if (!Fits(_pieces[p], col, row)) continue;
      Lay(_pieces[p], col, row, true);
      _used[p] = 1;
      // The master's cell (its offsets are from the master).
      _fits.push_back({_pieces[p].slot, col, row});
      if (Search()) return true;
      _fits.pop_back();
      _used[p] = 0;
      Lay(_pieces[p], col, row, false);
    }
    return false;
  }

  static std::vector<int> Signature(const Piece& p) {
    std::vector<int> s;
    for (const Ball& b : p.balls) s.insert(s.end(), {b.dc - p.balls.front().dc, b.dr - p.balls.front().dr, b.value});
    return s;
  }

  bool Fits(const Piece& p, int col, int row) const {
    int ghosts = 0;
    for (const Ball& b : p.balls) {
      const int c = col + b.dc, r = row + b.dr;
      if (c < 0 || r < 0 || c >= _board.n || r >= _board.n) return false;
      const int i = _board.At(c, r);
      if (!_board.need[i] || _filled[i]) return false;
      if (_sudoku && Clashes(c, r, b.value)) return false;
      if (!_sudoku && _board.ghost[i] >= 0) {
        if (_board.ghost[i] != b.value) return false;
        ++ghosts;
      }
    }
    return _sudoku || ghosts == 1;
  }

  bool Clashes(int col, int row, int digit) const {
    for (int k = 0; k < _board.n; ++k) {
      const int boxC = col / 3 * 3 + k % 3, boxR = row / 3 * 3 + k / 3;
      for (int i : {_board.At(k, row), _board.At(col, k), _board.At(boxC, boxR)})
        if (_board.digit[i] == digit) return true;
    }
    return false;
  }

  void Lay(const Piece& p, int col, int row, bool on) {
    for (const Ball& b : p.balls) {
      const int i = _board.At(col + b.dc, row + b.dr);
      _filled[i] = on;
      if (_sudoku) _board.digit[i] = on ? b.value : 0;
    }
  }

  Board _board;
  std::vector<Piece> _pieces;
  bool _sudoku;
  std::vector<char> _used;
  std::vector<char> _filled;
  std::vector<Fit> _fits;
  long _nodes = 0;
};

// ---------------------------------------------------------------- the player

// The screen as it stands still, the pointer (the game draws it) out of the way.
Screen StillScreen(play::Player& play) {
  play.MoveTo(1010, 760);
  return play.LookStill();
}

// How many pieces the rack holds: the n for which the rack's n balls show
// (the first whole at its top, the last one's lower part) and nothing below.
int CountRacked(const Layout& layout, const Screen& screen) {
  const BallReader reader(layout, screen);
  for (int n = 1; n <= 50; ++n) {
    const int x = layout.RackX(n - 1), y = layout.RackY(n - 1, n);
    if (!reader.BallAt(x, y, kLowerPart)) continue;
    if (!reader.BallAt(layout.RackX(0), layout.RackY(0, n), {16, 4, 35, 16})) continue;
    if (reader.BallAt(layout.RackX(n), layout.RackY(n, n), kLowerPart)) continue;
    return n;
  }
  return 0;
}

// shot: half way through, one piece is held between the rack and the board,
// fanned out part of the way, for a screenshot (tests/extra's golden picture).
void WinBoard(play::Player& play, const Layout& layout, bool shot) {
  play.WaitForCaption("BallGame");
  // Play begins once the screen has faded in and stands still, the rack filled.
  Screen start = StillScreen(play);
  int n = CountRacked(layout, start);
  for (int tries = 0; n == 0 && tries < 100; ++tries) {
    start = StillScreen(play);
    n = CountRacked(layout, start);
  }
  play.Check(n > 0, "pieces in the rack");
  const Board board = ReadBoard(layout, start);

  // Each piece in turn, from the rack's top: taken from the lower part of
  // its front ball (racked pieces overlap from above), laid beside the board
  // (a piece taken from the rack hangs by its master ball's centre), read
  // with the pointer away, and put back on its place in the rack.
  const int half = layout.cell / 2;
  std::vector<Piece> pieces;
  for (int k = 0; k < n; ++k) {
    const int x = layout.RackX(k), y = layout.RackY(k, n);
    play.Press(x + half, y + 40);
    play.MoveTo(layout.viewX, layout.viewY);
    play.Release(layout.viewX, layout.viewY);
    const Screen laid = StillScreen(play);
    pieces.push_back(ReadPiece(layout, laid, layout.viewX - half, layout.viewY - half, k));
    play.Press(layout.viewX, layout.viewY);
    play.MoveTo(x + half, y + half);
    play.Release(x + half, y + half);
  }

  std::optional<std::vector<Fit>> fits = Fitter(board, pieces, layout.sudoku).Solve();
  if (!fits) play.Fail("a fit of the pieces read from the screen onto the board read from it");
  // The piece put back last lies nearest: the rack is emptied from its bottom.
  std::sort(fits->begin(), fits->end(), [](const Fit& a, const Fit& b) { return a.piece > b.piece; });
  for (size_t i = 0; i < fits->size(); ++i) {
    const Fit& f = (*fits)[i];
    const int fromX = layout.RackX(f.piece) + half, fromY = layout.RackY(f.piece, n) + half;
    const int toX = layout.CellX(f.col) + half, toY = layout.CellY(f.row) + half;
    play.Press(fromX, fromY);
    if (shot && i == fits->size() / 2) {
      // The last drop's matching balls blink twice (a second); off the board
      // nothing blinks: the picture is the same at every run.
      play.GameMs(1500);
      play.MoveTo(150, 380);
      play.MoveTo(230, 400);
      play.Screenshot("middrag");
    }
    play.MoveTo(toX, toY);
    play.Release(toX, toY);
  }
  const Screen full = StillScreen(play);
  play.Check(CountRacked(layout, full) == 0, "the rack empty");
  // The OK button fades in over a second; the win is the player's click on it.
  play.GameMs(1200);
  play.Click(512, 383);
  play.WaitForAttempt("Ball Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("Ball Game", 1);
  // Free play's clock ran from the first drop: the board's time is kept.
  const int game = layout.sudoku ? 4 : 3;
  play.Check(play.Progress().BestTime(game, 1).value_or(0) > 0, "a best time above 0:00 in the .plr");
}

}  // namespace

PLAY_SCENARIO(BallGame, SolidBoardWonPieceByPiece, play::PlaySetup().InWindowBy("ball-plates-screenshot.sh").Game(3).Puzzle(1).Seed(5)) {
  WinBoard(play, kSolid, true);
}

PLAY_SCENARIO(BallGame, SudokuWonPieceByPiece, play::PlaySetup().Game(4).Puzzle(1).Seed(5)) {
  WinBoard(play, kSudoku, false);
}
