/*
 * Reads the tick count and pauses through two replaceable function pointers; a null pointer falls
 * back to SDL or, in FramePause, to the platform's frame pause. One replaced delay serves both
 * Delay and FramePause.
 */
#include "stagekit2/stage/Ticks.h"

#include <atomic>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/platform/FramePause.h"

namespace {

std::atomic<Ticks::NowFunction> g_now{nullptr};
std::atomic<Ticks::DelayFunction> g_delay{nullptr};

}  // namespace

uint32_t Ticks::Now() {
  const NowFunction now = g_now.load();
  return now ? now() : SDL_VideoWrapper::SDL_GetTicks();
}

void Ticks::Delay(uint32_t ms) {
  const DelayFunction delay = g_delay.load();
  if (delay)
    delay(ms);
  else
    SDL_VideoWrapper::SDL_Delay(ms);
}

void Ticks::FramePause(uint32_t ms) {
  if (const DelayFunction delay = g_delay.load())
    delay(ms);
  else
    Platform::FramePause::Pause(ms);
}

void Ticks::Replace(NowFunction now, DelayFunction delay) {
  g_now.store(now);
  g_delay.store(delay);
}
