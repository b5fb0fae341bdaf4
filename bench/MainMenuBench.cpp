// The main menu on its 1024 x 768 stage, built by the library's menu screen
// from the game's own content (a copy of content/, the splash pages
// bypassed): an idle menu frame, where only the floating banner and a glint
// change, against the same frame painted in full, interleaved in one run.
// The counters give each frame's time and the ratio full / idle.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/GameFolder.h"
#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/dialogs/MainMenuScript.h"
#include "stagekit2/stage/AnimationManager.h"

namespace {

// The game's window size, whatever game.cfg says.
class MenuGame : public Framework {
 public:
  int GetAppWidth() override { return 1024; }
  int GetAppHeight() override { return 768; }
};

void BM_IdleMenuFrameAgainstAFullRepaint(benchmark::State& state) {
  if (!benchkit::EnterGameFolder()) {
    state.SkipWithError("no copy of content/");
    return;
  }
  auto game = std::make_unique<MenuGame>();
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  if (!game->OnInit(1, argv)) {
    state.SkipWithError("the stage did not open");
    return;
  }
  AnimationManager* stage = game->GetAnimationManager();
  auto menu = std::make_unique<MainMenuScript>(stage->GetClock());
  stage->SetScript(menu.get());
  using Clock = std::chrono::steady_clock;
  const auto patience = Clock::now() + std::chrono::seconds(30);
  while (menu->GetState() != MainMenuScript::kWaiting && Clock::now() < patience) game->DoIt();
  if (menu->GetState() != MainMenuScript::kWaiting) {
    state.SkipWithError("the menu did not come up");
    return;
  }
  double idleNs = 0, fullNs = 0;
  int frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    stage->DoIt();
    stage->Render();
    const auto t1 = Clock::now();
    stage->DoIt();
    stage->RepaintAll();
    stage->Render();
    const auto t2 = Clock::now();
    idleNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    fullNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++frames;
  }
  state.counters["idle_us"] = idleNs / frames / 1000.0;
  state.counters["full_us"] = fullNs / frames / 1000.0;
  state.counters["full_over_idle"] = idleNs > 0 ? fullNs / idleNs : 0.0;
  menu.reset();
  game.reset();
}

BENCHMARK(BM_IdleMenuFrameAgainstAFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
