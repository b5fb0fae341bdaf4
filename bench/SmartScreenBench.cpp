// Smart screens, each figure beside a baseline of the same run:
// - frames of a hovered 1000 x 700 picture with its highlight on (a burst of
//   about 140 twinkles every few frames) against the same frames without it;
// - a layout of 200 pictures loaded at once against the same layout loaded
//   one object per frame (NextLoad), frames included.
// The counters give each side's time and their ratio. The highlight is the
// game's own (content/cfg/highlight.cfg, made by tools/make-content.sh).
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/QuickRun.h"
#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
using Clock = std::chrono::steady_clock;

uint32_t g_now = 1000;

SDL_Surface* Surface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

// The application object: the stage members join by default is the one set last.
class BenchApp : public Framework {
 public:
  BenchApp() : Framework(StandIn{}), _options(u"game.cfg") {
    _gameOptions = &_options;
    _options._windowsDelay = 0;
  }
  ~BenchApp() override {
    _animationManager = nullptr;
    _gameOptions = nullptr;
  }
  void Use(AnimationManager* stage) { _animationManager = stage; }

 private:
  ConfigFileGame _options;
};

// A stage of its own with a plain backdrop.
class Stage {
 public:
  explicit Stage(BenchApp& app) : _backdrop(Surface(kW, kH)), _background(&_backdrop) {
    SDL_FillRect(_backdrop.GetSurface(), nullptr, 0x00201840);
    _stage = std::make_unique<AnimationManager>(Surface(kW, kH), false, true);
    _stage->GetCast()->SetBackground(&_background);
    app.Use(_stage.get());
  }
  void Frame() {
    _stage->DoIt();
    _stage->Render();
  }

 private:
  Canvas _backdrop;
  Image _background;
  std::unique_ptr<AnimationManager> _stage;
};

// The bench runs in a folder of its own holding a copy of the game's
// highlight, its sparkle picture and the pictures and layout made here.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/smartbench-XXXXXX";
    path = mkdtemp(pattern);
    const std::string content = SK_CONTENT_DIR;
    const std::string copy = "mkdir -p '" + path + "/images/highlight' '" + path + "/cfg' && cp '" + content +
                             "/images/highlight/sparkle.png' '" + path + "/images/highlight/' && cp '" + content +
                             "/cfg/highlight.cfg' '" + path + "/cfg/'";
    if (std::system(copy.c_str()) != 0) std::abort();
    if (chdir(path.c_str()) != 0) std::abort();
    Debug::ForceLocalFiles(1);
    ConfigFile::TurnEncryption(false);
    Resources::RegisterCfgName(SmartImage::kHighlightCfg, u"cfg/highlight.cfg");
    Resources::RegisterImageResourceName(u"IMG_HIGHLIGHT_SPARKLE", u"images/highlight/sparkle.png,8,1,perpixel");
    Picture("plate.bmp", 1000, 700, 0x00C08050);
    Picture("tile.bmp", 40, 40, 0x0050A078);
    std::ofstream layout("many.cfg");
    layout << "[SmartScreen]\nmaxObjects=200\n";
    for (int n = 1; n <= 200; ++n)
      layout << "[object" << n << "]\nimgName=tile.bmp\nobjectType=2\nperPixel=0\npos=" << (n % 20) * 45 << ","
             << (n / 20) * 45 << "\npri=" << n << "\n";
  }
  ~Folder() {
    Resources::PurgeCfg(SmartImage::kHighlightCfg);
    Resources::PurgeCfg(u"CFG_MANY");
    Resources::PurgeImageResource(u"IMG_HIGHLIGHT_SPARKLE");
    if (chdir("/") != 0) std::abort();
    // A folder left behind is only litter in the temporary folder.
    [[maybe_unused]] const int removed = std::system(("rm -rf '" + path + "'").c_str());
  }
  static void Picture(const char* name, int w, int h, Uint32 colour) {
    SDL_Surface* s = Surface(w, h);
    SDL_FillRect(s, nullptr, colour);
    SDL_SaveBMP(s, name);
    SDL_FreeSurface(s);
  }
  std::string path;
};

void BM_HoveredHighlightedPicture(benchmark::State& state) {
  Rectangle::SetScreenWH(kW, kH);
  Ticks::Replace([] { return g_now += 16; }, [](uint32_t) {});
  Folder folder;
  BenchApp app;
  Parent nobody;
  Stage plainStage(app);
  auto* plain = new SmartImage(u"plate.bmp", 1, nullptr, 0, &nobody);
  Stage litStage(app);
  auto* lit = new SmartImage(u"plate.bmp", 1, nullptr, 0, &nobody);
  for (SmartImage* image : {plain, lit}) {
    image->Move(12, 34, true);
    image->Show();
  }
  lit->SetUseHighlight(true);
  lit->OnMouseHover(500, 400);
  plain->OnMouseHover(500, 400);
  double plainNs = 0, litNs = 0;
  int frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plainStage.Frame();
    const auto t1 = Clock::now();
    litStage.Frame();
    const auto t2 = Clock::now();
    plainNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    litNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++frames;
  }
  state.counters["plain_us"] = plainNs / frames / 1000.0;
  state.counters["highlight_us"] = litNs / frames / 1000.0;
  state.counters["highlight_over_plain"] = plainNs > 0 ? litNs / plainNs : 0.0;
  Ticks::Replace(nullptr, nullptr);
}

void BM_Load200Objects(benchmark::State& state) {
  Rectangle::SetScreenWH(kW, kH);
  Ticks::Replace([] { return g_now += 16; }, [](uint32_t) {});
  Folder folder;
  BenchApp app;
  Parent nobody;
  Stage stage(app);
  Resources::RegisterCfgName(u"CFG_MANY", u"many.cfg");
  double onceNs = 0, stepNs = 0;
  int loads = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto* once = new SmartScreen(u"CFG_MANY", &nobody, 0, false);
    stage.Frame();
    const auto t1 = Clock::now();
    auto* stepped = new SmartScreen(u"CFG_MANY", &nobody, 0, true);
    while (stepped->NextLoad()) stage.Frame();
    stage.Frame();
    const auto t2 = Clock::now();
    onceNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    stepNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++loads;
    once->Destroy();
    stepped->Destroy();
    stage.Frame();
  }
  state.counters["at_once_ms"] = onceNs / loads / 1e6;
  state.counters["per_frame_ms"] = stepNs / loads / 1e6;
  state.counters["per_frame_over_at_once"] = onceNs > 0 ? stepNs / onceNs : 0.0;
  Ticks::Replace(nullptr, nullptr);
}

BENCHMARK(BM_HoveredHighlightedPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load200Objects)->Unit(benchmark::kMillisecond)->Iterations(benchkit::Repeats(10));

}  // namespace
