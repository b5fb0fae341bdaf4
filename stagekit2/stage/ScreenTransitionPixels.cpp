/*
 * Uncovers the new picture cell by cell. The constructor lays a grid over the stage and numbers
 * its cells in _order, TransitionBegin shuffles that list, and DoIt draws as many cells from its
 * front as the eased progress asks for. The order stays fixed while the transition runs, so as the
 * progress rises, cells already shown stay among those drawn.
 */
#include "stagekit2/stage/ScreenTransitionPixels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "stagekit2/core/RandomNumbers.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/CueListener.h"

namespace {

// Cells needed to cover length with cells of size.
int CellsFor(int length, int size) { return length / size + (length % size != 0 ? 1 : 0); }

}  // namespace

ScreenTransitionPixels::ScreenTransitionPixels(AnimationManager* stage, Image* image, int ms, CueListener* listener,
                                               Dimension block, bool throughColour, Color colour)
    : ScreenTransition(stage, image, ms, listener), _block(block), _throughColour(throughColour), _colour(colour) {
  // Both sides must be at least 1 before CellsFor divides by them. A block of 4 x 2 is kept, while
  // 2 x 3 becomes 3 x 3.
  if (_block.w < 1 || _block.h < 1 || static_cast<long long>(_block.w) * _block.h < 8) _block = Dimension(3, 3);
  // Rounded up so the far edge is covered: a width of 640 in blocks of 3 gives 214 columns, the
  // last one reaching past the edge.
  _columns = CellsFor(std::max(StageW(), 0), _block.w);
  _rows = CellsFor(std::max(StageH(), 0), _block.h);
  _order.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
  for (size_t i = 0; i < _order.size(); ++i) _order[i] = static_cast<int>(i);
}

void ScreenTransitionPixels::TransitionBegin() {
  const int n = static_cast<int>(_order.size());
  // Swapping keeps every cell in the list exactly once. The test of n avoids a random range ending
  // at -1.
  for (int pass = 0; pass < 2 && n > 0; ++pass)
    for (int i = 0; i < n; ++i) std::swap(_order[i], _order[RandomNumbers::RandInt(0, n - 1)]);
  ScreenTransition::TransitionBegin();
}

Rectangle ScreenTransitionPixels::Cell(int i) const {
  const int c = _order[static_cast<size_t>(i)];
  // With 214 columns and 3 x 3 blocks, cell 430 is row 2, column 2, at (6, 6). An empty grid never
  // gets here, as DoIt's count is then 0.
  const int row = c / _columns;
  const int column = c % _columns;
  return Rectangle(static_cast<int16_t>(column * _block.w), static_cast<int16_t>(row * _block.h),
                   static_cast<int16_t>(_block.w), static_cast<int16_t>(_block.h));
}

void ScreenTransitionPixels::DoIt(Canvas* canvas, Rectangle* r) {
  if (!canvas || !r) return;
  const float e = static_cast<float>(EasedFraction());
  const int n = static_cast<int>(_order.size());
  {
    CanvasClip clip(canvas, r);
    // An overshooting easing would ask for more cells than there are.
    const int k = std::clamp(static_cast<int>(std::trunc(e * static_cast<float>(n))), 0, n);
    Canvas* fresh = NewPicture();
    SDL_Surface* picture = fresh ? fresh->GetSurface() : nullptr;
    auto showNew = [&](int count) {
      for (int i = 0; i < count; ++i) {
        const Rectangle cell = Cell(i);
        DrawPart(canvas, picture, cell.x, cell.y, cell.w, cell.h, cell.x, cell.y);
      }
    };
    if (!_throughColour) {
      showNew(k);
    } else if (2 * k < n) {
      // Two cells per step fill the stage by half-way: of 100 cells, k = 49 colours 98, and k = 50
      // moves on to the full colour with 50 cells of the new picture.
      for (int i = 0; i < 2 * k; ++i) canvas->FillRect(Cell(i), _colour);
    } else {
      canvas->Clear(_colour);
      showNew(k);
    }
  }
  // The listener gets the eased value before clamping, so it may lie outside 0 to 1; -1 stands in
  // for the offsets.
  if (_listener) _listener->ScreenTransitionDoit(e, -1, -1);
}

void ScreenTransitionPixels::TransitionEnded() { EndWithNewBackground(); }
