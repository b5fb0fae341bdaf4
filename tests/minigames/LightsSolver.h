#pragma once
// A lights board solved as a player with pencil and paper would: every press
// adds one to a fixed set of lights, so the presses that darken a board are
// the solution of a linear system over Z_p (p states a light, a prime), found
// by Gaussian elimination. Shared by the rules' tests and the scripted wins.
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace lightsolve {

constexpr int kSide = 5;
constexpr int kCells = kSide * kSide;

// The rules of a puzzle, as its section gives them.
struct Rules {
  int states = 2;
  int spacing = 1;
  int maxIJ = 5;
  bool wrap = false;
  int Offset() const { return maxIJ == 3 ? 1 : 0; }
  bool InSquare(int v) const { return v >= Offset() && v < Offset() + maxIJ; }
  // Lights that take part: every one with wrap, else the active square's.
  bool InPlay(int c, int r) const { return wrap || (InSquare(c) && InSquare(r)); }
};

// States, row by row: index r * 5 + c.
using Board = std::array<int, kCells>;

// The cells one press at (c, r) advances, once per advance (with wrap a
// cell may be met twice). A neighbour past the square's edge steps once
// back in: to the first line past the last, to the last before the first.
inline std::vector<int> Reach(const Rules& rules, int c, int r) {
  const int s = rules.spacing;
  const int lo = rules.Offset(), hi = lo + rules.maxIJ;
  std::vector<int> cells;
  for (auto [x, y] : {std::pair{c, r}, {c + s, r}, {c, r + s}, {c - s, r}, {c, r - s}}) {
    if (!rules.InPlay(x, y)) continue;
    if (rules.wrap) {
      for (int* v : {&x, &y}) {
        if (*v >= hi) *v = lo;
        if (*v < lo) *v = hi - 1;
      }
    }
    cells.push_back(y * kSide + x);
  }
  return cells;
}

// Presses of a board: (cell, times), or nothing when no set of presses
// darkens it. The presses lie in the active square.
inline std::optional<std::vector<std::pair<int, int>>> Solve(const Rules& rules, const Board& board) {
  const int p = rules.states;
  const auto mod = [p](long v) { return static_cast<int>((v % p + p) % p); };
  const auto inverse = [p, mod](int a) {
    int result = 1;
    for (int e = p - 2; e > 0; --e) result = mod(static_cast<long>(result) * a);
    return result;
  };
  std::vector<int> unknowns;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      if (rules.InSquare(c) && rules.InSquare(r)) unknowns.push_back(r * kSide + c);
  const size_t n = unknowns.size();
  // One row per light in play: its presses' counts, then what it needs.
  std::vector<std::vector<int>> rows;
  std::vector<int> rowCell;
  for (int cell = 0; cell < kCells; ++cell) {
    if (!rules.InPlay(cell % kSide, cell / kSide)) continue;
    rows.emplace_back(n + 1, 0);
    rowCell.push_back(cell);
    rows.back()[n] = mod(-board[cell]);
  }
  for (size_t u = 0; u < n; ++u) {
    for (int cell : Reach(rules, unknowns[u] % kSide, unknowns[u] / kSide)) {
      for (size_t i = 0; i < rows.size(); ++i)
        if (rowCell[i] == cell) rows[i][u] = mod(rows[i][u] + 1);
    }
  }
  std::vector<int> pivotOf(n, -1);
  size_t next = 0;
  for (size_t u = 0; u < n && next < rows.size(); ++u) {
    size_t found = next;
    while (found < rows.size() && rows[found][u] == 0) ++found;
    if (found == rows.size()) continue;
    std::swap(rows[found], rows[next]);
    const int scale = inverse(rows[next][u]);
    for (int& v : rows[next]) v = mod(static_cast<long>(v) * scale);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (i == next || rows[i][u] == 0) continue;
      const int f = rows[i][u];
      for (size_t k = 0; k <= n; ++k) rows[i][k] = mod(rows[i][k] - static_cast<long>(f) * rows[next][k]);
    }
    pivotOf[u] = static_cast<int>(next++);
  }
  for (size_t i = next; i < rows.size(); ++i)
    if (rows[i][n] != 0) return std::nullopt;
  // Free presses stay at 0.
  std::vector<std::pair<int, int>> presses;
  for (size_t u = 0; u < n; ++u)
    if (pivotOf[u] >= 0 && rows[pivotOf[u]][n] != 0) presses.push_back({unknowns[u], rows[pivotOf[u]][n]});
  return presses;
}

// The board after the presses, by the same reach.
inline Board Apply(const Rules& rules, Board board, const std::vector<std::pair<int, int>>& presses) {
  for (auto [cell, times] : presses)
    for (int t = 0; t < times; ++t)
      for (int hit : Reach(rules, cell % kSide, cell / kSide)) board[hit] = (board[hit] + 1) % rules.states;
  return board;
}

}  // namespace lightsolve
