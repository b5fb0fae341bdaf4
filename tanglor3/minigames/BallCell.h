#pragma once
// One cell of the ball puzzle's board: the ball lying on it, the target
// ball drawn under it, what it must hold and what the board's generation
// scribbles on it.
class BallPiece;

struct BallCell {
  // What a cell's state says.
  static constexpr int kUnset = 0;
  static constexpr int kCovered = 1;  // covered, or needs no ball
  static constexpr int kEmpty = 2;    // must be covered and is empty
  // What its value says, besides the region (0 and up) that owns it.
  static constexpr int kOpen = -1;
  static constexpr int kCutOut = -2;
  // Values above this mark the frontier while a region grows.
  static constexpr int kFrontier = 999;

  // The ball lying here; while the board is made, the cell's own one-ball
  // piece until that ball joins a piece.
  BallPiece* ball = nullptr;
  // The target ball drawn under the cell, if any.
  BallPiece* ghost = nullptr;
  // The ball last placed here (the generation's neighbour search reads it).
  BallPiece* occupant = nullptr;
  int col = 0;
  int row = 0;
  int state = kUnset;
  int value = kOpen;
  // The colour (or sudoku digit) of the ball that belongs here.
  int colour = 0;
  // A preset or burned-in cell: it gets a ghost ball.
  int fixed = 0;
  int areaLabel = 0;
  // No ball may be put here (cut out, or held by a hinted piece).
  int closed = 0;
  // Scratch copy of the digit shown, for the sudoku conflict test.
  int digit = 0;
  // Sudoku: the digit stays hidden until the board is full.
  int single = 0;

  // A fresh cell at (c, r): open, everything else cleared.
  void Reset(int c, int r);
  bool IsCutOut() const { return value == kCutOut; }
};
