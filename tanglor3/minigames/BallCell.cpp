/*
 * Resets a cell to its defaults; balls it pointed to are not deleted.
 */
#include "tanglor3/minigames/BallCell.h"

void BallCell::Reset(int c, int r) { *this = BallCell{.col = c, .row = r}; }
