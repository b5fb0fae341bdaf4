/*
 * Builds a full grid in stages that share grid and steps: Seed empties the cells and places the
 * given ones, Solve fills the rest and takes back only its own digits, and the relabelling runs
 * last. Seeding and search both write through Place, so the sudoku rules are checked and the steps
 * counted in one spot. SwapRows and SwapColumns rearrange a grid separately; Generate does not
 * call them.
 */
#include "tanglor3/minigames/Sudoku.h"

#include <string>
#include <utility>

#include "stagekit2/core/RuntimeRandom.h"

namespace {

bool InGrid(int row, int col) { return row >= 0 && row < 9 && col >= 0 && col < 9; }

}  // namespace

Sudoku::Sudoku() {
  SetName(u"Sudoku");
  for (int i = 0; i < 9; ++i) digitMap[i] = i + 1;
}

Sudoku::~Sudoku() = default;

void Sudoku::Generate() {
  seedings = 0;
  do {
    // Seeded digits count too, since Seed also goes through Place.
    steps = 0;
    searching = false;
    Seed();
    ++seedings;
  } while (!Solve(1, 0, 0));
  ShuffleDigits();
  ApplyDigits();
}

bool Sudoku::RowContains(int digit, int row) const {
  for (int col = 0; col < 9; ++col)
    if (grid[row][col].digit == digit) return true;
  return false;
}

bool Sudoku::ColumnContains(int digit, int col) const {
  for (int row = 0; row < 9; ++row)
    if (grid[row][col].digit == digit) return true;
  return false;
}

bool Sudoku::BoxContains(int digit, int row, int col) const {
  const int top = row - row % 3, left = col - col % 3;
  for (int r = top; r < top + 3; ++r)
    for (int c = left; c < left + 3; ++c)
      if (grid[r][c].digit == digit) return true;
  return false;
}

bool Sudoku::Place(int digit, int row, int col) {
  if (!InGrid(row, col) || digit < 1 || digit > 9) return false;
  Cell& cell = grid[row][col];
  // A digit already in the row is refused whether or not a search runs: a
  // placement that wrote nothing is not reported as made.
  if (cell.digit != 0 || RowContains(digit, row) || ColumnContains(digit, col) || BoxContains(digit, row, col))
    return false;
  cell.digit = digit;
  ++steps;
  return true;
}

void Sudoku::SeedCell(int row, int col) {
  for (int k = 0; k < 40; ++k) {
    // From k 31 on, k - 30 runs from 1 to 9. If none fits, the cell stays empty and not given, and
    // is left to the search.
    const int digit = k < 31 ? RuntimeRandom::Next() % 9 + 1 : k - 30;
    if (Place(digit, row, col)) {
      grid[row][col].given = 1;
      return;
    }
  }
}

void Sudoku::Seed() {
  for (auto& row : grid)
    for (Cell& cell : row) cell = Cell();
  for (int col = 0; col < 9; ++col) SeedCell(0, col);
  for (int row = 1; row < 9; ++row) SeedCell(row, 0);
  SeedCell(1, 1);
  SeedCell(1, 2);
  SeedCell(2, 1);
  SeedCell(2, 2);
}

bool Sudoku::Solve(int d, int row, int col) {
  if (!InGrid(row, col) || d < 1 || d > 9) return false;
  for (;;) {
    searching = true;
    if (steps > kMaxSteps) return false;
    for (;;) {
      // Given cells are passed over; past the last column, on to the next row.
      while (grid[row][col].given) {
        // Outside the full row 0, Seed gives cells only in columns 0 to 2, so running off the end
        // of a row here skips no row that still lacks d.
        if (++col > 8) {
          if (row == 8) return false;
          ++row;
          col = 0;
        }
      }
      // Rows that already hold d are done; after the last row, the next digit.
      while (RowContains(d, row)) {
        col = 0;
        if (++row > 8) {
          if (d == 9) return true;
          ++d;
          row = 0;
        }
      }
      if (Place(d, row, col)) break;
      if (col == 8) return false;
      ++col;
    }
    // Each call settles d in one row and leaves the rows below, then the higher digits, to the
    // next call.
    const bool solved = row < 8 ? Solve(d, row + 1, 0) : (d == 9 || Solve(d + 1, 0, 0));
    if (solved) return true;
    Cell& cell = grid[row][col];
    if (cell.digit != d || cell.given) return false;
    // Taking a digit back does not lower steps. Once the cap is passed, the open calls therefore
    // fail one after another, and Generate seeds again.
    cell.digit = 0;
    if (col == 8) return false;
    ++col;
  }
}

void Sudoku::ShuffleDigits() {
  for (int i = 0; i < 9; ++i) digitMap[i] = i + 1;
  for (int n = 9, p = 0; n >= 2; --n, ++p) {
    // Picks among the n entries from p on: at p 2, n is 7 and entries 2 to 8 can be chosen.
    const int r = RuntimeRandom::Next() % n;
    if (r != 0) std::swap(digitMap[p], digitMap[p + r]);
  }
}

void Sudoku::ApplyDigits() {
  // The map is one to one, so equal digits stay equal, different ones stay different, and the grid
  // stays valid.
  for (auto& row : grid)
    for (Cell& cell : row)
      if (cell.digit >= 1 && cell.digit <= 9) cell.digit = digitMap[cell.digit - 1];
}

void Sudoku::SwapRows() { SwapLinesInBands(false); }

void Sudoku::SwapColumns() { SwapLinesInBands(true); }

void Sudoku::SwapLinesInBands(bool columns) {
  for (int i = 0; i < 100; ++i) {
    const int a = RuntimeRandom::Next() % 3;
    const int b = RuntimeRandom::Next() % 3;
    const int band = 3 * (RuntimeRandom::Next() % 3);
    if (a == b) continue;
    for (int k = 0; k < 9; ++k) {
      Cell& first = columns ? grid[k][band + a] : grid[band + a][k];
      Cell& second = columns ? grid[k][band + b] : grid[band + b][k];
      std::swap(first.digit, second.digit);
    }
  }
}

void Sudoku::Dump() {
  const std::u16string dashes(23, u'-');
  DebugVar2(0, u"%ls", dashes.c_str());
  for (int row = 0; row < 9; ++row) {
    const Cell* c = grid[row];
    DebugVar2(0, u"%d%d%d %d%d%d %d%d%d", c[0].digit, c[1].digit, c[2].digit, c[3].digit, c[4].digit, c[5].digit,
              c[6].digit, c[7].digit, c[8].digit);
    if (row % 3 == 2) DebugVar2(0, u"%ls", u"");
  }
  DebugVar2(0, u"%ls", dashes.c_str());
}
