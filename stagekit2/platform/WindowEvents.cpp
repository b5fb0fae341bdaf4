#include "stagekit2/platform/WindowEvents.h"

#include <cstdlib>
#include <string_view>

namespace Platform {

namespace {

WindowEventHook g_hook = nullptr;
WindowEventHook g_systemHook = nullptr;

int Filter(const SDL_Event* event) {
  if (event && event->type == SDL_SYSWMEVENT) {
    if (g_systemHook) g_systemHook(*event);
    return 0;
  }
  return !g_hook || !event || g_hook(*event) ? 1 : 0;
}

void InstallFilter() { SDL_SetEventFilter(g_hook || g_systemHook ? &Filter : nullptr); }

}  // namespace

void SetWindowEventHook(WindowEventHook hook) {
  g_hook = hook;
  InstallFilter();
}

void SetSystemEventHook(WindowEventHook hook) {
  g_systemHook = hook;
  InstallFilter();
}

WindowEventHook GetWindowEventHook() { return g_hook; }

void CenterNextWindow() {
  // Adding a variable may move the environment while another thread reads
  // it (the image decoders read theirs): once set, it is never written again.
  const char* centred = std::getenv("SDL_VIDEO_CENTERED");
  if (!centred || std::string_view(centred) != "1") ::setenv("SDL_VIDEO_CENTERED", "1", 1);
}

}  // namespace Platform
