#pragma once
// The alpha-merging blit between two surfaces with an 8-bit alpha channel:
// the destination keeps the larger alpha, so a picture with soft edges drawn
// onto an opaque one stays opaque. The video wrapper sends such blits here;
// the image members offer it too (CastMemberImage::SpecialAlphaBlitSurface).
#include <SDL/SDL.h>

class AlphaMergeBlit {
 public:
  // Clips against dst's clip rectangle and both surfaces, writes the final
  // rectangle back into dstRect when given, and returns 0 as SDL's blit does
  // (-1 for surfaces that are missing or not 32-bit).
  static int Blit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
};
