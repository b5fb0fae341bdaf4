#include "stagekit2/platform/CpuSpeed.h"

#include <cstdint>
#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define SK_HAS_CYCLE_COUNTER 1
#endif

namespace Platform {

namespace {

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

#ifdef SK_HAS_CYCLE_COUNTER
// Spins until ms milliseconds have passed; with ms 0 it reads the clock once,
// which is the probe that measures the set-up alone.
uint64_t CyclesAcross(unsigned int ms) {
  const uint64_t start = __rdtsc();
  const int64_t until = NowNs() + static_cast<int64_t>(ms) * 1000000;
  while (ms && NowNs() < until) {
  }
  return __rdtsc() - start;
}
#endif

}  // namespace

unsigned int MeasureCpuSpeed(unsigned int repetitions, unsigned int ms) {
  if (repetitions == 0 || ms == 0) return 0;
#ifdef SK_HAS_CYCLE_COUNTER
  uint64_t waits = 0;
  uint64_t probes = 0;
  for (unsigned int i = 0; i < repetitions; ++i) {
    waits += CyclesAcross(ms);
    probes += CyclesAcross(0);
  }
  const uint64_t cycles = waits > probes ? waits - probes : 0;
  return static_cast<unsigned int>(cycles / repetitions / ms / 1000);
#else
  return 0;
#endif
}

}  // namespace Platform

// A later source of the same unity batch must not see it.
#undef SK_HAS_CYCLE_COUNTER
