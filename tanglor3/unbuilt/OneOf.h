#pragma once
// Whether a number is one of a short list: the clock and fifteen puzzles pick
// their styles' looks and rules by such lists of style numbers.
#include <algorithm>
#include <initializer_list>

inline bool OneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}
