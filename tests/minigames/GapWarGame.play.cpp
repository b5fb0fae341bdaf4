// The edge-matching puzzle won as a player wins it: the tiles found on the
// screen and the edges of every tile read from it, an arrangement where every
// seam matches found by backtracking (turning the tiles that carry a rotate
// button), the tiles turned by their buttons and exchanged by two clicks, each
// move awaited until the board comes to rest, and the OK button.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "stagekit2/base/Pt.h"
#include "tests/play/CellBlob.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

using play::GridCell;
using play::Rgb;

// The edge colours of the tile set, in colour order.
const Rgb kEdgeColours[] = {{226, 52, 60},  {40, 110, 230}, {46, 170, 70},  {250, 200, 40}, {150, 70, 200},
                            {250, 130, 30}, {30, 190, 200}, {236, 90, 170}, {130, 80, 40},  {150, 210, 50}};
// The quarter size of tile set 1.
constexpr int kQuarter = 40;
// Its diamonds stand on offset rows.
const play::Lattice kTiles = play::Lattice::Diamonds(2 * kQuarter);
// Below the title, clear of the pointer parked in the corner.
constexpr play::Box kBoardArea{0, 110, 1000, 740};
constexpr play::Region kBoardRegion{0, 110, 1000, 740};
constexpr int kParkX = 1010;
constexpr int kParkY = 760;

namespace gapwargame {

// Two looks this far apart differ while a tile turns or glides, but for a
// glide's overshoot: out past its cell and back, it shows one place twice.
constexpr int kQuietMs = 150;

}  // namespace gapwargame

// Inside each edge's triangle (from the tile's corner), clear of the rotate
// button in the middle.
const Pt kEdgePoints[4] = {{30, 18}, {50, 22}, {30, 58}, {48, 58}};
// The cream rim of a rotate button, round the middle of its tile.
const Rgb kButtonRim = {250, 241, 213};
// On the diamond's outline (from its middle), where a selected tile's
// highlight glows.
const Pt kOutline[] = {{0, -38}, {38, 0}, {0, 38}, {-38, 0}, {19, -19}, {19, 19}, {-19, 19}, {-19, -19}};
// The OK button over the board's middle: its dark letters and its teal.
const Pt kOkLetter{512, 383};
const Pt kOkBody{470, 383};
const Rgb kOkTeal = {40, 124, 143};
// The board takes no clicks for a moment after the scramble comes to rest:
// a click that changed nothing is made again.
constexpr int kTries = 6;

using Edges = std::array<int, 4>;

struct Tile {
  Edges edges{};
  bool turns = false;
};

// The tiles are bright; the night behind them is dark.
bool OnTile(Rgb c) { return std::max({c.r, c.g, c.b}) >= 100; }

int Nearest(const Rgb& c) {
  int best = 0, bestDistance = 1 << 30;
  for (int k = 0; k < 10; ++k) {
    const int dr = c.r - kEdgeColours[k].r, dg = c.g - kEdgeColours[k].g, db = c.b - kEdgeColours[k].b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) bestDistance = d, best = k;
  }
  return best;
}

// One clockwise quarter turn of a tile's colours.
Edges Turned(const Edges& e) { return {e[2], e[0], e[3], e[1]}; }

// Edge d (0 upper left, 1 upper right, 2 lower left, 3 lower right) meets
// the tile half a diamond away that way, on the lattice of offset rows.
GridCell Neighbour(int d, GridCell cell) { return {cell.x + (d % 2 == 1 ? 1 : -1), cell.y + (d < 2 ? -1 : 1)}; }

// The tiles as the screen shows them: where each stands and its edges.
struct Layout {
  play::CellBlob blob;
  std::vector<Tile> tiles;  // by cell index
  int Index(GridCell cell) const {
    const auto at = std::find(blob.cells.begin(), blob.cells.end(), cell);
    return at == blob.cells.end() ? -1 : static_cast<int>(at - blob.cells.begin());
  }
  Pt Middle(int i) const { return Pt(blob.CentreX(kTiles, blob.cells[i].x), blob.CentreY(kTiles, blob.cells[i].y)); }
  Pt Corner(int i) const { return Middle(i) - Pt(kQuarter, kQuarter); }
  int Size() const { return static_cast<int>(blob.cells.size()); }
};

Edges ReadEdges(const play::Screen& screen, Pt corner) {
  Edges edges{};
  for (int e = 0; e < 4; ++e) edges[e] = Nearest(screen.At(corner.x + kEdgePoints[e].x, corner.y + kEdgePoints[e].y));
  return edges;
}

Layout ReadBoard(const play::Screen& screen) {
  Layout board;
  board.blob = play::ReadCells(screen, kBoardArea, kTiles, OnTile);
  for (int i = 0; i < board.Size(); ++i) {
    const Pt corner = board.Corner(i);
    Tile tile;
    tile.edges = ReadEdges(screen, corner);
    // A rotate button in the middle shows its cream rim round it.
    int rim = 0;
    for (const Pt& d : {Pt(9, 0), Pt(-9, 0), Pt(0, 9), Pt(0, -9), Pt(6, 6), Pt(-6, 6), Pt(6, -6), Pt(-6, -6)})
      rim += screen.At(corner.x + kQuarter + d.x, corner.y + kQuarter + d.y).Near(kButtonRim, 14) ? 1 : 0;
    tile.turns = rim >= 3;
    board.tiles.push_back(tile);
  }
  return board;
}

// For each cell, the tile (by its present cell index) and its quarter turns.
struct Plan {
  std::vector<int> tile;
  std::vector<int> turns;
};

bool Solve(const Layout& board, int at, std::vector<bool>& used, Plan& plan, std::vector<Edges>& placed) {
  if (at == board.Size()) return true;
  for (int t = 0; t < board.Size(); ++t) {
    if (used[t]) continue;
    Edges e = board.tiles[t].edges;
    for (int turn = 0; turn < (board.tiles[t].turns ? 4 : 1); ++turn, e = Turned(e)) {
      bool fits = true;
      for (int d = 0; d < 4 && fits; ++d) {
        const int n = board.Index(Neighbour(d, board.blob.cells[at]));
        if (n >= 0 && n < at && placed[n][3 - d] != e[d]) fits = false;
      }
      if (!fits) continue;
      used[t] = true;
      plan.tile[at] = t;
      plan.turns[at] = turn;
      placed[at] = e;
      if (Solve(board, at + 1, used, plan, placed)) return true;
      used[t] = false;
    }
  }
  return false;
}

// An arrangement for the board as read, if there is one.
std::optional<Plan> PlanFor(const Layout& board) {
  Plan plan{std::vector<int>(board.Size(), -1), std::vector<int>(board.Size(), 0)};
  std::vector<bool> used(board.Size(), false);
  std::vector<Edges> placed(board.Size());
  if (!Solve(board, 0, used, plan, placed)) return std::nullopt;
  return plan;
}

// The pointer out of the way, and the board once `agree` looks in a row
// are the same.
play::Screen Settle(play::Player& play, const std::string& what, int agree = 3) {
  play.MoveTo(kParkX, kParkY);
  play::Screen old = play.Look();
  int same = 1;
  for (int look = 0; look < play::Player::kPatience * 1000 / gapwargame::kQuietMs; ++look) {
    play.GameMs(gapwargame::kQuietMs);
    play::Screen now = play.Look();
    same = play::SameIn(old, now, kBoardRegion) ? same + 1 : 1;
    if (same >= agree) return now;
    old = std::move(now);
  }
  play.Fail(what + " (the board never came to rest)");
}

bool ShowsOk(const play::Screen& screen) {
  return !OnTile(screen.At(kOkLetter.x, kOkLetter.y)) && screen.At(kOkBody.x, kOkBody.y).Near(kOkTeal, 24);
}

// A quarter turn by the tile's button; the turned colours show once it rests.
void Turn(play::Player& play, const Layout& board, int cell, Edges& edges) {
  const Pt middle = board.Middle(cell);
  const Edges turned = Turned(edges);
  for (int tries = 0; tries < kTries; ++tries) {
    play.Click(middle.x, middle.y);
    if (ReadEdges(Settle(play, "the tile turned"), board.Corner(cell)) == turned) {
      edges = turned;
      return;
    }
  }
  play.Fail("the tile's button never turned it");
}

// The highlight glows on the outline of a tile clicked once.
void Select(play::Player& play, const Layout& board, int cell) {
  const Pt middle = board.Middle(cell);
  const Pt at = board.Corner(cell) + kEdgePoints[0];
  for (int tries = 0; tries < kTries; ++tries) {
    const play::Screen before = play.Look();
    play.Click(at.x, at.y);
    play.MoveTo(kParkX, kParkY);
    play.Frames(3);
    const play::Screen now = play.Look();
    int glowing = 0;
    for (const Pt& d : kOutline)
      glowing += now.At(middle.x + d.x, middle.y + d.y).Near(before.At(middle.x + d.x, middle.y + d.y), 24) ? 0 : 1;
    if (glowing >= 3) return;
    play.GameMs(gapwargame::kQuietMs);
  }
  play.Fail("the tile never showed it was picked");
}

// The two tiles change places; each shows its colours in the other's cell
// once they rest.
void Exchange(play::Player& play, Layout& board, int from, int to) {
  Select(play, board, from);
  const Pt at = board.Corner(to) + kEdgePoints[0];
  play.Click(at.x, at.y);
  std::swap(board.tiles[from], board.tiles[to]);
  const play::Screen rest = Settle(play, "the tiles exchanged");
  play.Check(ReadEdges(rest, board.Corner(from)) == board.tiles[from].edges &&
                 ReadEdges(rest, board.Corner(to)) == board.tiles[to].edges,
             "the two tiles changed places");
}

}  // namespace

PLAY_SCENARIO(GapWarGame, WonByTurnsAndExchanges, play::PlaySetup().InWindowBy("tiles-screenshots.sh").Game(6).Puzzle(6).Seed(4).Bound(120)) {
  play.WaitForCaption("GapWar");
  play.WaitForLog("Splash state 101");  // the screen has faded in
  // Just after the fade the screen may hold the tiles short of their cells
  // for a few tenths of a second: the first look waits for a longer calm,
  // and a board read that fits no arrangement is looked at again.
  Layout board;
  std::optional<Plan> found;
  for (int look = 0; look < kTries && !found; ++look) {
    board = ReadBoard(Settle(play, "the scrambled tiles at rest", 6));
    found = PlanFor(board);
  }
  play.Screenshot("gapwar-scrambled");
  play.Check(board.Size() > 1, "the tiles found on the screen (" + board.blob.Text() + ")");
  play.Check(found.has_value(), "an arrangement where every seam matches");
  const Plan plan = *found;

  // Turns first, each by its button in the middle of the tile.
  for (int at = 0; at < board.Size(); ++at)
    for (int k = 0; k < plan.turns[at]; ++k) Turn(play, board, plan.tile[at], board.tiles[plan.tile[at]].edges);
  // Then exchanges: where each tile stands now, by its first cell.
  std::vector<int> standing(board.Size());  // tile -> cell index
  std::vector<int> holding(board.Size());   // cell index -> tile
  for (int i = 0; i < board.Size(); ++i) standing[i] = holding[i] = i;
  for (int at = 0; at < board.Size(); ++at) {
    const int want = plan.tile[at];
    const int from = standing[want];
    if (from == at) continue;
    Exchange(play, board, from, at);
    const int other = holding[at];
    std::swap(holding[at], holding[from]);
    standing[want] = at;
    standing[other] = from;
  }
  // The last exchange put it right: the OK button fades in over the board.
  play.Check(ShowsOk(Settle(play, "the OK button shown")), "the OK button over the board");
  play.Click(kOkLetter.x, kOkLetter.y);
  play.WaitForAttempt("GapWar Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("GapWar Game", 6);
}
