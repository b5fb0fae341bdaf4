#pragma once
// The frame-rate record: the last sample the main stage reported, the number
// of samples, and the mean of a sliding window of the last twenty.
#include <array>

class FrameRate {
 public:
  static constexpr int kWindow = 20;

  void Add(int fps);
  int Last() const { return _last; }
  int Count() const { return _count; }
  // 0 until twenty samples have arrived.
  int MovingAverage() const { return _count >= kWindow ? _average : 0; }
  void SetShown(bool shown) { _shown = shown; }
  bool Shown() const { return _shown; }

 private:
  int _count = 0;
  int _last = 0;
  bool _shown = false;
  int _average = 0;
  std::array<int, kWindow> _window{};
};
