// The racking board's set-up at its cap, 50 attempts back to back (as a new
// puzzle makes them when no attempt builds a board), beside one attempt, in
// the same run: the figure is cap / one, 50 when an attempt costs the same
// however many came before it. Both from the same seed, on the pushing
// mode's largest table (15 lines of three, 30 shots) and on a flat table of
// 15 columns in groups of four. The attempts run within one frame, as in the
// game, so the balls taken off wait for the frame's end together. Also the
// share of attempts that built their board (a new puzzle's mean attempts are
// about its inverse). The game is the test program's own (its table builds
// it), started on its first puzzle; the test suite's short run
// (SK_BENCH_QUICK) makes 10 attempts, not 50.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/ForcedGame.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/games/UnbuiltGames.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/unbuilt/RackEmGame.h"

namespace {

using benchkit::Clock;
using benchkit::Seconds;

constexpr int kRackEmGame = 205;
constexpr int kPushingPuzzle = 5;
constexpr int kFlatPuzzle = 14;
// Under the test suite's sanitizers 50 attempts on both tables take seconds.
constexpr int kQuickAttempts = 2;

struct Figures {
  double oneSeconds = 0;
  double capSeconds = 0;
  long built = 0;
  long rounds = 0;

  double Ratio() const { return oneSeconds > 0 ? capSeconds / oneSeconds : 0.0; }
  double BuiltShare(int attempts) const {
    return rounds > 0 ? static_cast<double>(built) / static_cast<double>(rounds * attempts) : 0.0;
  }
};

void BM_RackEmBuildAttempts(benchmark::State& state) {
  benchkit::ForcedGame run(kRackEmGame, 1, UnbuiltGames::Table());
  auto* game = run.WaitOrSkip<RackEmGame>(state);
  if (!game) return;
  const int attempts = benchkit::Quick() ? kQuickAttempts : RackEmGame::kBoardAttempts;
  Figures pushing, flat;
  unsigned seed = 1;
  for (auto _ : state) {
    for (int puzzle : {kPushingPuzzle, kFlatPuzzle}) {
      state.PauseTiming();
      game->GetMyScript()->ChoosePuzzle(puzzle);
      game->ReadOptions();
      Figures& figures = game->IsFlat() ? flat : pushing;
      RuntimeRandom::Seed(seed);
      state.ResumeTiming();
      const auto t0 = Clock::now();
      game->ClearBoard();
      game->BuildBoard();
      const auto t1 = Clock::now();
      state.PauseTiming();
      run.Frames(1);
      RuntimeRandom::Seed(seed++);
      state.ResumeTiming();
      const auto t2 = Clock::now();
      long builtInCap = 0;
      for (int attempt = 0; attempt < attempts; ++attempt) {
        game->ClearBoard();
        builtInCap += game->BuildBoard() ? 1 : 0;
      }
      const auto t3 = Clock::now();
      state.PauseTiming();
      run.Frames(1);
      state.ResumeTiming();
      figures.oneSeconds += Seconds(t0, t1);
      figures.capSeconds += Seconds(t2, t3);
      figures.built += builtInCap;
      ++figures.rounds;
    }
  }
  const double rounds = static_cast<double>(pushing.rounds + flat.rounds);
  const double one = pushing.oneSeconds + flat.oneSeconds;
  const double cap = pushing.capSeconds + flat.capSeconds;
  state.counters["one_attempt_ms"] = 1e3 * one / rounds;
  state.counters["cap_attempts_ms"] = 1e3 * cap / rounds;
  state.counters["cap_over_one"] = one > 0 ? cap / one : 0.0;
  state.counters["pushing_cap_over_one"] = pushing.Ratio();
  state.counters["flat_cap_over_one"] = flat.Ratio();
  state.counters["pushing_built_share"] = pushing.BuiltShare(attempts);
  state.counters["flat_built_share"] = flat.BuiltShare(attempts);
  state.counters["attempts"] = attempts;
}
BENCHMARK(BM_RackEmBuildAttempts)->Unit(benchmark::kMillisecond)->Iterations(benchkit::Repeats(10));

}  // namespace
