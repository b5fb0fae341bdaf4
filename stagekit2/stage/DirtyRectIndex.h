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
  // Whether any rectangle that touches r also shares a pixel with it
  // (Rectangle::Intersects).
  bool Overlapped(const Rectangle& r) const;

 private:
  struct Place {
    int x0, y0, x1, y1;
    size_t at;
    const Rectangle* rect;
  };
  // Calls visit with each place that touches r until it returns true.
  template <class Visit>
  bool ForTouching(const Rectangle& r, Visit visit) const;
  std::vector<Place> _places;
  int _widest = 0;
};
