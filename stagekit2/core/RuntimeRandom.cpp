#include "stagekit2/core/RuntimeRandom.h"

#include <atomic>

namespace RuntimeRandom {

namespace {
// The runtime starts as if seeded with 1.
std::atomic<uint32_t> g_state{1};
}  // namespace

void Seed(uint32_t seed) { g_state.store(seed); }

int Next() {
  uint32_t state = g_state.load();
  uint32_t next;
  do {
    next = state * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(state, next));
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace RuntimeRandom
