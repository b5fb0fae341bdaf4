// A frame of the main puzzle in play, from a copy of content/ (game 17,
// puzzle 1 forced at the menu's opening): its board laid, the belt turning,
// a hint search always running, and the game's own step (the
// clocks, the idle watch and the hint search, one object a frame) in it.
// Beside it, in the same run and interleaved, the same frame with the
// stage's script taken off for it, so that neither the flow nor the game
// steps. The figure is play / without_step.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <memory>

#include "bench/GameFolder.h"
#include "bench/QuickRun.h"
#include "stagekit2/stage/AnimationManager.h"
#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorGame.h"

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

void BM_TanglorPlayFrames(benchmark::State& state) {
  if (!benchkit::EnterGameFolder("forceGame=17\\nforceStep=1\\nmenuUnlock=17\\nfirstCheck=1\\ngameOption9=0\\n")) {
    state.SkipWithError("no copy of content/");
    return;
  }
  ShippedGames::Register();
  auto app = std::make_unique<MyFramework>();
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  if (!app->OnInit(1, argv)) {
    state.SkipWithError("the stage did not open");
    return;
  }
  MyScript* flow = app->GetMyScript();
  AnimationManager* stage = app->GetAnimationManager();
  // The forced game built, its board laid and play begun (the input free).
  TanglorGame* game = nullptr;
  const auto patience = Clock::now() + std::chrono::seconds(120);
  while (Clock::now() < patience) {
    app->DoIt();
    game = dynamic_cast<TanglorGame*>(flow->GetCurrentGame());
    if (game && game->IsLaid() && !game->IsInputLocked() && game->playing == 1) break;
  }
  if (!game || game->playing != 1 || !stage) {
    state.SkipWithError("the main puzzle did not come to play");
    return;
  }
  for (int i = 0; i < 30; ++i) app->DoIt();

  double playUs = 0, bareUs = 0;
  int frames = 0;
  for (auto _ : state) {
    // The hint search steps one object a frame; a finished search starts again.
    if (!game->IsHintRunning()) game->ShowHint(1);
    const auto t0 = Clock::now();
    app->DoIt();
    const auto t1 = Clock::now();
    // The same frame, the scripts (the flow, the game's driver and the game) not stepped.
    Script* script = stage->GetScript();
    stage->SetScript(nullptr);
    const auto t2 = Clock::now();
    app->DoIt();
    const auto t3 = Clock::now();
    stage->SetScript(script);
    playUs += Us(t0, t1);
    bareUs += Us(t2, t3);
    ++frames;
  }
  state.counters["play_us"] = playUs / frames;
  state.counters["without_step_us"] = bareUs / frames;
  state.counters["play_over_without_step"] = bareUs > 0 ? playUs / bareUs : 0.0;
  app.reset();
}

BENCHMARK(BM_TanglorPlayFrames)->Unit(benchmark::kMicrosecond)->Iterations(benchkit::Repeats(300));

}  // namespace
