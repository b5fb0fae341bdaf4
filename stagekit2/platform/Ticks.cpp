/*
 * Offers two ways to SDL's tick count: Platform::Ticks starts the timer base once and ignores
 * replacements, while the Ticks class goes through the pointers Replace stores and falls back to
 * SDL, or to the platform's frame pause, when they are null.
 */
#include "stagekit2/platform/Ticks.h"

#include <SDL/SDL.h>

#include <atomic>
#include <mutex>

#include "stagekit2/platform/FramePause.h"

namespace Platform {

uint32_t Ticks() {
  static std::once_flag started;
  // No subsystem: only the timer base, without SDL's signal handlers.
  std::call_once(started, [] { SDL_InitSubSystem(0); });
  return SDL_GetTicks();
}

}  // namespace Platform

namespace {

std::atomic<Ticks::NowFunction> g_replacedNow{nullptr};
std::atomic<Ticks::DelayFunction> g_replacedDelay{nullptr};

}  // namespace

uint32_t Ticks::Now() {
  // Loaded once, so the pointer tested is the one called even if Replace runs in between.
  const NowFunction now = g_replacedNow.load();
  return now ? now() : ::SDL_GetTicks();
}

void Ticks::Delay(uint32_t ms) {
  const DelayFunction delay = g_replacedDelay.load();
  if (delay)
    delay(ms);
  else
    ::SDL_Delay(ms);
}

void Ticks::FramePause(uint32_t ms) {
  if (const DelayFunction delay = g_replacedDelay.load())
    delay(ms);
  else
    Platform::FramePause::Pause(ms);
}

void Ticks::Replace(NowFunction now, DelayFunction delay) {
  g_replacedNow.store(now);
  g_replacedDelay.store(delay);
}
