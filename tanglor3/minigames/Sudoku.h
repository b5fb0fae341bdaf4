#pragma once
// Makes complete random 9 x 9 sudoku grids (every row, column and 3 x 3 box
// holds 1-9 once) from the puzzle's seeded C-runtime sequence: row 0, column
// 0 and the rest of box 0 are seeded at random, a capped backtracking search
// completes the grid (a seeding it cannot complete within 10000 placed
// digits is dropped and made again), and the digits are relabelled by a
// random permutation. The order of the draws is part of the result: a stored
// seed gives the same grid again.
#include "stagekit2/core/Debug.h"

class Sudoku : public Debug {
 public:
  struct Cell {
    int digit = 0;  // 0 = empty
    int given = 0;  // 1 when placed by the seeding
  };

  static constexpr int kMaxSteps = 10000;

  Sudoku();
  ~Sudoku() override;

  // A new complete grid in `grid`.
  void Generate();
  // Writes the digit when the cell is empty and the digit is in neither its
  // row, its column nor its box.
  bool Place(int digit, int row, int col);
  bool RowContains(int digit, int row) const;
  // Up to 40 tries: 31 random digits, then 1 to 9 in order.
  void SeedCell(int row, int col);
  void Seed();
  // Places digit d in every row, row by row, then d + 1, backtracking.
  bool Solve(int d, int row, int col);
  void ShuffleDigits();
  void ApplyDigits();
  void SwapRows();
  void SwapColumns();
  void Dump();

  // How many seedings the last Generate took.
  int GetSeedings() const { return seedings; }

  // Indexed [row][column]; read by the game.
  Cell grid[9][9];
  bool searching = false;
  // Digits placed since the last seeding began.
  int steps = 0;
  int digitMap[9];

 private:
  bool ColumnContains(int digit, int col) const;
  bool BoxContains(int digit, int row, int col) const;
  // 100 times: two rows (columns) of one band (stack) drawn at random, and
  // exchanged when they differ.
  void SwapLinesInBands(bool columns);

  int seedings = 0;
};
