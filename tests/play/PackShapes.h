#pragma once
// The packing a scenario works out from what it read off the screen: shapes
// of cells laid on a board's free cells so that every free cell is covered
// once, each shape in one of the orientations it can take.
#include <compare>
#include <optional>
#include <vector>

namespace play {

// A cell on the scenario's own grid (what it read: a column and a row, or a
// diamond lattice's half steps).
struct GridCell {
  int x = 0, y = 0;
  auto operator<=>(const GridCell&) const = default;
};

// Where one shape goes: its orientation, and the shift that takes its
// cells (as read) to their board cells.
struct ShapePlace {
  int orientation = 0;
  GridCell shift;
};

// shapes[i][o]: the cells of shape i in orientation o. One place a shape,
// every shape used, or nothing when the free cells cannot be covered so.
std::optional<std::vector<ShapePlace>> PackShapes(const std::vector<GridCell>& freeCells,
                                                  const std::vector<std::vector<std::vector<GridCell>>>& shapes);

}  // namespace play
