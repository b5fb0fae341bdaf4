#pragma once
// What the original platform's window procedure did, done through SDL: one
// hook sees each event SDL takes from the window system (the close box
// arrives as SDL_QUIT, focus changes as SDL_ACTIVEEVENT) before it is queued,
// and may drop it. Runs on the main thread, inside SDL's event pump. Events a
// program pushes itself (SDL_PushEvent) never pass the hook.
#include <SDL.h>

namespace Platform {

// true keeps the event, false drops it.
using WindowEventHook = bool (*)(const SDL_Event& event);

// Installs the hook; null removes it.
void SetWindowEventHook(WindowEventHook hook);
WindowEventHook GetWindowEventHook();
// The window system's own events (SDL_SYSWMEVENT, once a caller enables
// them) go to this hook alone and never reach the queue; the clipboard
// answers other programs' requests through it.
void SetSystemEventHook(WindowEventHook hook);
// The next video mode opens its window in the middle of the desktop. It
// changes the environment: the first call comes before any thread starts.
void CenterNextWindow();

}  // namespace Platform
