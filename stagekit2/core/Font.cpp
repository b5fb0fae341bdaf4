#include "stagekit2/core/Font.h"

#include <atomic>
#include <cerrno>
#include <mutex>

#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/Paths.h"

namespace {

// Failed opens in the whole process; limits the retries.
std::atomic<int> g_failedOpens{0};

// The font engine's faces are made and freed one at a time: the loader
// thread opens the fonts of a queued group while the main thread may open
// or close others.
std::mutex& FaceLock() {
  static std::mutex lock;
  return lock;
}

TTF_Font* OpenFace(const std::string& path, int size) {
  SDL_RWops* file = File::ReadStream(path);
  if (!file) return nullptr;
  std::lock_guard<std::mutex> guard(FaceLock());
  // The face keeps reading the file: it closes it when it goes.
  return TTF_OpenFontRW(file, 1, size);
}

}  // namespace

Font::Font() : Debug(u"Font 0", 0) {}

Font::Font(const std::u16string& path, int size) : Debug(u"Font 1", 0) { Init(path, size, 0); }

Font::Font(const std::u16string& path, int size, int style) : Debug(u"Font 2", 0) { Init(path, size, style); }

Font::~Font() { Close(); }

void Font::Init(const std::u16string& path, int size, int style) {
  Close();
  errno = 0;
  _font = OpenFace(Platform::ResolvePath(Text::Narrow(path)), size);
  _noFilesLeft = !_font && (errno == EMFILE || errno == ENFILE);
  if (_font) {
    TTF_SetFontStyle(_font, style);
    return;
  }
  DebugVar2(-1, u"Cannot create %ls font of size: %d, error: %S", path.c_str(), size, SDL_GetError());
  const int failures = ++g_failedOpens;
  DebugFlush();
  if (failures < 5) Init(path, size, style);
}

void Font::Close() {
  if (_font) {
    std::lock_guard<std::mutex> guard(FaceLock());
    TTF_CloseFont(_font);
  }
  _font = nullptr;
}

int Font::Ascent() const { return _font ? TTF_FontAscent(_font) : 0; }
int Font::Descent() const { return _font ? TTF_FontDescent(_font) : 0; }
int Font::GetH() const { return _font ? TTF_FontHeight(_font) : 0; }
int Font::LineSkip() const { return _font ? TTF_FontLineSkip(_font) : 0; }
int Font::Monospaced() const { return _font ? TTF_FontFaceIsFixedWidth(_font) : 0; }

void Font::SetStyle(int style) {
  if (!_font) return;
  TTF_SetFontStyle(_font, style >= 0 && style <= 7 ? style : TTF_STYLE_NORMAL);
}
