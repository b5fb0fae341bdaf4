#pragma once
// Small helpers for tests that check what a player would see: make surfaces
// in a given format, paint pixels, and read pixels back as colours.
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/SDL_VideoWrapper.h"

namespace sktest {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline void PrintTo(const Rgba& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

// The colour c stands for, to compare with what a surface holds.
inline Rgba Of(const Color& c) { return {c.GetR(), c.GetG(), c.GetB(), c.GetA()}; }

// A surface the test owns, freed through the wrapper that counts surfaces.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_VideoWrapper::SDL_FreeSurface(s); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// 32-bit ARGB (with alpha) or XRGB (without); 16-bit 565.
inline SDL_Surface* MakeSurface32(int w, int h, bool alpha = true) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, alpha ? 0xFF000000 : 0);
}
inline SDL_Surface* MakeSurface16(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
}

inline Uint32 RawPixel(SDL_Surface* s, int x, int y) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  switch (s->format->BytesPerPixel) {
    case 1: v = *p; break;
    case 2: v = *reinterpret_cast<const Uint16*>(p); break;
    case 3: v = p[0] | (p[1] << 8) | (p[2] << 16); break;
    default: v = *reinterpret_cast<const Uint32*>(p); break;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return v;
}

inline void SetRawPixel(SDL_Surface* s, int x, int y, Uint32 v) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  if (s->format->BytesPerPixel == 2) *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(v);
  else *reinterpret_cast<Uint32*>(p) = v;
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  SDL_GetRGBA(RawPixel(s, x, y), s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

inline void Paint(SDL_Surface* s, int x, int y, Rgba c) {
  SetRawPixel(s, x, y, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// The surface written as the BMP a game run reads, and freed. The game reads
// a scrambled copy beside a picture in preference to it: one left by another
// test's picture of this name must not stand for this one.
inline void SavePictureForTheGame(SDL_Surface* s, const std::string& path) {
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
  std::remove((path + "e").c_str());
}

inline void FillAll(SDL_Surface* s, Rgba c) { SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a)); }

// Every pixel a different colour, so misplaced pixels show.
inline void PaintPattern(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) Paint(s, x, y, {(x * 37) & 0xFF, (y * 53) & 0xFF, (x * y + 11) & 0xFF, 255});
}

// A w x h picture, every pixel its own colour, saved as name where the sheets
// load it; the name as the registries take it.
inline std::u16string SheetFile(const char* name, int w, int h) {
  SDL_Surface* s = MakeSurface32(w, h, false);
  PaintPattern(s);
  SDL_SaveBMP(s, name);
  SDL_FreeSurface(s);
  return std::u16string(name, name + std::char_traits<char>::length(name));
}

// True when both surfaces have the same size and the same raw pixels.
inline bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (!(PixelAt(a, x, y) == PixelAt(b, x, y))) return false;
  return true;
}

}  // namespace sktest
