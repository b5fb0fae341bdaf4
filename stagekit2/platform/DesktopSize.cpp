/*
 * Answers the desktop's size from the first source that can tell it: a running full-screen
 * surface, then a size given to Set, then what SDL reported when first asked with video running,
 * kept for later calls. One mutex guards the shared values, so Get and Set may run on different
 * threads.
 */
#include "stagekit2/platform/DesktopSize.h"

#include <SDL/SDL.h>

#include <mutex>

namespace {

std::mutex g_lock;
int g_setWidth = 0, g_setHeight = 0;
int g_desktopWidth = 0, g_desktopHeight = 0;
bool g_desktopKnown = false;

// The largest full-screen mode, once a window already hides the desktop's size.
void LargestMode(int& width, int& height) {
  SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN);
  // SDL answers null when there is no mode and -1 when any size will do. Neither names a size, so
  // the caller's values stay as they were.
  if (modes == nullptr || modes == reinterpret_cast<SDL_Rect**>(-1) || modes[0] == nullptr) return;
  width = modes[0]->w;
  height = modes[0]->h;
}

}  // namespace

namespace DesktopSize {

void Get(int& width, int& height) {
  std::lock_guard<std::mutex> hold(g_lock);
  width = height = 0;
  SDL_Surface* screen = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
  if (screen && (screen->flags & SDL_FULLSCREEN)) {
    width = screen->w;
    height = screen->h;
    return;
  }
  if (g_setWidth > 0 && g_setHeight > 0) {
    width = g_setWidth;
    height = g_setHeight;
    return;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (!g_desktopKnown) {
    // SDL's current size is the desktop's only until a video mode is set; after that it is the
    // window's.
    if (!screen) {
      const SDL_VideoInfo* info = SDL_GetVideoInfo();
      if (info) {
        g_desktopWidth = info->current_w;
        g_desktopHeight = info->current_h;
      }
    } else {
      LargestMode(g_desktopWidth, g_desktopHeight);
    }
    g_desktopKnown = true;
  }
  width = g_desktopWidth;
  height = g_desktopHeight;
}

void Set(int width, int height) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_setWidth = width;
  g_setHeight = height;
}

}  // namespace DesktopSize
