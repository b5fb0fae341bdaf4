// A stage frame with 50 moving members beside its true baseline, measured
// in the same run: a raw SDL loop that paints exactly the rectangles the
// stage painted (the backdrop, then each member clipped to each rectangle)
// without the stage; the figure is stage / raw. Also beside the same frame
// painted in full ("paintall"), and the idle frame where nothing changed
// against the full repaint: the figure is idle / full.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/Image.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

SDL_Surface* Surface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The rectangles a frame painted, each once, in the order first asked for.
// Every rectangle of these scenes holds a member (they move by a pixel), so
// the members see them all. The members only note each rectangle they are
// asked to paint; the repeats go after the frame, outside the stage's time.
struct FrameRects {
  void Add(const SDL_Rect& r) { asked.push_back(r); }
  void Settle() {
    rects.clear();
    for (const SDL_Rect& r : asked)
      if (std::none_of(rects.begin(), rects.end(), [&r](const SDL_Rect& seen) { return Same(seen, r); }))
        rects.push_back(r);
    asked.clear();
  }
  std::vector<SDL_Rect> asked;
  std::vector<SDL_Rect> rects;
};

// A 40 x 40 box painted only inside the rectangle asked for.
class Box : public CastMember {
 public:
  Box(Cast* cast, int x, int y, int priority, Uint32 colour, FrameRects* seen)
      : CastMember(cast, x, y, priority), _seen(seen) {
    _picture = Surface(40, 40);
    SDL_FillRect(_picture, nullptr, colour);
    SetDimensions(40, 40);
  }
  ~Box() override { SDL_FreeSurface(_picture); }
  void Paint(Canvas* canvas, Rectangle* rect) override {
    SDL_Surface* target = canvas->GetSurface();
    if (rect) {
      const SDL_Rect* clip = rect->SdlRect();
      _seen->Add(*clip);
      SDL_SetClipRect(target, clip);
    }
    SDL_Rect at{static_cast<Sint16>(GetX()), static_cast<Sint16>(GetY()), 0, 0};
    SDL_BlitSurface(_picture, nullptr, target, &at);
    SDL_SetClipRect(target, nullptr);
  }
  SDL_Surface* Picture() const { return _picture; }
  void Step() {
    if (GetX() + _dx < 0 || GetX() + _dx > kW - 40) _dx = -_dx;
    if (GetY() + _dy < 0 || GetY() + _dy > kH - 40) _dy = -_dy;
    Move(GetX() + _dx, GetY() + _dy, false);
  }

 private:
  SDL_Surface* _picture;
  FrameRects* _seen;
  int _dx = (GetPriority() & 1) ? 1 : -1;
  int _dy = 1;
};

uint32_t g_now = 1000;

class Scene {
 public:
  explicit Scene(int members) : _backdrop(Surface(kW, kH)), _background(&_backdrop) {
    for (int y = 0; y < kH; ++y) {
      SDL_Rect row{0, static_cast<Sint16>(y), kW, 1};
      SDL_FillRect(_backdrop.GetSurface(), &row, static_cast<Uint32>(y * 0x010203));
    }
    _stage = std::make_unique<AnimationManager>(Surface(kW, kH), false, true);
    _stage->GetCast()->SetBackground(&_background);
    for (int i = 0; i < members; ++i)
      _boxes.push_back(new Box(_stage->GetCast(), (i * 97) % (kW - 60), (i * 61) % (kH - 60), i + 1,
                               static_cast<Uint32>(0x00FFFFFF / (i + 2)), &_seen));
    Frame(false, false);
    Frame(false, false);
    // The raw loop paints over what the stage shows now.
    _raw = Surface(kW, kH);
    SDL_BlitSurface(_stage->GetSurface(), nullptr, _raw, nullptr);
  }
  ~Scene() { SDL_FreeSurface(_raw); }

  void Frame(bool moving, bool full) {
    _seen.asked.clear();
    // A pixel a frame, turning at the edges: every painted rectangle holds a member.
    if (moving)
      for (Box* box : _boxes) box->Step();
    _stage->DoIt();
    if (full) _stage->RepaintAll();
    _stage->Render();
  }

  // Gathers, outside the timed frame, the rectangles the last frame painted
  // and where each member stands: a program without the stage keeps its
  // pictures' places itself, it does not ask the stage's members.
  void Settle() {
    _seen.Settle();
    _places.clear();
    for (auto it = _boxes.rbegin(); it != _boxes.rend(); ++it)
      _places.push_back(Place{(*it)->GetX(), (*it)->GetY(), (*it)->Picture()});
  }

  // The frame just painted, again, by hand: the backdrop in each rectangle,
  // then every member that reaches into it (back to front), clipped to it.
  void RawFrame() {
    for (SDL_Rect r : _seen.rects) {
      SDL_Rect to = r;
      SDL_BlitSurface(_backdrop.GetSurface(), &r, _raw, &to);
      SDL_SetClipRect(_raw, &r);
      // The lowest priority is in front: painted last.
      for (const Place& p : _places) {
        if (p.x >= r.x + r.w || p.y >= r.y + r.h || p.x + 40 <= r.x || p.y + 40 <= r.y) continue;
        SDL_Rect at{static_cast<Sint16>(p.x), static_cast<Sint16>(p.y), 0, 0};
        SDL_BlitSurface(p.picture, nullptr, _raw, &at);
      }
      SDL_SetClipRect(_raw, nullptr);
    }
  }

  // The raw loop painted what the stage painted.
  bool RawMatchesStage() const {
    const SDL_Surface* a = _stage->GetSurface();
    for (int y = 0; y < kH; ++y)
      if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                      static_cast<const Uint8*>(_raw->pixels) + y * _raw->pitch, kW * 4) != 0)
        return false;
    return true;
  }
  size_t RectCount() const { return _seen.rects.size(); }


 private:
  Canvas _backdrop;
  Image _background;
  std::unique_ptr<AnimationManager> _stage;
  std::vector<Box*> _boxes;
  struct Place {
    int x, y;
    SDL_Surface* picture;
  };
  std::vector<Place> _places;  // back to front
  FrameRects _seen;
  SDL_Surface* _raw = nullptr;
};

using Clock = std::chrono::steady_clock;

// The stage and the raw loop each start from caches that hold none of the
// pictures: otherwise the second would find what the first just read.
void Evict() {
  static std::vector<char> junk(8 << 20);
  for (size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
  benchmark::DoNotOptimize(junk.data());
}

double Since(Clock::time_point t0, Clock::time_point t1) { return std::chrono::duration<double, std::nano>(t1 - t0).count(); }

void BM_Frame50MovingMembers(benchmark::State& state) {
  Rectangle::SetScreenWH(kW, kH);
  Ticks::Replace([] { return g_now += 16; }, [](uint32_t) {});
  Scene dirty(50), full(50);
  double stageNs = 0, rawNs = 0, fullNs = 0, rects = 0;
  int frames = 0;
  for (auto _ : state) {
    Evict();
    const auto t0 = Clock::now();
    dirty.Frame(true, false);
    const auto t1 = Clock::now();
    dirty.Settle();
    Evict();
    const auto t2 = Clock::now();
    dirty.RawFrame();
    const auto t3 = Clock::now();
    full.Frame(true, true);
    const auto t4 = Clock::now();
    stageNs += Since(t0, t1);
    rawNs += Since(t2, t3);
    fullNs += Since(t3, t4);
    rects += static_cast<double>(dirty.RectCount());
    ++frames;
  }
  if (!dirty.RawMatchesStage()) state.SkipWithError("the raw loop did not paint what the stage painted");
  state.counters["stage_us"] = stageNs / frames / 1000.0;
  state.counters["raw_us"] = rawNs / frames / 1000.0;
  state.counters["stage_over_raw"] = rawNs > 0 ? stageNs / rawNs : 0.0;
  state.counters["rects"] = rects / frames;
  state.counters["full_us"] = fullNs / frames / 1000.0;
  state.counters["full_over_stage"] = stageNs > 0 ? fullNs / stageNs : 0.0;
  Ticks::Replace(nullptr, nullptr);
}

void BM_IdleFrame(benchmark::State& state) {
  Rectangle::SetScreenWH(kW, kH);
  Ticks::Replace([] { return g_now += 16; }, [](uint32_t) {});
  Scene idle(50), full(50);
  double idleNs = 0, fullNs = 0;
  int frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    idle.Frame(false, false);
    const auto t1 = Clock::now();
    full.Frame(false, true);
    const auto t2 = Clock::now();
    idleNs += Since(t0, t1);
    fullNs += Since(t1, t2);
    ++frames;
  }
  state.counters["idle_us"] = idleNs / frames / 1000.0;
  state.counters["full_us"] = fullNs / frames / 1000.0;
  state.counters["idle_over_full"] = fullNs > 0 ? idleNs / fullNs : 0.0;
  Ticks::Replace(nullptr, nullptr);
}

BENCHMARK(BM_Frame50MovingMembers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
