// The edge-matching puzzle's 30-tile board built and scrambled, beside the
// same number of exchanges uncounted, in the same run. The build's scramble
// makes max((N+2)^2, 500) = 1024 exchanges and counts the matched seams
// around each of the last 99 (a count looks at every edge of every tile);
// the baseline makes as many exchanges and counts nothing. Figures:
// scramble / exchanges (the seam counts' share) and build / exchanges (the
// whole board: tiles, edges, turns and the scramble). The game is the
// program's own on its 30-tile puzzle.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/ForcedGame.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/minigames/GapWarGame.h"

namespace {

using benchkit::Clock;
using benchkit::Seconds;

constexpr int kGapWarGame = 6;
constexpr int kThirtyTilePuzzle = 25;
constexpr size_t kTiles = 30;

void BM_TileScramble(benchmark::State& state) {
  benchkit::ForcedGame run(kGapWarGame, kThirtyTilePuzzle);
  auto* game = run.WaitOrSkip<GapWarGame>(state);
  if (!game) return;
  if (game->Tiles().size() != kTiles) {
    state.SkipWithError("the puzzle's board is not of 30 tiles");
    return;
  }
  double buildSeconds = 0, scrambleSeconds = 0, exchangeSeconds = 0;
  long exchanges = 0;
  unsigned seed = 1;
  for (auto _ : state) {
    RuntimeRandom::Seed(seed++);
    const auto t0 = Clock::now();
    game->NewPuzzle();
    const auto t1 = Clock::now();
    // The built board scrambled once more, then as many bare exchanges.
    const int before = game->Exchanges();
    const auto t2 = Clock::now();
    game->Scramble();
    const auto t3 = Clock::now();
    const int count = game->Exchanges() - before;
    const auto t4 = Clock::now();
    for (int i = 0; i < count; ++i) game->RandomExchange();
    const auto t5 = Clock::now();
    exchanges += count;
    // The stage deletes the tiles of the board before the next.
    state.PauseTiming();
    game->ClearTiles();
    run.Frames(1);
    state.ResumeTiming();
    buildSeconds += Seconds(t0, t1);
    scrambleSeconds += Seconds(t2, t3);
    exchangeSeconds += Seconds(t4, t5);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_us"] = 1e6 * buildSeconds / n;
  state.counters["scramble_us"] = 1e6 * scrambleSeconds / n;
  state.counters["exchanges_us"] = 1e6 * exchangeSeconds / n;
  state.counters["scramble_over_exchanges"] = exchangeSeconds > 0 ? scrambleSeconds / exchangeSeconds : 0.0;
  state.counters["build_over_exchanges"] = exchangeSeconds > 0 ? buildSeconds / exchangeSeconds : 0.0;
  state.counters["exchanges_per_scramble"] = static_cast<double>(exchanges) / n;
}
BENCHMARK(BM_TileScramble)->Unit(benchmark::kMillisecond)->Iterations(benchkit::Repeats(20));

}  // namespace
