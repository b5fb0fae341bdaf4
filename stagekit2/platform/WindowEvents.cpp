#include "stagekit2/platform/WindowEvents.h"

#include <cstdlib>

namespace Platform {

namespace {

WindowEventHook g_hook = nullptr;

int Filter(const SDL_Event* event) { return !g_hook || !event || g_hook(*event) ? 1 : 0; }

}  // namespace

void SetWindowEventHook(WindowEventHook hook) {
  g_hook = hook;
  SDL_SetEventFilter(hook ? &Filter : nullptr);
}

WindowEventHook GetWindowEventHook() { return g_hook; }

void CenterNextWindow() { ::setenv("SDL_VIDEO_CENTERED", "1", 1); }

}  // namespace Platform
