#pragma once
// One cell of a Board: the piece standing in it (never owned), its own
// column and row, and its pixel position once the board has computed it.
class CastMemberImage;

struct BoardCell {
  // Empty, at (column, row), position not yet computed.
  void Reset(int column, int row);

  CastMemberImage* piece = nullptr;
  int column = 0;
  int row = 0;
  int x = -1;
  int y = -1;
};
