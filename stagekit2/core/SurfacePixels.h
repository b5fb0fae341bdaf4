#pragma once
// Direct pixel access to an SDL surface, done the one safe way: the surface is
// locked first (an RLE-accelerated surface has no pixel pointer until then),
// rows are addressed by pitch, and pixels of any depth are read and written
// with the surface's own byte count, so no loop ever runs past a buffer.
// Core's blits use it as well as the stage, so it lives in core.
#include <SDL/SDL.h>

class SurfacePixels {
 public:
  explicit SurfacePixels(SDL_Surface* surface);
  ~SurfacePixels();
  SurfacePixels(const SurfacePixels&) = delete;
  SurfacePixels& operator=(const SurfacePixels&) = delete;

  // True when the surface exists and its pixels are reachable.
  bool Ok() const { return _pixels != nullptr; }
  // 32-bit surfaces can be walked a word at a time.
  bool Is32() const { return Ok() && _surface->format->BytesPerPixel == 4; }
  int W() const { return _surface ? _surface->w : 0; }
  int H() const { return _surface ? _surface->h : 0; }
  SDL_Surface* Surface() const { return _surface; }
  SDL_PixelFormat* Format() const { return _surface->format; }

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W() && y < H(); }

  // Raw pixel values at any depth from 1 to 4 bytes; the caller keeps (x, y) inside.
  Uint32 Get(int x, int y) const;
  void Set(int x, int y, Uint32 value);

  // Row access for 32-bit surfaces only.
  Uint32* Row32(int y) const { return reinterpret_cast<Uint32*>(Row(y)); }
  Uint8* Row(int y) const { return _pixels + static_cast<size_t>(y) * _surface->pitch; }

  // Alpha work on 32-bit surfaces (others are left as they are).
  // Every pixel whose colour differs from clearColour's (alpha aside) takes
  // alpha (0 to 255); the clear pixels keep theirs.
  void SetAlphaExcept(Uint32 clearColour, Uint32 alpha);
  // Every pixel of from that is not fully transparent is written here with
  // its alpha scaled by factor/255 (factor 0 to 255); the others are left as
  // they are here. from has this surface's size and may be this very object.
  void ScaleAlphaFrom(const SurfacePixels& from, Uint32 factor);

  // A new 32-bit surface (through the video wrapper, so it is counted) with the
  // same pixels: red 0xFF0000, green 0xFF00, blue 0xFF, and alpha 0xFF000000
  // when the source carries alpha. A colour key comes along converted. Null
  // when the source is null or SDL cannot make the copy.
  static SDL_Surface* Copy32(SDL_Surface* source);

  // Like Copy32, but a colour-keyed source becomes per-pixel alpha (the key
  // colour fully transparent, every other pixel opaque), so that a picture in
  // any depth reaches the 32-bit paths looking the same.
  static SDL_Surface* Copy32WithKeyAsAlpha(SDL_Surface* source);

  // Writes a plain 24-bit source (no palette, colour key or surface alpha;
  // 8-bit channels) into a 32-bit target of the same size, pixel for pixel
  // as an SDL blit would (an alpha channel of the target gets the source's
  // surface alpha), a row at a time instead of SDL's generic per-pixel
  // path. False, with nothing written, for any other pair.
  static bool CopyPlain24To32(SDL_Surface* source, SDL_Surface* target);

 private:
  SDL_Surface* _surface;
  Uint8* _pixels = nullptr;
  bool _locked = false;
};
