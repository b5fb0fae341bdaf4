#pragma once
// One game of the program as a player meets it, for a benchmark that works
// on the game object itself: the program's application object over a copy
// of content/ (GameFolder.h), the game forced at the menu's opening
// (forceGame, forceStep), frames run until its puzzle has started. The
// stage's clock moves 200 ms at each frame, so the menu's timed steps and
// fades pass in a few frames. Between measurements the benchmark
// runs a frame (untimed) so that the stage deletes the members a rebuild
// took off it. SK_BENCH_QUICK (the test suite's short run) asks for one
// measurement only.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/GameFolder.h"
#include "bench/QuickRun.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/platform/Ticks.h"
#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"

namespace benchkit {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

class ForcedGame {
 public:
  ForcedGame(int game, int puzzle, const GameFactory& factory = GameFactory::Shipped()) {
    // The shipped table as the program's entry fills it.
    ShippedGames::Register();
    const std::string lines = "forceGame=" + std::to_string(game) + "\\nforceStep=" + std::to_string(puzzle) +
                              "\\nmenuUnlock=17\\nfirstCheck=1\\ngameOption2=0\\ngameOption3=0\\ngameOption9=0\\n"
                              "gameOption12=0\\ncheckcpu=0\\nfullscreen=0\\n";
    if (!EnterGameFolder(lines)) {
      error = "no copy of content/";
      return;
    }
    folder = std::filesystem::current_path().parent_path();
    stageMs = 1000;
    Ticks::Replace([] { return stageMs; }, nullptr);
    app = std::make_unique<MyFramework>(factory);
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    if (!app->OnInit(1, argv)) error = "the stage did not open";
  }
  ~ForcedGame() {
    app.reset();
    Ticks::Replace(nullptr, nullptr);
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  ForcedGame(const ForcedGame&) = delete;
  ForcedGame& operator=(const ForcedGame&) = delete;

  // The game of class G once its first puzzle has started; null (and
  // `error` says why) when it never came within a minute.
  template <class G>
  G* Wait() {
    if (!app) return nullptr;
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < patience) {
      Frames(1);
      auto* game = dynamic_cast<G*>(app->GetMyScript()->GetCurrentGame());
      const int state = game ? game->GetMiniScript()->GetState() : 0;
      if (state != 0 && state != MiniGame::kInitialize) {
        Frames(3);
        // What the benchmark repeats would fill the log.
        Debug::_AllowDebugDotText = false;
        return game;
      }
    }
    if (error.empty()) error = "the game did not start";
    return nullptr;
  }

  // The game, or null with the benchmark skipped and why.
  template <class G>
  G* WaitOrSkip(benchmark::State& state) {
    G* game = Wait<G>();
    if (!game) state.SkipWithError(error.c_str());
    return game;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      stageMs += kFrameMs;
      app->DoIt();
    }
  }

  std::string error;

 private:
  static constexpr uint32_t kFrameMs = 200;
  static inline uint32_t stageMs = 0;
  std::filesystem::path folder;
  std::unique_ptr<MyFramework> app;
};

}  // namespace benchkit
