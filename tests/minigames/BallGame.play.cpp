// The ball puzzle won as a player wins it, in its solid and sudoku looks, from
// what the screen shows. The pieces wait in the rack beside the board, each
// whole and apart from the others, smaller than on the board: each is read
// there (its shape, and its balls' colours or digits against the balls'
// sheet at the rack's size), and every one must show whole for the board to
// be filled. The board is read too: the ghost balls a piece must land on
// (solid) or the digits already on it (sudoku). A backtracking fit finds
// where every piece goes; each piece is then taken by one of its balls (it
// grows to full size round it) and carried there, and the OK button that
// the full board shows is clicked.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "tests/play/PlayKit.h"
#include "tests/play/ScreenParts.h"

namespace {

namespace ballgame {

using play::Screen;

// Where a look lays out its board, rack and balls on the screen.
struct Layout {
  int originX, originY;  // the board's first cell
  int cell;              // a cell's side, and a ball's
  int cells;             // the board's side in cells
  const char* sheet;     // the balls' pictures: a frame a value, a row a look
  int sheetColumns, sheetRows;
  const char* backdrop;  // the screen's picture, drawn as it is under the rack
  play::Box racks[2];    // where the pieces wait (an empty second box: none)
  bool sudoku;

  int CellX(int col) const { return originX + col * cell; }
  int CellY(int row) const { return originY + row * cell; }
};

constexpr Layout kSolid{439, 187, 50, 9, "images/minigames/Ball/PoolBalls.png", 32, 1,
                        "images/minigames/Ball/backdrop.jpg", {{0, 96, 332, 768}, {0, 0, 0, 0}}, false};
constexpr Layout kSudoku{291, 128, 51, 9, "images/minigames/Ball/PoolBalls2.png", 10, 23,
                         "images/minigames/Ball/sudoku.jpg", {{0, 96, 284, 768}, {758, 96, 1024, 768}}, true};

// What a ball shows: the frame of its sheet (its colour or digit, and its look).
struct Frame {
  int column = 0, row = 0;
};

// The part of a ball compared with the sheet: its middle (the rim shows what
// lies behind).
using Area = Screen::Area;
constexpr Area kWhole{12, 12, 38, 38};
// The mean difference per channel (0-255) within which a ball shows a frame
// (balls are smooth: a ball two pixels off is 6 or more away).
constexpr double kSameBall = 3;
// A racked ball, drawn smaller by the game than by the reader, is nearer than
// this to its own frame and farther from any other.
constexpr double kWholeBall = 12;
// Where the screen differs from the tray by more than this in a channel,
// something lies on it; a piece's balls lie closer than this to each other;
// a ball at the rack's size covers more pixels than this.
constexpr int kTrayNoise = 24;
constexpr int kBallsJoin = 6;
constexpr int kLeastBall = 40;

// The balls' sheet drawn at a scale (each frame round(cell x scale) a side),
// as the rack shows them, to tell a racked ball's frame by.
Screen ScaledSheet(const Screen& sheet, int cell, int columns, int rows, double scale) {
  const int n = static_cast<int>(std::lround(cell * scale));
  std::vector<play::Rgb> pixels(static_cast<size_t>(n * columns) * (n * rows));
  for (int fr = 0; fr < rows; ++fr)
    for (int fc = 0; fc < columns; ++fc)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          const double sx = std::clamp((x + 0.5) / scale - 0.5, 0.0, cell - 1.0);
          const double sy = std::clamp((y + 0.5) / scale - 0.5, 0.0, cell - 1.0);
          const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
          const int x1 = std::min(x0 + 1, cell - 1), y1 = std::min(y0 + 1, cell - 1);
          const double ax = sx - x0, ay = sy - y0;
          auto at = [&](int px, int py) { return sheet.At(fc * cell + px, fr * cell + py); };
          auto mix = [&](uint8_t play::Rgb::*channel) {
            const double top = at(x0, y0).*channel * (1 - ax) + at(x1, y0).*channel * ax;
            const double bottom = at(x0, y1).*channel * (1 - ax) + at(x1, y1).*channel * ax;
            return static_cast<uint8_t>(std::lround(top * (1 - ay) + bottom * ay));
          };
          const size_t index = static_cast<size_t>(fr * n + y) * (n * columns) + fc * n + x;
          pixels[index] = {mix(&play::Rgb::r), mix(&play::Rgb::g), mix(&play::Rgb::b)};
        }
  return Screen(n * columns, n * rows, std::move(pixels));
}

class BallReader {
 public:
  BallReader(const Layout& layout, const Screen& screen)
      : _layout(layout), _screen(screen), _sheet(Screen::Picture(layout.sheet)), _side(layout.cell) {}
  // The balls as the rack shows them, at that scale.
  BallReader(const Layout& layout, const Screen& screen, double scale)
      : _layout(layout),
        _screen(screen),
        _sheet(ScaledSheet(Screen::Picture(layout.sheet), layout.cell, layout.sheetColumns, layout.sheetRows, scale)),
        _side(static_cast<int>(std::lround(layout.cell * scale))) {}

  double Difference(int x, int y, Frame f, Area a) const {
    return _screen.Difference(x, y, _sheet, f.column * _side, f.row * _side, a);
  }
  int Side() const { return _side; }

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
  int _side;
};

// ---------------------------------------------------------------- the board and the pieces

struct Ball {
  int dc, dr;  // from the piece's master ball
  int value;   // its colour, or its digit
};

struct BallPiece {
  int slot;                 // its place in the rack
  std::vector<Ball> balls;  // the master first
};

// A piece as it waits in the rack: where it shows, and where each of its
// balls' middles lies there (as its balls).
struct Racked {
  play::Box box;
  BallPiece piece;
  std::vector<std::pair<int, int>> middles;
};

struct BallBoard {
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
BallBoard ReadBoard(const Layout& layout, const Screen& screen) {
  const BallReader reader(layout, screen);
  BallBoard board;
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

// A ball's picture lies this far in from its frame's edge (its soft shadow
// below it): the box of a piece's balls on the screen is that much smaller
// than the cells it spans.
constexpr double kBallInset = 3;
// A racked piece's box spans a whole number of cells at the rack's scale:
// the largest scale (in percent) at which every piece's box does, within
// this part of a cell.
constexpr double kWholeCells = 0.15;

double RackScale(const Layout& layout, const std::vector<play::ScreenPart>& parts) {
  for (int percent = 100; percent >= 15; --percent) {
    const double s = percent / 100.0, side = layout.cell * s;
    double worst = 0;
    for (const play::ScreenPart& part : parts)
      for (const int length : {part.box.x1 - part.box.x0, part.box.y1 - part.box.y0}) {
        const double cells = (length + 2 * kBallInset * s) / side;
        worst = std::max(worst, std::abs(cells - std::lround(cells)) + (cells < 0.5 ? 1 : 0));
      }
    if (worst <= kWholeCells) return s;
  }
  return 0;
}

// Each part of the rack as a piece: its balls on the cells its box spans, a
// ball's frame the one its middle shows best at the rack's scale. A ball
// that shows no frame whole fails the play: something hides it.
std::vector<Racked> ReadRack(play::Player& play, const Layout& layout, const Screen& screen,
                             const std::vector<play::ScreenPart>& parts, double scale) {
  const BallReader reader(layout, screen, scale);
  const Screen backdrop = Screen::Picture(layout.backdrop);
  const int side = reader.Side();
  // The middle of a ball at the rack's scale, where its colour (and digit) lie.
  const Area middle{side / 4, side / 4, side * 3 / 4, side * 9 / 10};
  std::vector<Racked> racked;
  for (const play::ScreenPart& part : parts) {
    Racked r{part.box, {static_cast<int>(racked.size()), {}}, {}};
    const double inset = kBallInset * scale;
    const double w = part.box.x1 - part.box.x0 + 2 * inset, h = part.box.y1 - part.box.y0 + 2 * inset;
    const int cols = static_cast<int>(std::lround(w / (layout.cell * scale)));
    const int rows = static_cast<int>(std::lround(h / (layout.cell * scale)));
    const double stepX = w / cols, stepY = h / rows;
    int look = -1;
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col) {
        const int x = static_cast<int>(std::lround(part.box.x0 - inset + col * stepX));
        const int y = static_cast<int>(std::lround(part.box.y0 - inset + row * stepY));
        // The cell holds a ball where its middle is no tray.
        const play::Rgb centre = screen.At(x + side / 2, y + side / 2);
        if (centre.Near(backdrop.At(x + side / 2, y + side / 2), kTrayNoise)) continue;
        double best = 1e9;
        Frame frame;
        for (int oy = -2; oy <= 2; ++oy)
          for (int ox = -2; ox <= 2; ++ox) {
            double d = 0;
            const Frame f = reader.Nearest(x + ox, y + oy, middle, look, &d);
            if (d < best) best = d, frame = f;
          }
        if (best > kWholeBall) play.Fail("a racked ball shows whole (the one at " + std::to_string(x) + ", " +
                                         std::to_string(y) + " is " + std::to_string(best) + " off its picture)");
        // A sudoku piece is of one look.
        if (layout.sudoku) look = frame.row;
        r.piece.balls.push_back({col, row, frame.column});
        r.middles.push_back({x + side / 2, y + side / 2});
      }
    racked.push_back(r);
  }
  return racked;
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
  Fitter(BallBoard board, std::vector<BallPiece> pieces, bool sudoku)
      : _board(std::move(board)), _pieces(std::move(pieces)), _sudoku(sudoku), _used(_pieces.size(), 0) {
    for (BallPiece& p : _pieces) {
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

  static std::vector<int> Signature(const BallPiece& p) {
    std::vector<int> s;
    for (const Ball& b : p.balls) s.insert(s.end(), {b.dc - p.balls.front().dc, b.dr - p.balls.front().dr, b.value});
    return s;
  }

  bool Fits(const BallPiece& p, int col, int row) const {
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

  void Lay(const BallPiece& p, int col, int row, bool on) {
    for (const Ball& b : p.balls) {
      const int i = _board.At(col + b.dc, row + b.dr);
      _filled[i] = on;
      if (_sudoku) _board.digit[i] = on ? b.value : 0;
    }
  }

  BallBoard _board;
  std::vector<BallPiece> _pieces;
  bool _sudoku;
  std::vector<char> _used;
  std::vector<char> _filled;
  std::vector<Fit> _fits;
  long _nodes = 0;
};

// ---------------------------------------------------------------- the player

// The screen as it stands still, the pointer (the game draws it) out of the
// way: below the board, clear of the racks.
Screen StillScreen(play::Player& play) {
  play.MoveTo(540, 760);
  return play.LookStill();
}

// The pieces waiting in the rack: each part of the trays where the screen is
// not the tray. Parts of one piece touch; pieces lie apart.
std::vector<play::ScreenPart> RackParts(const Layout& layout, const Screen& screen) {
  const Screen backdrop = Screen::Picture(layout.backdrop);
  std::vector<play::ScreenPart> parts;
  for (const play::Box& rack : layout.racks) {
    if (rack.x1 <= rack.x0) continue;
    for (const play::ScreenPart& part : play::PartsOver(screen, backdrop, 0, 0, rack, kTrayNoise, kBallsJoin))
      if (part.pixels >= kLeastBall) parts.push_back(part);
  }
  return parts;
}

// Every waiting piece shows whole: inside the window, below the HUD, apart
// from every other piece (with room between them, as the parts found keep).
void CheckWholeAndApart(play::Player& play, const std::vector<play::ScreenPart>& parts) {
  for (size_t k = 0; k < parts.size(); ++k) {
    const play::Box& a = parts[k].box;
    play.Check(a.x0 > 0 && a.y0 >= 54 && a.x1 < 1024 && a.y1 < 768, "a racked piece inside the window");
    for (size_t j = 0; j < k; ++j) {
      const play::Box& b = parts[j].box;
      play.Check(a.x0 >= b.x1 || b.x0 >= a.x1 || a.y0 >= b.y1 || b.y0 >= a.y1, "racked pieces apart");
    }
  }
}

// shot: half way through, one piece is held beside the rack, grown to its
// full size, for a screenshot (tests/extra's golden picture).
void WinBoard(play::Player& play, const Layout& layout, bool shot) {
  play.WaitForCaption("BallGame");
  // Play begins once the screen has faded in and stands still, the rack filled.
  Screen start = StillScreen(play);
  std::vector<play::ScreenPart> parts = RackParts(layout, start);
  for (int tries = 0; parts.empty() && tries < 100; ++tries) {
    start = StillScreen(play);
    parts = RackParts(layout, start);
  }
  play.Check(!parts.empty(), "pieces in the rack");
  CheckWholeAndApart(play, parts);
  const double scale = RackScale(layout, parts);
  play.Check(scale > 0, "the racked pieces' boxes span whole cells at one scale");
  const BallBoard board = ReadBoard(layout, start);
  const std::vector<Racked> racked = ReadRack(play, layout, start, parts, scale);
  size_t balls = 0, need = 0;
  for (const Racked& r : racked) balls += r.piece.balls.size();
  for (char n : board.need) need += n;
  play.Check(balls == need, "as many balls in the rack as the board needs");

  std::vector<BallPiece> pieces;
  for (const Racked& r : racked) pieces.push_back(r.piece);
  std::optional<std::vector<Fit>> fits = Fitter(board, pieces, layout.sudoku).Solve();
  if (!fits) play.Fail("a fit of the pieces read from the screen onto the board read from it");
  for (size_t i = 0; i < fits->size(); ++i) {
    const Fit& f = (*fits)[i];
    // Taken by its first ball, which stays under the pointer as the piece grows.
    const Racked& r = racked[static_cast<size_t>(f.piece)];
    const Ball& by = r.piece.balls.front();
    const auto [fromX, fromY] = r.middles.front();
    const int toX = layout.CellX(f.col + by.dc) + layout.cell / 2, toY = layout.CellY(f.row + by.dr) + layout.cell / 2;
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
    // A player takes a while over a board: its time is kept in whole seconds.
    if (i == 0) play.GameMs(1000);
  }
  const Screen full = StillScreen(play);
  play.Check(RackParts(layout, full).empty(), "the rack empty");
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

}  // namespace ballgame

}  // namespace

PLAY_SCENARIO(BallGame, SolidBoardWonPieceByPiece, play::PlaySetup().InWindowBy("ball-plates-screenshot.sh").Game(3).Puzzle(1).Seed(5)) {
  ballgame::WinBoard(play, ballgame::kSolid, true);
}

PLAY_SCENARIO(BallGame, SudokuWonPieceByPiece, play::PlaySetup().Game(4).Puzzle(1).Seed(5)) {
  ballgame::WinBoard(play, ballgame::kSudoku, false);
}
