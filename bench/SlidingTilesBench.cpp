// The sliding tiles' set-up (1000 random clicks under the style's rule, then
// more while some tile is home) beside as many clicks of style 1 (a tile
// slides toward the blank), in the same run: the figure is set-up / clicks,
// over every style the puzzles play, with the mean clicks a set-up made and
// the highest figure of a single style. The game is the program's own
// (the test program's table builds it), started on its first puzzle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <utility>

#include "bench/ForcedGame.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/games/UnbuiltGames.h"
#include "tanglor3/unbuilt/FifteenGame.h"

namespace {

using benchkit::Clock;
using benchkit::Seconds;

constexpr int kSlidingTilesGame = 203;
constexpr int kPuzzles = 33;

void BM_SlidingTilesSetUp(benchmark::State& state) {
  benchkit::ForcedGame run(kSlidingTilesGame, 1, UnbuiltGames::Table());
  auto* game = run.WaitOrSkip<FifteenGame>(state);
  if (!game) return;
  std::set<int> styles;
  for (int puzzle = 1; puzzle <= kPuzzles; ++puzzle) styles.insert(FifteenGame::StyleFor(puzzle));

  // Each style's set-up and click seconds, summed over the rounds.
  std::map<int, std::pair<double, double>> byStyle;
  double setUpSeconds = 0, clickSeconds = 0;
  long setUpClicks = 0, setUps = 0;
  unsigned seed = 1;
  for (auto _ : state) {
    for (int style : styles) {
      RuntimeRandom::Seed(seed++);
      game->UseStyle(style);
      const auto t0 = Clock::now();
      game->SetupBoard();
      const auto t1 = Clock::now();
      const int clicks = game->GetSetupClicks();
      game->UseStyle(1);
      const auto t2 = Clock::now();
      game->ScrambleClicks(clicks);
      const auto t3 = Clock::now();
      setUpSeconds += Seconds(t0, t1);
      clickSeconds += Seconds(t2, t3);
      byStyle[style].first += Seconds(t0, t1);
      byStyle[style].second += Seconds(t2, t3);
      setUpClicks += clicks;
      ++setUps;
    }
  }
  double worst = 0;
  for (const auto& [style, seconds] : byStyle)
    if (seconds.second > 0) worst = std::max(worst, seconds.first / seconds.second);
  state.counters["setup_us"] = 1e6 * setUpSeconds / static_cast<double>(setUps);
  state.counters["style1_clicks_us"] = 1e6 * clickSeconds / static_cast<double>(setUps);
  state.counters["setup_over_style1_clicks"] = clickSeconds > 0 ? setUpSeconds / clickSeconds : 0.0;
  state.counters["worst_style_over_style1"] = worst;
  state.counters["clicks_per_setup"] = static_cast<double>(setUpClicks) / static_cast<double>(setUps);
  state.counters["styles"] = static_cast<double>(styles.size());
}
BENCHMARK(BM_SlidingTilesSetUp)->Unit(benchmark::kMillisecond)->Iterations(benchkit::Repeats(10));

}  // namespace
