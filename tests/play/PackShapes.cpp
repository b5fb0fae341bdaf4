/*
 * Packs shapes by backtracking: Fill takes the first open cell in row order, tries the unused
 * shapes' orientations on it and calls itself for the rest. The open cells, used flags and places
 * change together, and a dead end puts back the first two before the next try.
 */
#include "tests/play/PackShapes.h"

#include <algorithm>
#include <set>

namespace play {

namespace {

// Rows first: the first free cell in this order can only be covered by a
// shape's own first cell.
bool Before(const GridCell& a, const GridCell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

struct Search {
  std::set<GridCell, decltype(&Before)> open{&Before};
  const std::vector<std::vector<std::vector<GridCell>>>& shapes;
  std::vector<ShapePlace> places;
  std::vector<bool> used;

  bool Fill() {
    // Full cover is not enough: a shape left over fails too.
    if (open.empty()) return std::all_of(used.begin(), used.end(), [](bool u) { return u; });
    const GridCell first = *open.begin();
    for (size_t i = 0; i < shapes.size(); ++i) {
      if (used[i]) continue;
      for (size_t o = 0; o < shapes[i].size(); ++o) {
        const std::vector<GridCell>& cells = shapes[i][o];
        if (cells.empty()) continue;
        // Cells (1,0), (0,1), (1,1) lead with (1,0); on open cell (0,0) the shift is (-1,0).
        const GridCell lead = *std::min_element(cells.begin(), cells.end(), &Before);
        const GridCell shift{first.x - lead.x, first.y - lead.y};
        std::vector<GridCell> taken;
        for (const GridCell& c : cells) taken.push_back({c.x + shift.x, c.y + shift.y});
        if (!std::all_of(taken.begin(), taken.end(), [this](const GridCell& c) { return open.count(c) != 0; }))
          continue;
        for (const GridCell& c : taken) open.erase(c);
        used[i] = true;
        places[i] = {static_cast<int>(o), shift};
        if (Fill()) return true;
        // The place may stay stale, since a later success overwrites it.
        used[i] = false;
        open.insert(taken.begin(), taken.end());
      }
    }
    return false;
  }
};

}  // namespace

std::optional<std::vector<ShapePlace>> PackShapes(const std::vector<GridCell>& freeCells,
                                                  const std::vector<std::vector<std::vector<GridCell>>>& shapes) {
  // A free cell listed twice counts once in the set.
  Search search{{freeCells.begin(), freeCells.end(), &Before},
                shapes,
                std::vector<ShapePlace>(shapes.size()),
                std::vector<bool>(shapes.size(), false)};
  if (!search.Fill()) return std::nullopt;
  return search.places;
}

}  // namespace play
