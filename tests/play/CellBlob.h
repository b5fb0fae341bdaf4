#pragma once
// What a scenario reads of tiles on the screen: the cells that show a colour
// (or whatever a test picks out), on the lattice of a board's tiles, from the
// corner of the box round them.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/play/PackShapes.h"
#include "tests/play/Player.h"

namespace play {

// A part of the screen: x0 <= x < x1, y0 <= y < y1.
struct Box {
  int x0, y0, x1, y1;
};

// Tiles size pixels wide whose centres lie step apart; diamonds on offset
// rows lie half a tile apart both ways, on every other point of the lattice.
struct Lattice {
  double size;
  double step;
  bool diamonds = false;
  static Lattice Squares(double size, double step) { return {size, step, false}; }
  static Lattice Diamonds(double size) { return {size, size / 2, true}; }
  Lattice Scaled(double scale) const { return {size * scale, step * scale, diamonds}; }
};

struct CellBlob {
  // The corner of the tiles' pictures.
  int left = INT_MAX, top = INT_MAX;
  // Rows first; (0, 0) is the lattice's point at the corner.
  std::vector<GridCell> cells;
  int CentreX(const Lattice& lattice, int u) const;
  int CentreY(const Lattice& lattice, int v) const;
  std::string Text() const;
};

// The box round the points picked in the box (empty: x1 <= x0). A point
// counts where it and its four neighbours are picked: the soft edge where
// one colour meets another may pass for a third.
Box Extent(const Screen& screen, Box box, const std::function<bool(Rgb)>& picks);

// Each cell is looked at a little off its centre, up left, up right and
// down left: the pointer held on a piece (its tip there) hides one at most.
CellBlob ReadCells(const Screen& screen, Box box, const Lattice& lattice, const std::function<bool(Rgb)>& picks);

}  // namespace play
