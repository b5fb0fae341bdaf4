// The page flip of the texture mapper in megapixels per second, beside a
// plain copy of the same surface measured in the same run; the ratio is the
// figure to compare across machines.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/TextureMap.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every operation allocates a whole picture. Kept from the system's default
// of handing such blocks back at each free, the figures measure page faults
// instead of pixels.
const bool kSteadyHeap = [] {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return true;
}();

SDL_Surface* Picture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  Uint32* p = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < w * h; ++i) p[i] = 0xFF000000u | static_cast<Uint32>(i * 2654435761u >> 8);
  return s;
}

void PageFlip(benchmark::State& state) {
  const int degree = static_cast<int>(state.range(0));
  SDL_Surface* src = Picture(1024, 768);
  // The baseline is a plain copy, not an alpha blend; the page flip reads
  // raw pixel words and does not look at this flag.
  SDL_SetAlpha(src, 0, 255);
  TextureMap map;
  // Untimed rounds first, so that the allocator has settled on its pools.
  for (int i = 0; i < 3; ++i) SDL_VideoWrapper::SDL_FreeSurface(map.RotateOnYAxis(degree, 700, src, false));
  double flipSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    SDL_Surface* flipped = map.RotateOnYAxis(degree, 700, src, false);
    const auto t1 = Clock::now();
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, src->w, src->h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_BlitSurface(src, nullptr, copy, nullptr);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(flipped->pixels);
    benchmark::DoNotOptimize(copy->pixels);
    SDL_VideoWrapper::SDL_FreeSurface(flipped);
    SDL_FreeSurface(copy);
    flipSeconds += std::chrono::duration<double>(t1 - t0).count();
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double megapixels = 1024.0 * 768.0 * static_cast<double>(state.iterations()) / 1e6;
  state.counters["flip_MPps"] = megapixels / flipSeconds;
  state.counters["copy_MPps"] = megapixels / copySeconds;
  state.counters["flip_over_copy_time"] = flipSeconds / copySeconds;
  state.counters["speed_vs_copy"] = copySeconds / flipSeconds;
  SDL_FreeSurface(src);
}
BENCHMARK(PageFlip)->Arg(0)->Arg(45)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
