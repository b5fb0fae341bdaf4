/*
 * Finds the regions where the screen differs from a picture laid at (dx, dy). One pass marks the
 * box's differing pixels; the next flood-fills from each mark not yet taken. Parts come ordered by
 * the leftmost pixel of their top row.
 */
#include "tests/play/ScreenParts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace play {

std::vector<ScreenPart> PartsOver(const Screen& screen, const Screen& behind, int dx, int dy, Box box, int threshold,
                                  int join) {
  // An inverted box counts as empty and gives no parts.
  const int w = std::max(box.x1 - box.x0, 0), h = std::max(box.y1 - box.y0, 0);
  // 1: differs from the picture; 2: already in a part.
  std::vector<char> mark(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb a = screen.At(box.x0 + x, box.y0 + y), b = behind.At(box.x0 + x - dx, box.y0 + y - dy);
      const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      mark[static_cast<size_t>(y) * w + x] = most > threshold ? 1 : 0;
    }
  std::vector<ScreenPart> parts;
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (mark[static_cast<size_t>(y) * w + x] != 1) continue;
      ScreenPart part{{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, 0};
      mark[static_cast<size_t>(y) * w + x] = 2;
      todo.assign(1, {x, y});
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        ++part.pixels;
        // x1 and y1 are exclusive: a lone pixel at x 5 spans 5 to 6.
        part.box = {std::min(part.box.x0, box.x0 + px), std::min(part.box.y0, box.y0 + py),
                    std::max(part.box.x1, box.x0 + px + 1), std::max(part.box.y1, box.y0 + py + 1)};
        // join 1 reaches the eight neighbours; join 2 also bridges a gap of one unmarked pixel.
        for (int ny = std::max(py - join, 0); ny <= std::min(py + join, h - 1); ++ny)
          for (int nx = std::max(px - join, 0); nx <= std::min(px + join, w - 1); ++nx) {
            char& m = mark[static_cast<size_t>(ny) * w + nx];
            if (m != 1) continue;
            // Marked when queued, not when popped, so no pixel is counted twice.
            m = 2;
            todo.push_back({nx, ny});
          }
      }
      parts.push_back(part);
    }
  return parts;
}

}  // namespace play
