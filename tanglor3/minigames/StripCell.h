#pragma once
// One cell of the picture strips' slot table as the game shows it: the
// group whose head stands there (none for an empty slot or one that a
// group's tail covers) and the cell's place on the strip grid.
class PicOnePiece;

struct StripCell {
  PicOnePiece* group = nullptr;
  int column = 0;
  int row = 0;
};
