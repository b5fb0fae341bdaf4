// The plates solitaire's largest table, 21 columns x 15 rows x 20 layers
// (6300 plates, 2100 groups of three), dealt with its retries beside
// building its grid of plates alone, in the same run: the figure is
// deal / grid, with the mean number of attempts a deal took (each failed
// attempt builds the grid again). The game is the program's own, started on
// a stacked puzzle; its table is then redealt with the large sizes. The
// test suite's short run (SK_BENCH_QUICK) deals two layers only: under its
// sanitizers the full deal takes several seconds an attempt.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/ForcedGame.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/minigames/PlatesGame.h"

namespace {

using benchkit::Clock;
using benchkit::Seconds;

constexpr int kPlatesGame = 5;
constexpr int kStackedPuzzle = 21;

void BM_PlatesDeal(benchmark::State& state) {
  benchkit::ForcedGame run(kPlatesGame, kStackedPuzzle);
  auto* game = run.WaitOrSkip<PlatesGame>(state);
  if (!game) return;
  game->cols = PlatesGame::kMaxCols;
  game->rows = PlatesGame::kMaxRows;
  game->stacks = benchkit::Quick() ? 2 : PlatesGame::kMaxLayers;
  game->length = 3;
  game->kinds = PlatesGame::kKinds;
  game->skipH.clear();
  game->skipV.clear();

  double dealSeconds = 0, gridSeconds = 0;
  long attempts = 0, failed = 0;
  unsigned seed = 1;
  for (auto _ : state) {
    RuntimeRandom::Seed(seed++);
    const auto t0 = Clock::now();
    const bool dealt = game->Deal();
    const auto t1 = Clock::now();
    attempts += game->dealAttempts;
    failed += dealt ? 0 : 1;
    state.PauseTiming();
    game->RemoveAllPlates();
    run.Frames(1);
    state.ResumeTiming();
    const auto t2 = Clock::now();
    game->BuildGrid();
    const auto t3 = Clock::now();
    state.PauseTiming();
    game->RemoveAllPlates();
    run.Frames(1);
    state.ResumeTiming();
    dealSeconds += Seconds(t0, t1);
    gridSeconds += Seconds(t2, t3);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["deal_ms"] = 1e3 * dealSeconds / n;
  state.counters["grid_ms"] = 1e3 * gridSeconds / n;
  state.counters["deal_over_grid"] = gridSeconds > 0 ? dealSeconds / gridSeconds : 0.0;
  state.counters["attempts_per_deal"] = static_cast<double>(attempts) / n;
  state.counters["failed_deals"] = static_cast<double>(failed);
  state.counters["layers"] = game->stacks;
}
BENCHMARK(BM_PlatesDeal)->Unit(benchmark::kMillisecond)->Iterations(benchkit::Repeats(10));

}  // namespace
