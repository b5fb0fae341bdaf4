// A stage frame with an open dialog whose text input has the focus (the
// dialog repaints every frame for the caret), beside the same stage idle
// (the dialog open, nothing changing) and painted in full, interleaved in
// one run. The counters give each frame's time and the ratios to the idle
// frame.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <chrono>
#include <memory>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
const char16_t* kFont = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

SDL_Surface* Surface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

uint32_t g_now = 1000;

// A stage with a gradient backdrop and a dialog of texts, a line and, with
// an input, a focused text input.
class Scene {
 public:
  Scene(Font* font, bool input) : _backdrop(Surface(kW, kH)), _background(&_backdrop) {
    for (int y = 0; y < kH; ++y) {
      SDL_Rect row{0, static_cast<Sint16>(y), kW, 1};
      SDL_FillRect(_backdrop.GetSurface(), &row, static_cast<Uint32>(y * 0x010203));
    }
    _stage = std::make_unique<AnimationManager>(Surface(kW, kH), false, true);
    _stage->GetCast()->SetBackground(&_background);
    auto* dialog = new CastMemberDialog(_stage->GetCast(), 1, nullptr);
    Color white(255, 255, 255, 255), back(20, 40, 60, 255);
    dialog->InitTextFont(font, white, 1, Color(0, 0, 0, 255));
    for (int i = 0; i < 6; ++i) dialog->AddText(u"A line of dialog text to paint", 20, 20 + 24 * i);
    dialog->AddLine(20, 170, 400, 2, white, 10);
    if (input) dialog->AddTextInput(u"Player", 20, 190, 300, 28, 6, font, white, back, 12, true, 0);
    dialog->Show(0, 0, -1, -1, false);
    for (int i = 0; i < 3; ++i) Frame(false);
  }

  void Frame(bool full) {
    _stage->DoIt();
    if (full) _stage->RepaintAll();
    _stage->Render();
  }

 private:
  Canvas _backdrop;
  Image _background;
  std::unique_ptr<AnimationManager> _stage;
};

void BM_DialogFrames(benchmark::State& state) {
  SDL_Init(SDL_INIT_VIDEO);
  TTF_Init();
  Rectangle::SetScreenWH(kW, kH);
  Ticks::Replace([] { return g_now += 16; }, [](uint32_t) {});
  {
    Font font(kFont, 16);
    Scene idle(&font, false), focused(&font, true), full(&font, false);
    double idleNs = 0, focusedNs = 0, fullNs = 0;
    int frames = 0;
    for (auto _ : state) {
      using Clock = std::chrono::steady_clock;
      const auto t0 = Clock::now();
      idle.Frame(false);
      const auto t1 = Clock::now();
      focused.Frame(false);
      const auto t2 = Clock::now();
      full.Frame(true);
      const auto t3 = Clock::now();
      idleNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
      focusedNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
      fullNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
      ++frames;
    }
    state.counters["idle_us"] = idleNs / frames / 1000.0;
    state.counters["focused_input_us"] = focusedNs / frames / 1000.0;
    state.counters["full_repaint_us"] = fullNs / frames / 1000.0;
    state.counters["focused_over_idle"] = idleNs > 0 ? focusedNs / idleNs : 0.0;
    state.counters["full_over_idle"] = idleNs > 0 ? fullNs / idleNs : 0.0;
  }
  Ticks::Replace(nullptr, nullptr);
  TTF_Quit();
}

BENCHMARK(BM_DialogFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
