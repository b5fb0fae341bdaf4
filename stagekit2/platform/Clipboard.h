#pragma once
// The text clipboard. The platform's clipboard holds 8-bit text: what goes in
// keeps the low byte of each unit, and what comes out widens each byte again.
// The X11 CLIPBOARD selection serves while the program has an X11 window,
// a process-wide buffer otherwise, behind a small back-end interface that
// tests can replace to make the clipboard fail.
#include <string>

namespace Platform {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  // False when the clipboard could not be opened; nothing is changed then.
  virtual bool Put(const std::string& text) = 0;
  // False when the clipboard could not be opened.
  virtual bool Take(std::string& text) = 0;
};

// Copies text, whole or not at all. Text ends at its first zero unit, as the
// platform's text format does.
bool SetClipboardText(const std::u16string& text);
// The clipboard's text; empty when there is none or it cannot be read.
std::u16string GetClipboardText();

// Null goes back to the desktop's clipboard (the process-wide buffer without
// an X11 window). The back end stays the caller's.
void SetClipboardBackend(ClipboardBackend* backend);

}  // namespace Platform
