// A picture with its own alpha blended onto an opaque 32-bit surface whose
// colour order differs (most pictures are loaded red-first, the window is
// blue-first). SDL takes such a pair through its slowest general loop, which
// decodes every pixel of both through their formats; this loop does the same
// arithmetic with the byte positions worked out once, so the pixels written
// (the unused byte included) are SDL's own, but for opaque ones: those are
// the picture's colour exactly, as SDL's quick loop gives them.
#ifndef STAGEKIT2_CORE_PIXELALPHABLIT_H
#define STAGEKIT2_CORE_PIXELALPHABLIT_H

#include <SDL/SDL.h>

class PixelAlphaBlit {
 public:
  // Blits as SDL_UpperBlit would, clipping the same way and leaving the same
  // final rectangle in dstRect, and returns true; returns false, having done
  // nothing, for any other pair of surfaces (the caller asks SDL).
  static bool Blit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
  // Whether Blit takes this pair.
  static bool Takes(const SDL_Surface* src, const SDL_Surface* dst);
};

#endif  // STAGEKIT2_CORE_PIXELALPHABLIT_H
