#pragma once
// A tick count the test steps, put in place of SDL's for the life of the
// object; pauses asked for are recorded instead of slept. The resource
// loader's thread reads the clock and pauses too, beside the test's own.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "stagekit2/stage/Ticks.h"

class SteppedTicks {
 public:
  SteppedTicks() {
    s_now = 0;
    {
      std::lock_guard<std::mutex> hold(s_lock);
      s_delays.clear();
    }
    Ticks::Replace([] { return s_now.load(); },
                   [](uint32_t ms) {
                     std::lock_guard<std::mutex> hold(s_lock);
                     s_delays.push_back(ms);
                   });
  }
  ~SteppedTicks() { Ticks::Replace(nullptr, nullptr); }

  void Set(uint32_t now) { s_now = now; }
  void Advance(uint32_t ms) { s_now += ms; }
  std::vector<uint32_t> Delays() const {
    std::lock_guard<std::mutex> hold(s_lock);
    return s_delays;
  }

 private:
  static inline std::atomic<uint32_t> s_now = 0;
  static inline std::mutex s_lock;
  static inline std::vector<uint32_t> s_delays;
};
