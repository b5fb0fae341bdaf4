// A full 1024 x 768 canvas blit through the video wrapper beside SDL's own
// blit of the same surfaces, timed in the same run; the ratio is the figure.
// Kinds: 0 an opaque picture onto the screen format, 1 a picture with
// per-pixel alpha onto the screen format, 2 the same onto a canvas that has
// alpha too (the wrapper's alpha-merging blit).
#include <benchmark/benchmark.h>

#include <chrono>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/Canvas.h"

namespace {

using Clock = std::chrono::steady_clock;

SDL_Surface* Surface(bool alpha) {
  SDL_Surface* s =
      SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 768, 32, 0xFF0000, 0xFF00, 0xFF, alpha ? 0xFF000000 : 0);
  Uint32* p = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < 1024 * 768; ++i) p[i] = static_cast<Uint32>(i * 2654435761u);
  SDL_VideoWrapper::AddToClassCount(s);
  return s;
}

void CanvasBlit(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  Canvas target(Surface(kind == 2));
  Canvas picture(Surface(kind != 0));
  Rectangle whole(0, 0, 1024, 768);
  double wrapperSeconds = 0, sdlSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    target.Blit(whole, picture, whole);
    const auto t1 = Clock::now();
    SDL_BlitSurface(picture.GetSurface(), nullptr, target.GetSurface(), nullptr);
    const auto t2 = Clock::now();
    benchmark::ClobberMemory();
    wrapperSeconds += std::chrono::duration<double>(t1 - t0).count();
    sdlSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wrapper_ms"] = 1000 * wrapperSeconds / n;
  state.counters["sdl_ms"] = 1000 * sdlSeconds / n;
  state.counters["wrapper_over_sdl"] = wrapperSeconds / sdlSeconds;
}
BENCHMARK(CanvasBlit)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
