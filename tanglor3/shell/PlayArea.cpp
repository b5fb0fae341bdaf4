// The play area and its grid of cells.
#include "tanglor3/shell/PlayArea.h"

#include <algorithm>

#include "stagekit2/core/RuntimeRandom.h"

namespace {
namespace playarea {

// The margins of the board picture's sockets from its edges: the grid's
// cells are the sockets (tools/content/60-tanglor-backgrounds.py draws them
// at the same places).
constexpr int kSocketMarginX = 50;
constexpr int kSocketMarginY = 40;
// The sockets drawn: 11 x 7 whatever the grid; a smaller grid takes the
// middle columns from the top.
constexpr int kSocketColumns = 11;
constexpr int kSocketRows = 7;

}  // namespace playarea
}  // namespace

void PlayArea::Compute(int marginX, int marginY, bool lowered, bool upTop, bool spread) {
  left = marginX + 12;
  top = marginY + 56;
  if (lowered) top = marginY + 156;
  if (upTop) top += 10;
  width = 1000 - 2 * marginX;
  height = 656 - top - marginY;
  if (spread) top -= 40;
}

void PlayArea::FitGrid(bool sockets, int gridColumns, int gridRows, int marginX, int marginY) {
  columns = std::clamp(gridColumns, 1, kMostColumns);
  rows = std::clamp(gridRows, 1, kMostRows);
  if (!sockets) {
    // The singles' cells spread over the play area.
    stepX = 1000.0 / (gridColumns - 1) - static_cast<double>(marginX + left) / (gridColumns - 1);
    stepY = 620.0 / (gridRows - 1) - static_cast<double>(marginY + top) / (gridRows - 1);
    origin = Pt(left, top);
    columnShift = 0;
    return;
  }
  // Every piece of the grid layout sits in a socket of the board picture,
  // each apart from the others and in the player's reach.
  using namespace playarea;
  stepX = static_cast<double>(kBoardW - 2 * kSocketMarginX) / (kSocketColumns - 1);
  stepY = static_cast<double>(kBoardH - 2 * kSocketMarginY) / (kSocketRows - 1);
  columnShift = std::max((kSocketColumns - gridColumns) / 2, 0);
  origin = Pt(kBoardX + kSocketMarginX + static_cast<int>(stepX * columnShift), kBoardY + kSocketMarginY);
}

void PlayArea::ClearCells(bool lockBottom) {
  for (auto& column : cells) column.fill(0);
  if (lockBottom)
    for (int c = 0; c < columns; c += 2) cells[c][rows - 1] = 1;
}

int PlayArea::FreeCells() const {
  int free = 0;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) free += cells[c][r] == 0;
  return free;
}

void PlayArea::FreeCell(Pt cell) {
  if (cell.x >= 0 && cell.x < columns && cell.y >= 0 && cell.y < rows) cells[cell.x][cell.y] = 0;
}

bool PlayArea::TakeCell(Pt* centre, Pt* cell) {
  const int free = FreeCells();
  if (free == 0) return false;
  int pick = RuntimeRandom::Next() % free;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      if (cells[c][r] != 0 || pick-- != 0) continue;
      cells[c][r] = 1;
      *cell = Pt(c, r);
      // Half a row lower in the even columns of the sockets.
      const double half = (c + columnShift) % 2 == 0 ? stepY / 2 : 0;
      centre->x = origin.x + static_cast<int>(stepX * c);
      centre->y = origin.y + static_cast<int>(stepY * r + half);
      return true;
    }
  return false;
}

Pt PlayArea::RandomPoint(int side) const {
  int x0 = left;
  int w = std::max(width, 1);
  if (side == 0 || side == 1) {
    w = std::max(width / 2, 1);
    x0 = left + side * w;
  }
  const int x = x0 + RuntimeRandom::Next() % w;
  const int y = top + RuntimeRandom::Next() % std::max(height, 1);
  return Pt(x, y);
}
