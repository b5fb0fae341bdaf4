/*
 * Cuts a grid into rectangles, then trades the rectangles' places. Make fills two records through
 * Add: the block list, and the size and used mark of each covered cell. Swap and Shuffle change
 * only the list, so the cells keep the sizes laid at the home places until Empty or another Make.
 */
#include "tanglor3/minigames/BlockLayout.h"

#include <algorithm>

#include "stagekit2/core/RuntimeRandom.h"

BlockLayout::BlockLayout(int columns, int rows)
    : _columns(std::max(columns, 0)), _rows(std::max(rows, 0)), _cells(static_cast<size_t>(_columns * _rows)) {}

void BlockLayout::Empty(int column, int row) {
  if (column < 0 || row < 0 || column >= _columns || row >= _rows) return;
  At(column, row) = Cell();
}

int BlockLayout::WidthAt(int column, int row) const {
  return column >= 0 && row >= 0 && column < _columns && row < _rows ? At(column, row).w : -1;
}

int BlockLayout::HeightAt(int column, int row) const {
  return column >= 0 && row >= 0 && column < _columns && row < _rows ? At(column, row).h : -1;
}

void BlockLayout::Add(int column, int row, int w, int h, bool fixed) {
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) At(column + i, row + j) = {w, h, true};
  _blocks.push_back({column, row, w, h, column, row, fixed});
}

void BlockLayout::Make(const Options& options) {
  std::fill(_cells.begin(), _cells.end(), Cell{});
  _blocks.clear();
  const int cap = std::max(options.maxBlock, 1);
  if (options.lockBorder != 0) {
    for (int c = 0; c < _columns; ++c)
      for (int r = 0; r < _rows; ++r) {
        const bool border = c == 0 || r == 0 || (options.lockBorder == 2 && (c == _columns - 1 || r == _rows - 1));
        if (border) Add(c, r, 1, 1, true);
      }
  }
  for (int c = 0; c < _columns; ++c)
    for (int r = 0; r < _rows; ++r) {
      if (At(c, r).used) continue;
      // The scan goes down each column, so a block reaching in from the left also covers this
      // column in the same rows. Measuring one row and one column is therefore enough to find a
      // free a by b rectangle.
      int a = 0, b = 0;
      while (c + a < _columns && a < cap && !At(c + a, r).used) ++a;
      while (r + b < _rows && b < cap && !At(c, r + b).used) ++b;
      int w = a, h = b;
      if (options.forceFlat != 0) {
        if (a > 1 && b > 1) {
          if (RuntimeRandom::Next() % 2 == 0) {
            h = 1;
            // With a run of 4, remainders 0 to 2 give widths 2 to 4.
            w = RuntimeRandom::Next() % (a - 1) + 2;
          } else {
            w = 1;
            h = RuntimeRandom::Next() % (b - 1) + 2;
          }
        }
      } else if (options.forceTwo != 0) {
        // Only a run that reaches the cap thins the block: at cap 2, a free 2 by 2 becomes 1 by 2
        // or 2 by 1.
        if (a == cap && b == cap) {
          if (RuntimeRandom::Next() % 2 == 1)
            w = 1;
          else
            h = 1;
        } else if (a == cap) {
          h = 1;
        } else if (b == cap) {
          w = 1;
        }
      } else {
        w = RuntimeRandom::Next() % a + 1;
        h = RuntimeRandom::Next() % b + 1;
      }
      Add(c, r, w, h, false);
    }
}

bool BlockLayout::Swap(int a, int b) {
  Block& first = _blocks[a];
  Block& second = _blocks[b];
  if (first.fixed || second.fixed) return false;
  std::swap(first.column, second.column);
  std::swap(first.row, second.row);
  return true;
}

void BlockLayout::Shuffle() {
  const int n = static_cast<int>(_blocks.size());
  // No blocks would mean a remainder by zero below, and a single block has no partner.
  if (n < 2) return;
  for (int k = 0; k < kShuffleSwaps; ++k) {
    const int a = RuntimeRandom::Next() % n;
    const int b = RuntimeRandom::Next() % n;
    if (a != b) Swap(a, b);
  }
  // Of five blocks, block 2 at home trades with block 4, and block 4 at home with block 3.
  for (int i = 0; i < n; ++i)
    if (_blocks[i].AtHome()) Swap(i, i == n - 1 ? n - 2 : n - 1);
}
