// The ball puzzle's 13 x 13 board generated (its regions grown, tried again
// where they would strand a small open area, burned in, made into pieces,
// ghosts and the rack) beside resetting its cells, in the same run: the
// figure is generate / reset. The game is the program's own on a 13-cell
// puzzle of open cells whose regions shrink as they go ("descend").
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/ForcedGame.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/minigames/BallGame.h"

namespace {

using benchkit::Clock;
using benchkit::Seconds;

constexpr int kBallGame = 3;
constexpr int kThirteenCellPuzzle = 19;

void BM_BallBoard(benchmark::State& state) {
  benchkit::ForcedGame run(kBallGame, kThirteenCellPuzzle);
  auto* game = run.WaitOrSkip<BallGame>(state);
  if (!game) return;
  if (game->boardCells != BallGame::kMaxCells) {
    state.SkipWithError("the puzzle's board is not of 13 cells");
    return;
  }
  // Descending regions shorten the puzzle's length as a board grows.
  const int length = game->length;
  double generateSeconds = 0, resetSeconds = 0;
  long pieces = 0;
  unsigned seed = 1;
  for (auto _ : state) {
    game->length = length;
    RuntimeRandom::Seed(seed++);
    const auto t0 = Clock::now();
    game->BuildBoard();
    const auto t1 = Clock::now();
    pieces += static_cast<long>(game->pieces.size());
    const auto t2 = Clock::now();
    game->ResetCells();
    const auto t3 = Clock::now();
    benchmark::DoNotOptimize(game->cells);
    // The stage deletes the balls of the board before the next.
    state.PauseTiming();
    game->ClearPieces(false);
    run.Frames(1);
    state.ResumeTiming();
    generateSeconds += Seconds(t0, t1);
    resetSeconds += Seconds(t2, t3);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["generate_us"] = 1e6 * generateSeconds / n;
  state.counters["reset_us"] = 1e6 * resetSeconds / n;
  state.counters["generate_over_reset"] = resetSeconds > 0 ? generateSeconds / resetSeconds : 0.0;
  state.counters["pieces_per_board"] = static_cast<double>(pieces) / n;
}
BENCHMARK(BM_BallBoard)->Unit(benchmark::kMillisecond)->Iterations(benchkit::Repeats(20));

}  // namespace
