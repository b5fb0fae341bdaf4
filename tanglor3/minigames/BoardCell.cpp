/*
 * Empties a cell for reuse, forgetting its piece without deleting it.
 */
#include "tanglor3/minigames/BoardCell.h"

void BoardCell::Reset(int newColumn, int newRow) {
  piece = nullptr;
  column = newColumn;
  row = newRow;
  x = -1;
  y = -1;
}
