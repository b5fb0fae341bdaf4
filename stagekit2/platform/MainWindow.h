#pragma once
// The window system's handle of the program's SDL window, for outside
// libraries that place windows of their own inside it (the Flash player's
// windows are its children).

namespace Platform {

// The X11 window id as a pointer; null when SDL has no such window (the
// dummy video driver, or video not started).
void* MainWindowHandle();

}  // namespace Platform
