// The game's own main menu on its 1024 x 768 stage, from a copy of content/
// (the splash pages bypassed, every entry open), its opening stepped through
// to the entries' perpetual flips. Two comparisons, each interleaved in one
// run so that the machine's mood falls on both sides alike:
// - a menu frame with 16 entries flipping against the same frame with the
//   flips stopped upright (flip_over_still);
// - a frame that preloads one shared picture against an idle frame
//   (preload_over_idle).
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/GameFolder.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/shell/GameCatalogue.h"
#include "tanglor3/shell/GloamPiece.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

void ForEachFlipper(MyScript* menu, void (GloamPiece::*what)()) {
  for (int n = 1; n <= MyScript::kEntries; ++n)
    if (GloamPiece* entry = menu->GetEntry(n); entry && n != MyScript::kQuestEntry) (entry->*what)();
}

// A few frames for a change to be drawn through.
void Settle(MyFramework* game) {
  for (int i = 0; i < 3; ++i) game->DoIt();
}

void BM_GameMenuFrames(benchmark::State& state) {
  if (!benchkit::EnterGameFolder("menuUnlock=17\\nfirstCheck=1\\n")) {
    state.SkipWithError("no copy of content/");
    return;
  }
  ShippedGames::Register();
  auto game = std::make_unique<MyFramework>();
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  if (!game->OnInit(1, argv)) {
    state.SkipWithError("the stage did not open");
    return;
  }
  MyScript* menu = game->GetMyScript();
  // The menu's screen up and the shared pictures in: the opening may begin.
  const auto patience = Clock::now() + std::chrono::seconds(60);
  while ((menu->GetState() != MainMenuScript::kWaiting || !menu->ArePicturesPreloaded()) && Clock::now() < patience)
    game->DoIt();
  if (!menu->ArePicturesPreloaded() || !menu->GetEntry(1)) {
    state.SkipWithError("the menu did not come up");
    return;
  }
  // The opening's steps at once, up to the entries' flips.
  while (menu->GetOpeningStep() < 100) menu->MenuIntroStep();
  for (int i = 0; i < 10; ++i) game->DoIt();

  // A catalogue of its own, preloading again and again.
  auto catalogue = std::make_unique<GameCatalogue>();
  catalogue->Read(Resources::GetCfg(u"CFG_GAME_OBJECTS"));

  double flipUs = 0, stillUs = 0, preloadUs = 0;
  int frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game->DoIt();
    const auto t1 = Clock::now();
    // The flips stop upright; the frames that repaint them are not counted.
    state.PauseTiming();
    ForEachFlipper(menu, &GloamPiece::StopFlip);
    Settle(game.get());
    state.ResumeTiming();
    const auto t2 = Clock::now();
    game->DoIt();
    const auto t3 = Clock::now();
    catalogue->PreloadImages(1);
    game->DoIt();
    const auto t4 = Clock::now();
    state.PauseTiming();
    ForEachFlipper(menu, &GloamPiece::StartFlip);
    Settle(game.get());
    if (catalogue->IsPreloaded()) {
      catalogue = std::make_unique<GameCatalogue>();
      catalogue->Read(Resources::GetCfg(u"CFG_GAME_OBJECTS"));
    }
    state.ResumeTiming();
    flipUs += Us(t0, t1);
    stillUs += Us(t2, t3);
    preloadUs += Us(t3, t4);
    ++frames;
  }
  state.counters["flip_us"] = flipUs / frames;
  state.counters["still_us"] = stillUs / frames;
  state.counters["flip_over_still"] = stillUs > 0 ? flipUs / stillUs : 0.0;
  state.counters["preload_us"] = preloadUs / frames;
  // The idle frame is the still one: no flip, nothing to load.
  state.counters["preload_over_idle"] = stillUs > 0 ? preloadUs / stillUs : 0.0;
  catalogue.reset();
  game.reset();
}

BENCHMARK(BM_GameMenuFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
