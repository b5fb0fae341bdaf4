// The main menu on its 1024 x 768 stage, built by the library's menu screen
// from the game's own content (a copy of content/, the splash pages
// bypassed): an idle menu frame, where only the floating banner and a glint
// change, against the same frame painted in full, interleaved in one run.
// The counters give each frame's time and the ratio full / idle.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/Framework.h"
#include "stagekit2/dialogs/MainMenuScript.h"
#include "stagekit2/stage/AnimationManager.h"

namespace {

// The game's window size, whatever game.cfg says.
class MenuGame : public Framework {
 public:
  int GetAppWidth() override { return 1024; }
  int GetAppHeight() override { return 768; }
};

// A copy of content/ with the test pages' options and the pages bypassed, as
// the working folder; a data folder of its own.
bool EnterGameFolder() {
  char pattern[] = "/tmp/skbench-menu-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  const std::string work = pattern;
  const std::string game = work + "/game";
  const std::string copy = "mkdir -p '" + game + "' && cd '" SK_CONTENT_DIR "' && cp -r cfg images fonts sounds music '" +
                           game + "/' && cp -r '" SK_FIXTURES_DIR "/shell/.' '" + game +
                           "/' && printf '[game]\\nsplashbypass=1\\nwindowsdelay=0\\n' >> '" + game + "/game.cfg'";
  if (std::system(copy.c_str()) != 0) return false;
  ::setenv("XDG_DATA_HOME", (work + "/data").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  return ::chdir(game.c_str()) == 0;
}

void BM_IdleMenuFrameAgainstAFullRepaint(benchmark::State& state) {
  if (!EnterGameFolder()) {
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
  auto menu = std::make_unique<MainMenuScript>(game.get(), stage->GetClock());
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
