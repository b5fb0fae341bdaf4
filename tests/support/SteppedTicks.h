#pragma once
// A tick count the test steps, put in place of SDL's for the life of the
// object; pauses the test's own thread asks for are recorded instead of
// slept. Other threads (the resource loader) really sleep: they must not
// touch the record, and they would spin without the pause.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "stagekit2/platform/Ticks.h"

class SteppedTicks {
 public:
  SteppedTicks() {
    s_now = 0;
    s_delays.clear();
    s_owner = std::this_thread::get_id();
    Ticks::Replace([] { return s_now.load(); }, [](uint32_t ms) {
      if (std::this_thread::get_id() == s_owner.load())
        s_delays.push_back(ms);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
  }
  ~SteppedTicks() { Ticks::Replace(nullptr, nullptr); }

  void Set(uint32_t now) { s_now = now; }
  void Advance(uint32_t ms) { s_now += ms; }
  const std::vector<uint32_t>& Delays() const { return s_delays; }

 private:
  static inline std::atomic<uint32_t> s_now = 0;
  static inline std::atomic<std::thread::id> s_owner;
  static inline std::vector<uint32_t> s_delays;
};
