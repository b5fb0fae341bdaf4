#pragma once
// Waits for another thread (a loader, the mixer, a server) to reach a state.
// The bound only keeps a broken build from hanging; no test relies on how
// long anything takes.
#include <SDL.h>

#include <functional>

inline bool WaitUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 20000; ++i) {
    if (condition()) return true;
    SDL_Delay(1);
  }
  return condition();
}
