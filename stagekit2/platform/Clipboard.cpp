#include "stagekit2/platform/Clipboard.h"

#include "stagekit2/platform/ByteText.h"
#include "stagekit2/platform/ClipboardX11.h"

namespace Platform {
namespace {

class ProcessClipboard : public ClipboardBackend {
 public:
  bool Put(const std::string& text) override {
    _text = text;
    return true;
  }
  bool Take(std::string& text) override {
    text = _text;
    return true;
  }

 private:
  std::string _text;
};

ProcessClipboard g_processClipboard;

// The desktop's clipboard while the program has an X11 window; the process
// buffer without one (the dummy video driver).
class DesktopClipboard : public ClipboardBackend {
 public:
  bool Put(const std::string& text) override {
    X11Clipboard* desktop = X11Clipboard::ForSdlWindow();
    return desktop ? desktop->Put(text) : g_processClipboard.Put(text);
  }
  bool Take(std::string& text) override {
    X11Clipboard* desktop = X11Clipboard::ForSdlWindow();
    return desktop ? desktop->Take(text) : g_processClipboard.Take(text);
  }
};

DesktopClipboard g_desktopClipboard;
ClipboardBackend* g_backend = &g_desktopClipboard;

}  // namespace

bool SetClipboardText(const std::u16string& text) {
  const std::u16string_view upToZero(text.c_str());
  return g_backend->Put(NarrowText(upToZero));
}

std::u16string GetClipboardText() {
  std::string text;
  if (!g_backend->Take(text)) return u"";
  // Bytes above 0x7F stay the characters they were copied from.
  return WidenText(std::string_view(text.c_str()));
}

void SetClipboardBackend(ClipboardBackend* backend) { g_backend = backend ? backend : &g_desktopClipboard; }

}  // namespace Platform
