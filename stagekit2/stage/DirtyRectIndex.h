#pragma once
// The rectangles a frame repaints, sorted by their left edge, so that each
// member finds the few it reaches without trying them all: the stage asks
// once for every member, and a busy frame has dozens of rectangles.
#include <cstddef>
#include <vector>

class Rectangle;

class DirtyRectIndex {
 public:
  // The places of the list's rectangles as they stand now; null entries
  // reach nothing.
  explicit DirtyRectIndex(const std::vector<Rectangle*>& list);

  // Fills found with the positions in the list, in list order, of the
  // rectangles that touch r (Rectangle::QuickIntersects).
  void Touching(const Rectangle& r, std::vector<size_t>& found) const;

 private:
  struct Place {
    int x0, y0, x1, y1;
    size_t at;
  };
  std::vector<Place> _places;
  int _widest = 0;
};
