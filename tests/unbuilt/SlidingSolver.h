#pragma once
// A solver of the 4 x 4 sliding tiles (tile 16 the blank) for the scenario:
// IDA* over single blank moves with Manhattan distances and linear
// conflicts, the estimate weighted so that a scrambled board is solved in
// milliseconds (not in the fewest moves), then runs of moves in one
// direction joined into one click, as a click slides a whole row or column.
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

namespace slidesolve {

constexpr int kSide = 4;
constexpr int kCells = 16;
constexpr int kBlank = 16;
using Board = std::array<int, kCells>;  // tile of each cell, row by row

inline int Estimate(const Board& b) {
  int h = 0;
  for (int i = 0; i < kCells; ++i) {
    if (b[i] == kBlank) continue;
    const int t = b[i] - 1;
    h += std::abs(i / kSide - t / kSide) + std::abs(i % kSide - t % kSide);
  }
  // Two tiles in their home row (column) standing in the wrong order.
  for (int line = 0; line < kSide; ++line)
    for (int a = 0; a < kSide; ++a)
      for (int c = a + 1; c < kSide; ++c) {
        const int ra = b[line * kSide + a] - 1, rc = b[line * kSide + c] - 1;
        if (b[line * kSide + a] != kBlank && b[line * kSide + c] != kBlank && ra / kSide == line &&
            rc / kSide == line && ra > rc)
          h += 2;
        const int ca = b[a * kSide + line] - 1, cc = b[c * kSide + line] - 1;
        if (b[a * kSide + line] != kBlank && b[c * kSide + line] != kBlank && ca % kSide == line &&
            cc % kSide == line && ca > cc)
          h += 2;
      }
  return h;
}

struct Search {
  Board board;
  int blank = 0;
  std::vector<int> path;  // cells the blank moved to
  int weightTenths = 15;
  long nodes = 0;

  // The smallest weighted bound past `bound` met, or -1 when solved.
  int Dive(int g, int bound, int previous) {
    const int h = Estimate(board);
    const int f = g + h * weightTenths / 10;
    if (f > bound) return f;
    if (h == 0) return -1;
    if (++nodes > 20000000) return 1 << 30;
    int next = 1 << 30;
    const int r = blank / kSide, c = blank % kSide;
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : steps) {
      const int nr = r + s[0], nc = c + s[1];
      if (nr < 0 || nr >= kSide || nc < 0 || nc >= kSide) continue;
      const int to = nr * kSide + nc;
      if (to == previous) continue;
      const int from = blank;
      std::swap(board[from], board[to]);
      blank = to;
      path.push_back(to);
      const int t = Dive(g + 1, bound, from);
      if (t == -1) return -1;
      path.pop_back();
      blank = from;
      std::swap(board[from], board[to]);
      if (t < next) next = t;
    }
    return next;
  }
};

// The cells to click, in order; none when the board was not solved.
inline std::optional<std::vector<int>> Solve(const Board& start) {
  Search s{start, 0, {}};
  for (int i = 0; i < kCells; ++i)
    if (start[i] == kBlank) s.blank = i;
  const int firstBlank = s.blank;
  int bound = Estimate(start) * s.weightTenths / 10;
  for (;;) {
    const int t = s.Dive(0, bound, -1);
    if (t == -1) break;
    if (t >= (1 << 30)) return std::nullopt;
    bound = t;
  }
  // A click on a tile of the blank's row or column slides every tile
  // between: a run of blank moves in one direction is one click, on the
  // cell where the run ends.
  std::vector<int> clicks;
  int at = firstBlank, direction = 0;
  for (int to : s.path) {
    const int d = to - at;
    if (d == direction && !clicks.empty())
      clicks.back() = to;
    else
      clicks.push_back(to);
    direction = d;
    at = to;
  }
  return clicks;
}

}  // namespace slidesolvesolve
