/*
 * Shifts each sample into a fixed window and takes the mean over the whole window.
 */
#include "stagekit2/core/FrameRate.h"

#include <algorithm>

void FrameRate::Add(int fps) {
  ++_count;
  _last = fps;
  std::rotate(_window.begin(), _window.begin() + 1, _window.end());
  _window.back() = fps;
  long long sum = 0;
  for (int sample : _window) sum += sample;
  _average = static_cast<int>(sum / kWindow);
}
