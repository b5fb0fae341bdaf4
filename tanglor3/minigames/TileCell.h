#pragma once
// One cell of a tile game's grid: the piece lying in it (never owned), the
// cell's own place, whether a piece still belongs here, the region number
// while pieces are being built, and the piece whose home it is.
class TilePiece;

struct TileCell {
  enum State { kHole = 0, kSettled = 1, kOpen = 2 };

  // Empty, no tile belongs here, free, at (col, row).
  void Reset(int c, int r) {
    occupant = nullptr;
    spare = 0;
    column = c;
    row = r;
    state = kHole;
    value = -1;
    home = nullptr;
  }

  TilePiece* occupant = nullptr;
  int spare = 0;
  int column = 0;
  int row = 0;
  int state = kHole;
  // The region being built, -1 when free.
  int value = -1;
  TilePiece* home = nullptr;
};
