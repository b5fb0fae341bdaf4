#pragma once
// One line of 16-bit text rendered once, anti-aliased, in one colour and
// font, kept as a surface that can be faded, given a drop shadow and blitted
// onto a canvas. Every fade starts from the first rendering, so fades never
// accumulate.
#include <SDL/SDL.h>

#include <string>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/Debug.h"

class Canvas;
class Color;
class Font;

class TextSurface : public Debug {
 public:
  // spacing: extra pixels between characters (0: the font's own). An empty
  // text, a missing font or a failed rendering leave the text surface
  // without surfaces; then it draws nothing.
  TextSurface(const std::u16string& text, Font* font, Color& col, int alpha, int spacing);
  ~TextSurface() override;
  TextSurface(const TextSurface&) = delete;
  TextSurface& operator=(const TextSurface&) = delete;

  virtual SDL_Surface* GetSurface() { return _textSurface; }
  virtual Rectangle& SrcRect() { return _srcRect; }
  virtual Rectangle& DstRect() { return _dstRect; }
  virtual int GetW() { return _srcRect.w; }
  virtual int GetH() { return _srcRect.h; }
  // Draws at the destination rectangle moved by (x, y); the rectangle stays.
  virtual void Blit(Canvas* target, int x, int y);

  void SetAlpha(int a);
  int GetAlpha() const { return _alpha; }
  Color GetColorKey();
  // Changes col's alpha to alpha, as callers rely on. Null when drop shadows
  // are not allowed or there is no text.
  SDL_Surface* CreateDropShadow(Color& col, int alpha);
  SDL_Surface* GetDropShadow() { return _dropShadow; }
  int GetDropShadowAlpha() const { return _dropShadowAlpha; }

 private:
  SDL_Surface* _textSurfaceOrig = nullptr;
  SDL_Surface* _textSurface = nullptr;
  Rectangle _srcRect{0, 0, 0, 0};
  Rectangle _dstRect{0, 0, 0, 0};
  int _alpha = 255;
  SDL_Surface* _dropShadow = nullptr;
  int _dropShadowAlpha = 0;
  Uint32 _shadowClearValue = 0;
};
