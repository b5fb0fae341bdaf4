// The game left alone in its window, as a player leaves it: processor time
// over wall time of its process, and frames a second, for the open main menu
// at rest (its opening over, nothing touched), the main puzzle's first puzzle
// in play and the lights board at rest (its flicker over). Each runs the
// program's own entry and main loop in a child process, in a copy of content/
// with the game's own frame pause, on the display given ($DISPLAY, such as
// Xvfb's), else on SDL's dummy drivers. Until the scene is reached the
// stage's clock runs eight times as fast (the openings are timed on it); from
// then on it runs at the real pace, continuing from where it was. A second
// later the measurement starts, for 10 s. The short run (SK_BENCH_QUICK)
// only checks that each scene is reached and runs: its clock runs 64 times
// as fast to the scene, and it measures the few frames that follow at once.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/ForcedGame.h"
#include "bench/GameFolder.h"
#include "bench/ProcessorTime.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/platform/Ticks.h"
#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/minigames/LightsOut.h"
#include "tanglor3/shell/GameEntry.h"
#include "tanglor3/shell/GameFactory.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorGame.h"

namespace {

using benchkit::Clock;
using benchkit::Seconds;

// The scene, asked after every frame.
using SceneReached = std::function<bool(MyFramework&)>;

// The short run hurries on to the scene: it only has to get there.
uint32_t FastClock() { return benchkit::Quick() ? 64 : 8; }

// The stage's clock: fast until Settle, then real time from the same value.
class SceneClock {
 public:
  static void Install() {
    fastClock = FastClock();
    start = Now();
    fast = true;
    Ticks::Replace(&Read, nullptr);
  }
  static void Settle() {
    base = Read();
    start = Now();
    fast = false;
  }

 private:
  static uint32_t Now() {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
  }
  static uint32_t Read() { return base + (Now() - start) * (fast ? fastClock : 1); }
  static inline uint32_t start = 0, base = 1000;
  static inline uint32_t fastClock = 8;
  static inline bool fast = true;
};

// The game with a frame counter and the measurement in its loop; the
// figures go to fd as text ("processor/wall frames/s") once measured.
class MeasuredGame : public MyFramework {
 public:
  // Settles for settle seconds, then measures for at least seconds and frames.
  MeasuredGame(SceneReached reached, double settle, double seconds, long frames, int fd)
      : MyFramework(GameFactory::Shipped()),
        _reached(std::move(reached)),
        _settle(settle),
        _seconds(seconds),
        _minFrames(frames),
        _fd(fd) {}

  void DoIt() override {
    MyFramework::DoIt();
    const auto now = Clock::now();
    switch (_phase) {
      case Phase::kToScene:
        if (!_reached(*this)) return;
        SceneClock::Settle();
        _phase = Phase::kSettling;
        _since = now;
        return;
      case Phase::kSettling:
        if (Seconds(_since, now) < _settle) return;
        _phase = Phase::kMeasuring;
        _since = now;
        _processor = benchkit::ProcessorSeconds(::getpid());
        return;
      case Phase::kMeasuring: {
        ++_frames;
        const double wall = Seconds(_since, now);
        if (wall < _seconds || _frames < _minFrames || wall <= 0) return;
        const double processor = benchkit::ProcessorSeconds(::getpid()) - _processor;
        const std::string figures = std::to_string(processor / wall) + " " + std::to_string(_frames / wall) + "\n";
        if (::write(_fd, figures.data(), figures.size()) < 0) std::perror("figures");
        _phase = Phase::kDone;
        Application::Quit(0);
        return;
      }
      case Phase::kDone:
        return;
    }
  }

 private:
  enum class Phase { kToScene, kSettling, kMeasuring, kDone };
  SceneReached _reached;
  double _settle, _seconds;
  long _minFrames;
  int _fd;
  Phase _phase = Phase::kToScene;
  Clock::time_point _since;
  double _processor = 0;
  long _frames = 0;
};

struct Figures {
  double processorOverWall = -1, framesPerSecond = -1;
};

// Waits for the child's figures for at most patience; the child is ended then.
Figures ReadFigures(pid_t pid, int fd, std::chrono::seconds patience) {
  Figures figures;
  std::string text;
  const auto until = Clock::now() + patience;
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.find('\n') != std::string::npos) break;
  }
  if (std::sscanf(text.c_str(), "%lf %lf", &figures.processorOverWall, &figures.framesPerSecond) != 2) figures = {};
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return figures;
}

// One measurement of the scene in a child process; the figures stay -1 when
// it never got there.
Figures Measure(const std::string& gameLines, const SceneReached& reached) {
  const std::filesystem::path home = std::filesystem::current_path();
  if (!benchkit::EnterGameFolder(gameLines, true)) return {};
  const std::filesystem::path folder = std::filesystem::current_path().parent_path();
  Figures figures;
  int fds[2];
  if (::pipe(fds) == 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      SceneClock::Install();
      char name[] = "Tanglor3";
      char* argv[] = {name, nullptr};
      const bool quick = benchkit::Quick();
      GameEntry::Run(1, argv, [&] {
        return quick ? new MeasuredGame(reached, 0.0, 0.0, 3, fds[1]) : new MeasuredGame(reached, 1.0, 10.0, 1, fds[1]);
      });
      ::_exit(0);
    }
    ::close(fds[1]);
    if (pid > 0) figures = ReadFigures(pid, fds[0], std::chrono::seconds(180));
    ::close(fds[0]);
  }
  std::error_code ignored;
  std::filesystem::current_path(home, ignored);
  std::filesystem::remove_all(folder, ignored);
  return figures;
}

void Report(benchmark::State& state, const std::string& gameLines, const SceneReached& reached) {
  Figures figures;
  for (auto _ : state) figures = Measure(gameLines, reached);
  if (figures.framesPerSecond < 0) {
    state.SkipWithError("the scene was never reached");
    return;
  }
  state.counters["processor_over_wall"] = figures.processorOverWall;
  state.counters["frames_per_s"] = figures.framesPerSecond;
  state.SetLabel(std::string(std::getenv("SDL_VIDEODRIVER")) == "x11" ? "X display" : "dummy drivers");
}

// The lines that force a game's puzzle at the menu's opening, without the
// music, the help scenes or a replay.
std::string Forced(int game, int puzzle) {
  return "forceGame=" + std::to_string(game) + "\\nforceStep=" + std::to_string(puzzle) +
         "\\nmenuUnlock=17\\nfirstCheck=1\\ngameOption2=0\\ngameOption3=0\\ngameOption9=0\\ngameOption12=0\\n";
}

void BM_MainMenuAtRest(benchmark::State& state) {
  Report(state, "", [](MyFramework& app) { return app.GetMyScript() && app.GetMyScript()->IsOpeningFinished(); });
}

void BM_MainPuzzleInPlay(benchmark::State& state) {
  Report(state, Forced(17, 1), [](MyFramework& app) {
    auto* game = dynamic_cast<TanglorGame*>(app.GetMyScript() ? app.GetMyScript()->GetCurrentGame() : nullptr);
    return game && game->IsLaid() && !game->IsInputLocked() && game->playing == 1;
  });
}

void BM_LightsAtRest(benchmark::State& state) {
  Report(state, Forced(1, 1), [](MyFramework& app) {
    auto* game = dynamic_cast<LightsOut*>(app.GetMyScript() ? app.GetMyScript()->GetCurrentGame() : nullptr);
    return game && game->GetMiniScript()->GetState() == LightsOut::kBeginRound;
  });
}

BENCHMARK(BM_MainMenuAtRest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MainPuzzleInPlay)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LightsAtRest)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // The game folder's set-up takes the dummy drivers unless told otherwise.
  ::setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ShippedGames::Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
