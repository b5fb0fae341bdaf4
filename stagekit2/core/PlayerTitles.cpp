/*
 * Finds the title for a rating by a linear search over half-open ranges, then steps from it by an
 * offset to reach a neighbouring title. A title and its range share one index, so both lists must
 * grow and empty together.
 */
#include "stagekit2/core/PlayerTitles.h"

void PlayerTitles::Add(const std::u16string& title, const Pt& range) {
  _titles.push_back(title);
  _ranges.push_back(range);
}

void PlayerTitles::Clear() {
  _titles.clear();
  _ranges.clear();
}

int PlayerTitles::IndexWithRating(int rating, int offset) const {
  int found = -1;
  for (int i = 0; i < Count(); ++i) {
    const Pt& range = _ranges[static_cast<size_t>(i)];
    // The upper bound lies outside the range: with (0, 1000) then (1000, 1200), rating 1000 takes
    // the second. Where ranges overlap, the one added first wins.
    if (range.x <= rating && rating < range.y) {
      found = i;
      break;
    }
  }
  const int r = found + offset;
  return r >= 0 && r < Count() ? r : -1;
}

std::u16string PlayerTitles::Title(int rating, int offset) const {
  const int i = IndexWithRating(rating, offset);
  return i < 0 ? std::u16string() : _titles[static_cast<size_t>(i)];
}

Pt PlayerTitles::Range(int rating, int offset) const {
  const int i = IndexWithRating(rating, offset);
  return i < 0 ? Pt(-1, -1) : _ranges[static_cast<size_t>(i)];
}

void PlayerTitles::SetTitle(int rating, const std::u16string& title) {
  const int i = IndexWithRating(rating, 0);
  if (i >= 0) _titles[static_cast<size_t>(i)] = title;
}

void PlayerTitles::SetRange(int index, const Pt& range) {
  if (index >= 0 && index < Count()) _ranges[static_cast<size_t>(index)] = range;
}
