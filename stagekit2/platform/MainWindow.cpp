/*
 * Asks SDL for its window-manager record and hands on the X11 window id found there.
 */
#include "stagekit2/platform/MainWindow.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <cstdint>

namespace Platform {

void* MainWindowHandle() {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWMInfo refuses a record whose version is not filled in first.
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return reinterpret_cast<void*>(static_cast<uintptr_t>(info.info.x11.window));
#else
  return nullptr;
#endif
}

}  // namespace Platform
