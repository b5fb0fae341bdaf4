// Making a sudoku grid beside one seeding of it, in the same run: the ratio
// is the figure, with the mean number of seedings a grid took (each dropped
// seeding costs a search of up to 10000 placed digits).
#include <benchmark/benchmark.h>

#include <chrono>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/minigames/Sudoku.h"

namespace {

using Clock = std::chrono::steady_clock;

void SudokuGenerate(benchmark::State& state) {
  Debug::_AllowDebugDotText = false;
  Sudoku sudoku;
  double generateSeconds = 0, seedSeconds = 0;
  long seedings = 0;
  unsigned seed = 1;
  for (auto _ : state) {
    RuntimeRandom::Seed(seed);
    const auto t0 = Clock::now();
    sudoku.Generate();
    const auto t1 = Clock::now();
    seedings += sudoku.GetSeedings();
    RuntimeRandom::Seed(seed);
    const auto t2 = Clock::now();
    sudoku.Seed();
    const auto t3 = Clock::now();
    benchmark::DoNotOptimize(sudoku.grid);
    generateSeconds += std::chrono::duration<double>(t1 - t0).count();
    seedSeconds += std::chrono::duration<double>(t3 - t2).count();
    ++seed;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["generate_us"] = 1e6 * generateSeconds / n;
  state.counters["seed_us"] = 1e6 * seedSeconds / n;
  state.counters["generate_over_seed"] = generateSeconds / seedSeconds;
  state.counters["seedings_per_grid"] = static_cast<double>(seedings) / n;
}
BENCHMARK(SudokuGenerate)->Unit(benchmark::kMicrosecond);

}  // namespace
