#pragma once
// One TrueType font of one size and style, opened through SDL_ttf. The
// resource registry creates fonts and keeps them by name. It lives below the
// stage because core's text measuring (StringUtils) reads its metrics.
#include <SDL/SDL_ttf.h>

#include <string>

#include "stagekit2/core/Debug.h"

class Font : public Debug {
 public:
  Font();
  Font(const std::u16string& path, int size);
  Font(const std::u16string& path, int size, int style);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens the font, closing an open one first. A font that fails is tried
  // again while fewer than five opens have failed in the whole process.
  void Init(const std::u16string& path, int size, int style);
  TTF_Font* GetRawFont() const { return _font; }
  // True when the last open failed because the process may open no more
  // files (ulimit -n): the file is sound, and every later open fails too.
  bool NoFilesLeft() const { return _noFilesLeft; }
  void Close();

  // Metrics of the open font; 0 without one.
  int Ascent() const;
  int Descent() const;
  int GetH() const;
  int LineSkip() const;
  int Monospaced() const;
  // Bold 1, italic 2, underline 4 and their sums; anything else is normal.
  void SetStyle(int style);

 private:
  TTF_Font* _font = nullptr;
  bool _noFilesLeft = false;
};
