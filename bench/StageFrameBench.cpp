// A stage frame painted through dirty rectangles against the same frame
// painted in full ("paintall"), interleaved in one run: 50 moving members,
// and an idle frame where nothing changed. The counters give each frame's
// time and the ratio full / dirty.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <memory>
#include <vector>

#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Rectangle.h"
#include "stagekit2/stage/Ticks.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

SDL_Surface* Surface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

// A 40 x 40 box painted only inside the rectangle asked for.
class Box : public CastMember {
 public:
  Box(Cast* cast, int x, int y, int priority, Uint32 colour) : CastMember(cast, x, y, priority) {
    _picture = Surface(40, 40);
    SDL_FillRect(_picture, nullptr, colour);
    SetDimensions(40, 40);
  }
  ~Box() override { SDL_FreeSurface(_picture); }
  void Paint(Canvas* canvas, Rectangle* rect) override {
    SDL_Surface* target = canvas->GetSurface();
    if (rect) SDL_SetClipRect(target, Rectangle(*rect).SdlRect());
    SDL_Rect at{static_cast<Sint16>(GetX()), static_cast<Sint16>(GetY()), 0, 0};
    SDL_BlitSurface(_picture, nullptr, target, &at);
    SDL_SetClipRect(target, nullptr);
  }

 private:
  SDL_Surface* _picture;
};

uint32_t g_now = 1000;

class Scene {
 public:
  explicit Scene(int members) : _backdrop(Surface(kW, kH)), _background(&_backdrop) {
    for (int y = 0; y < kH; ++y) {
      SDL_Rect row{0, static_cast<Sint16>(y), kW, 1};
      SDL_FillRect(_backdrop.GetSurface(), &row, static_cast<Uint32>(y * 0x010203));
    }
    _stage = std::make_unique<AnimationManager>(nullptr, Surface(kW, kH), false, true);
    _stage->GetCast()->SetBackground(&_background);
    for (int i = 0; i < members; ++i)
      _boxes.push_back(new Box(_stage->GetCast(), (i * 97) % (kW - 60), (i * 61) % (kH - 60), i + 1,
                               static_cast<Uint32>(0x00FFFFFF / (i + 2))));
    Frame(false, false);
    Frame(false, false);
  }

  void Frame(bool moving, bool full) {
    if (moving)
      for (size_t i = 0; i < _boxes.size(); ++i) _boxes[i]->Move(_boxes[i]->GetX() + ((i & 1) ? 1 : -1), _boxes[i]->GetY() + 1, false);
    _stage->DoIt();
    if (full) _stage->RepaintAll();
    _stage->Render();
  }

  void Rewind() {
    for (size_t i = 0; i < _boxes.size(); ++i) _boxes[i]->Move((static_cast<int>(i) * 97) % (kW - 60), (static_cast<int>(i) * 61) % (kH - 60), false);
  }

 private:
  Canvas _backdrop;
  Image _background;
  std::unique_ptr<AnimationManager> _stage;
  std::vector<Box*> _boxes;
};

void Compare(benchmark::State& state, bool moving) {
  Rectangle::SetScreenWH(kW, kH);
  Ticks::Replace([] { return g_now += 16; }, [](uint32_t) {});
  Scene dirty(50), full(50);
  double dirtyNs = 0, fullNs = 0;
  int frames = 0;
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    dirty.Frame(moving, false);
    const auto t1 = Clock::now();
    full.Frame(moving, true);
    const auto t2 = Clock::now();
    dirtyNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    fullNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    if (++frames % 200 == 0) {
      dirty.Rewind();
      full.Rewind();
    }
  }
  state.counters["dirty_us"] = dirtyNs / frames / 1000.0;
  state.counters["full_us"] = fullNs / frames / 1000.0;
  state.counters["full_over_dirty"] = dirtyNs > 0 ? fullNs / dirtyNs : 0.0;
  Ticks::Replace(nullptr, nullptr);
}

void BM_Frame50MovingMembers(benchmark::State& state) { Compare(state, true); }
void BM_IdleFrame(benchmark::State& state) { Compare(state, false); }

BENCHMARK(BM_Frame50MovingMembers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
