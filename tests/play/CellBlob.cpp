/*
 * Finds the bounds of the picked pixels on a screen, lays a lattice from their top left corner and
 * lists the lattice points that show the colour. ReadCells calls Extent first, takes the corner
 * from it, settles which points diamonds use, then samples near each centre. The strict five-point
 * test finds the bounds and the first diamond; a cell itself needs just one of three single
 * samples.
 */
#include "tests/play/CellBlob.h"

#include <algorithm>
#include <cmath>

namespace play {

// Rounded once from the corner, so a fractional step adds up no error: with left 100, size 40 and
// step 20, u = 3 gives 180.
int CellBlob::CentreX(const Lattice& lattice, int u) const {
  return static_cast<int>(std::lround(left + lattice.size / 2 + lattice.step * u));
}

int CellBlob::CentreY(const Lattice& lattice, int v) const {
  return static_cast<int>(std::lround(top + lattice.size / 2 + lattice.step * v));
}

std::string CellBlob::Text() const {
  std::string text = "at " + std::to_string(left) + ", " + std::to_string(top) + ":";
  for (const GridCell& cell : cells) text += " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
  return text;
}

namespace {

namespace cellblob {

bool Inside(const Screen& screen, int x, int y, const std::function<bool(Rgb)>& picks) {
  return picks(screen.At(x, y)) && picks(screen.At(x - 1, y)) && picks(screen.At(x + 1, y)) &&
         picks(screen.At(x, y - 1)) && picks(screen.At(x, y + 1));
}

}  // namespace cellblob

}  // namespace

Box Extent(const Screen& screen, Box box, const std::function<bool(Rgb)>& picks) {
  // Starts inside out, so with nothing picked x1 stays below x0, which ReadCells tests.
  Box extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x)
      if (cellblob::Inside(screen, x, y, picks)) {
        extent.x0 = std::min(extent.x0, x);
        extent.y0 = std::min(extent.y0, y);
        extent.x1 = std::max(extent.x1, x + 1);
        extent.y1 = std::max(extent.y1, y + 1);
      }
  return extent;
}

CellBlob ReadCells(const Screen& screen, Box box, const Lattice& lattice, const std::function<bool(Rgb)>& picks) {
  CellBlob blob;
  const Box extent = Extent(screen, box, picks);
  if (extent.x1 <= extent.x0) return blob;
  blob.left = extent.x0;
  blob.top = extent.y0;
  const int right = extent.x1 - 1, bottom = extent.y1 - 1;
  auto inside = [&](int x, int y) { return cellblob::Inside(screen, x, y, picks); };
  int parity = 0;
  if (lattice.diamonds) {
    // The first diamond of the top row shows its top corner above its centre.
    int from = blob.left;
    while (!inside(from, blob.top)) ++from;
    int to = from;
    while (to < right && inside(to + 1, blob.top)) ++to;
    const double centre = (from + to) / 2.0;
    // With left 100, size 40, step 20 and the top corner at 140, (140 - 100 - 20) / 20 = 1: cells
    // have u + v odd.
    parity = static_cast<int>(std::lround((centre - blob.left - lattice.size / 2) / lattice.step)) % 2;
  }
  const int aside = static_cast<int>(lattice.size / 6);
  auto shows = [&](int x, int y) {
    return picks(screen.At(x - aside, y - aside)) || picks(screen.At(x + aside, y - aside)) ||
           picks(screen.At(x - aside, y + aside));
  };
  for (int v = 0; blob.CentreY(lattice, v) < bottom; ++v)
    for (int u = 0; blob.CentreX(lattice, u) < right; ++u)
      if ((!lattice.diamonds || (u + v) % 2 == parity) && shows(blob.CentreX(lattice, u), blob.CentreY(lattice, v)))
        blob.cells.push_back({u, v});
  return blob;
}

}  // namespace play
