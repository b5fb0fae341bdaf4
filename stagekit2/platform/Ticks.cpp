#include "stagekit2/platform/Ticks.h"

#include <SDL/SDL.h>

#include <mutex>

namespace Platform {

uint32_t Ticks() {
  static std::once_flag started;
  // No subsystem: only the timer base, without SDL's signal handlers.
  std::call_once(started, [] { SDL_InitSubSystem(0); });
  return SDL_GetTicks();
}

}  // namespace Platform
