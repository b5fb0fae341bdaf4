#include "tanglor3/minigames/WaitingLayout.h"

#include <algorithm>

int WaitingLayout::Scaled(int length, int percent) { return (length * percent + 99) / 100; }

namespace {

// Where the next box goes in an area: along its shelf, or on a new shelf
// below it.
struct Shelf {
  int x = 0, y = 0, height = 0;
};

}  // namespace

bool WaitingLayout::LaySet(const Set& set, int percent, std::vector<Pt>& spots) const {
  spots.clear();
  std::vector<Shelf> shelves;
  for (const Area& a : set.areas) shelves.push_back({a.x, a.y, 0});
  // Past the areas the boxes left over go on shelves below the last one (at
  // the top left without an area), where some of them may still be seen.
  const Area last = set.areas.empty() ? Area{} : set.areas.back();
  const Area below{last.x, last.y + last.h + _gap, std::max(last.w, 1), 1 << 20};
  Shelf over{below.x, below.y, 0};
  bool fits = true;
  // The box goes at the shelf's place in area a when it fits there.
  auto tryIn = [this](const Area& a, Shelf& shelf, int w, int h, Pt& at) {
    Shelf s = shelf;
    if (s.x > a.x && s.x + w > a.x + a.w) s = {a.x, s.y + s.height + _gap, 0};
    if (s.x + w > a.x + a.w || s.y + h > a.y + a.h) return false;
    at = Pt(s.x, s.y);
    shelf = {s.x + w + _gap, s.y, std::max(s.height, h)};
    return true;
  };
  for (const Box& box : set.boxes) {
    const int w = Scaled(box.w, percent) + 2 * _margin, h = Scaled(box.h, percent) + 2 * _margin;
    Pt at;
    bool placed = false;
    for (size_t a = 0; a < set.areas.size() && !placed; ++a) placed = tryIn(set.areas[a], shelves[a], w, h, at);
    if (!placed) {
      fits = false;
      if (!tryIn(below, over, w, h, at)) at = Pt(over.x, over.y), over = {below.x, over.y + h + _gap, 0};
    }
    spots.push_back(Pt(at.x + _margin, at.y + _margin));
  }
  return fits;
}

WaitingLayout::Result WaitingLayout::Lay(const std::vector<Set>& sets, int most, int least) const {
  Result result;
  result.spots.resize(sets.size());
  least = std::min(least, most);
  for (int percent = most; percent >= least; --percent) {
    bool all = true;
    for (size_t s = 0; s < sets.size(); ++s) all = LaySet(sets[s], percent, result.spots[s]) && all;
    result.percent = percent;
    result.fits = all;
    if (all) break;
  }
  return result;
}
