#pragma once
// The image member, base of every animated object on a stage. For now it
// holds only the alpha-merging blit that the video wrapper uses for every
// blit between two surfaces with an 8-bit alpha channel.
#include <SDL/SDL.h>

class CastMemberImage {
 public:
  // Blends src onto dst with the source's per-pixel alpha; the destination
  // keeps the larger of the two alphas, so a picture with soft edges drawn
  // onto an opaque one stays opaque. Clips against dst's clip rectangle and
  // both surfaces, writes the final rectangle back into dstRect when given,
  // and returns 0 as SDL's blit does on success (-1 for surfaces that are
  // missing or not 32-bit).
  static int SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
};
