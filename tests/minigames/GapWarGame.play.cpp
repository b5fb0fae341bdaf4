// The edge-matching puzzle won as a player wins it: the edges of every tile
// read from the screen, an arrangement where every seam matches found by
// backtracking (turning the tiles that carry a rotate button), the tiles
// turned by their buttons and exchanged by two clicks, and the OK button.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "tanglor3/minigames/GapWarGame.h"
#include "tests/play/PlayKit.h"

namespace {

using play::Rgb;

// The edge colours of the tile set, in colour order.
const Rgb kEdgeColours[] = {{226, 52, 60},  {40, 110, 230}, {46, 170, 70}, {250, 200, 40}, {150, 70, 200},
                            {250, 130, 30}, {30, 190, 200}, {236, 90, 170}, {130, 80, 40}, {150, 210, 50}};
// The quarter size of tile set 1.
constexpr int kQuarter = 40;
// Inside each edge's triangle, clear of the rotate button in the middle.
const Pt kEdgePoints[4] = {{30, 18}, {50, 22}, {30, 58}, {48, 58}};
// The cream rim of a rotate button, round the middle of its tile.
const Rgb kButtonRim = {250, 241, 213};
constexpr int kOkX = 512;
constexpr int kOkY = 383;

using Edges = std::array<int, 4>;

struct Tile {
  Edges edges{};
  bool turns = false;
};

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

Pt Neighbour(int d, Pt cell) {
  return Pt(cell.x + (d % 2 == 1 ? 1 : 0) - (cell.y % 2 == 0 ? 1 : 0), d < 2 ? cell.y - 1 : cell.y + 1);
}

// The cells in board order, the tile standing in each and its edges as shown.
struct Layout {
  std::vector<Pt> cells;
  std::map<std::pair<int, int>, Pt> corners;
  std::vector<Tile> tiles;  // by cell index
  int Index(Pt cell) const {
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i] == cell) return static_cast<int>(i);
    return -1;
  }
};

// For each cell, the tile (by its present cell index) and its quarter turns.
struct Plan {
  std::vector<int> tile;
  std::vector<int> turns;
};

bool Solve(const Layout& board, size_t at, std::vector<bool>& used, Plan& plan, std::vector<Edges>& placed) {
  if (at == board.cells.size()) return true;
  for (size_t t = 0; t < board.tiles.size(); ++t) {
    if (used[t]) continue;
    Edges e = board.tiles[t].edges;
    for (int turn = 0; turn < (board.tiles[t].turns ? 4 : 1); ++turn, e = Turned(e)) {
      bool fits = true;
      for (int d = 0; d < 4 && fits; ++d) {
        const int n = board.Index(Neighbour(d, board.cells[at]));
        if (n >= 0 && n < static_cast<int>(at) && placed[n][3 - d] != e[d]) fits = false;
      }
      if (!fits) continue;
      used[t] = true;
      plan.tile[at] = static_cast<int>(t);
      plan.turns[at] = turn;
      placed[at] = e;
      if (Solve(board, at + 1, used, plan, placed)) return true;
      used[t] = false;
    }
  }
  return false;
}

Layout ReadBoard(play::Player& play) {
  Layout board;
  auto cells = play.Read<GapWarGame>([](const GapWarGame& g) { return g.CellsInView(); });
  std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
  });
  play.MoveTo(1010, 760);
  play.Frames(2);
  const play::Screen screen = play.Look();
  for (const auto& [cell, corner] : cells) {
    board.cells.push_back(cell);
    board.corners[{cell.x, cell.y}] = corner;
    Tile tile;
    for (int e = 0; e < 4; ++e) tile.edges[e] = Nearest(screen.At(corner.x + kEdgePoints[e].x, corner.y + kEdgePoints[e].y));
    // A rotate button in the middle shows its cream rim round it.
    int rim = 0;
    for (const Pt& d : {Pt(9, 0), Pt(-9, 0), Pt(0, 9), Pt(0, -9), Pt(6, 6), Pt(-6, 6), Pt(6, -6), Pt(-6, -6)})
      rim += screen.At(corner.x + kQuarter + d.x, corner.y + kQuarter + d.y).Near(kButtonRim, 14) ? 1 : 0;
    tile.turns = rim >= 3;
    board.tiles.push_back(tile);
  }
  return board;
}

void WaitUnlocked(play::Player& play) {
  for (int wait = 0; play.Read<GapWarGame>([](const GapWarGame& g) { return g.InputLocked(); }); ++wait) {
    if (wait == 200) play.Fail("the tiles never took input again");
    play.GameMs(50);
  }
}

}  // namespace

PLAY_SCENARIO(GapWarGame, WonByTurnsAndExchanges, play::PlaySetup().Game(6).Puzzle(6).Seed(4).Bound(120)) {
  play.WaitForCaption("GapWar");
  play.GameMs(2600);
  WaitUnlocked(play);
  Layout board = ReadBoard(play);
  play.Screenshot("gapwar-scrambled");
  Plan plan{std::vector<int>(board.cells.size(), -1), std::vector<int>(board.cells.size(), 0)};
  std::vector<bool> used(board.tiles.size(), false);
  std::vector<Edges> placed(board.cells.size());
  play.Check(Solve(board, 0, used, plan, placed), "an arrangement where every seam matches");

  // Turns first, each by its button in the middle of the tile.
  for (size_t at = 0; at < board.cells.size(); ++at)
    for (int k = 0; k < plan.turns[at]; ++k) {
      const Pt cell = board.cells[plan.tile[at]];
      const Pt corner = board.corners[{cell.x, cell.y}];
      play.Click(corner.x + kQuarter, corner.y + kQuarter);
      play.GameMs(600);
      WaitUnlocked(play);
    }
  // Then exchanges: where each tile stands now, by its first cell.
  std::vector<int> standing(board.cells.size());  // tile -> cell index
  std::vector<int> holding(board.cells.size());   // cell index -> tile
  for (size_t i = 0; i < standing.size(); ++i) standing[i] = holding[i] = static_cast<int>(i);
  for (size_t at = 0; at < board.cells.size(); ++at) {
    const int want = plan.tile[at];
    const int from = standing[want];
    if (from == static_cast<int>(at)) continue;
    const Pt a = board.corners[{board.cells[from].x, board.cells[from].y}];
    const Pt b = board.corners[{board.cells[at].x, board.cells[at].y}];
    play.Click(a.x + kEdgePoints[0].x, a.y + kEdgePoints[0].y);
    play.Frames(2);
    play.Click(b.x + kEdgePoints[0].x, b.y + kEdgePoints[0].y);
    play.GameMs(400);
    WaitUnlocked(play);
    const int other = holding[at];
    std::swap(holding[at], holding[from]);
    standing[want] = static_cast<int>(at);
    standing[other] = from;
  }
  const Rgb before = play.Pixel(kOkX, kOkY);
  for (int wait = 0; play.Pixel(kOkX, kOkY).Near(before, 40); ++wait) {
    if (wait == 100) play.Fail("the OK button never showed");
    play.GameMs(50);
  }
  play.GameMs(1100);
  play.Click(kOkX, kOkY);
  play.WaitForAttempt("GapWar Game", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("GapWar Game", 6);
}
