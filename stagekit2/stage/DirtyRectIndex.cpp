/*
 * Copies each rectangle's edges into places sorted by left edge, then answers queries by scanning
 * a short run of them. Overlapped also reads the original rectangles through their pointers, so
 * these must outlive the index.
 */
#include "stagekit2/stage/DirtyRectIndex.h"

#include <algorithm>

#include "stagekit2/base/Rectangle.h"

DirtyRectIndex::DirtyRectIndex(const std::vector<Rectangle*>& list) {
  _places.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const Rectangle* r = list[i];
    if (!r) continue;
    _places.push_back(Place{r->x, r->y, r->x + r->w, r->y + r->h, i, r});
    // The sort knows only left edges; the greatest width tells how far left a reaching rectangle
    // can start.
    _widest = std::max(_widest, static_cast<int>(r->w));
  }
  std::sort(_places.begin(), _places.end(), [](const Place& a, const Place& b) { return a.x0 < b.x0; });
}

template <class Visit>
bool DirtyRectIndex::ForTouching(const Rectangle& r, Visit visit) const {
  const int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  // Only those starting from x0 - widest to x1 can reach r's columns.
  auto from = std::lower_bound(_places.begin(), _places.end(), x0 - _widest,
                               [](const Place& p, int x) { return p.x0 < x; });
  // Edges count as touching. With x0 100, x1 120 and a widest of 30, the scan covers left edges 70
  // to 120.
  for (auto it = from; it != _places.end() && it->x0 <= x1; ++it)
    if (x0 <= it->x1 && y0 <= it->y1 && y1 >= it->y0 && visit(*it)) return true;
  return false;
}

void DirtyRectIndex::Touching(const Rectangle& r, std::vector<size_t>& found) const {
  found.clear();
  ForTouching(r, [&found](const Place& p) {
    found.push_back(p.at);
    return false;
  });
  // The scan yields left-edge order; callers get list order.
  if (found.size() > 1) std::sort(found.begin(), found.end());
}

bool DirtyRectIndex::Overlapped(const Rectangle& r) const {
  return ForTouching(r, [&r](const Place& p) { return r.Intersects(*p.rect); });
}
