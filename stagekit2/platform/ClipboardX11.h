#pragma once
// The desktop's clipboard under X11: the CLIPBOARD selection of the
// program's SDL window (display and window from SDL_GetWMInfo). Copying
// makes the window the selection's owner; the window event filter hands the
// requests of other programs to HandleEvent, which answers with the text as
// STRING (Latin-1) or UTF8_STRING. Pasting asks the owner for UTF8_STRING,
// then STRING, and waits a moment for the answer.
#include <SDL.h>

#include <string>

#include "stagekit2/platform/Clipboard.h"

namespace Platform {

class X11Clipboard : public ClipboardBackend {
 public:
  // The clipboard of the SDL window; null when SDL has no X11 window (the
  // dummy driver, or video not started).
  static X11Clipboard* ForSdlWindow();

  bool Put(const std::string& text) override;
  bool Take(std::string& text) override;
  // A window-system event that SDL passed on; true when it was ours.
  bool HandleEvent(const SDL_SysWMmsg& message);

 private:
  std::string _owned;
};

}  // namespace Platform
