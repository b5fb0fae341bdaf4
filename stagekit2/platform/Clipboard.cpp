#include "stagekit2/platform/Clipboard.h"

#include "stagekit2/core/Text.h"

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
ClipboardBackend* g_backend = &g_processClipboard;

}  // namespace

bool SetClipboardText(const std::u16string& text) {
  const std::u16string_view upToZero(text.c_str());
  return g_backend->Put(Text::Narrow(upToZero));
}

std::u16string GetClipboardText() {
  std::string text;
  if (!g_backend->Take(text)) return u"";
  // Bytes above 0x7F stay the characters they were copied from.
  return Text::Widen(std::string_view(text.c_str()));
}

void SetClipboardBackend(ClipboardBackend* backend) { g_backend = backend ? backend : &g_processClipboard; }

}  // namespace Platform
