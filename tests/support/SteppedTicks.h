#pragma once
// A tick count the test steps, put in place of SDL's for the life of the
// object; pauses asked for are recorded instead of slept.
#include <cstdint>
#include <vector>

#include "stagekit2/stage/Ticks.h"

class SteppedTicks {
 public:
  SteppedTicks() {
    s_now = 0;
    s_delays.clear();
    Ticks::Replace([] { return s_now; }, [](uint32_t ms) { s_delays.push_back(ms); });
  }
  ~SteppedTicks() { Ticks::Replace(nullptr, nullptr); }

  void Set(uint32_t now) { s_now = now; }
  void Advance(uint32_t ms) { s_now += ms; }
  const std::vector<uint32_t>& Delays() const { return s_delays; }

 private:
  static inline uint32_t s_now = 0;
  static inline std::vector<uint32_t> s_delays;
};
