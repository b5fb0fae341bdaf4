#pragma once
// The short run of the benchmarks (SK_BENCH_QUICK, the test suite's lane):
// only a check that each still runs to its end, nothing timed.
#include <cstdlib>

namespace benchkit {

inline bool Quick() { return std::getenv("SK_BENCH_QUICK") != nullptr; }

// Measurements of a benchmark: one in the short run.
inline int Repeats(int full) { return Quick() ? 1 : full; }

}  // namespace benchkit
