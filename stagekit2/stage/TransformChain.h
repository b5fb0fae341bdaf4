#pragma once
// What a member needs of its chain of image transforms; the image transforms
// implement it (see ImageTransform.h).
#include <SDL/SDL.h>

class ImageTransform;

class TransformChain {
 public:
  virtual ~TransformChain() = default;

  // Advances the chain one frame; true when the picture changed.
  virtual bool HandleTransform() = 0;
  // The transform of that kind in the chain, or null.
  virtual ImageTransform* GetImageTransform(int kind) = 0;
  // Appends a transform at the end of the chain, which then owns it.
  virtual void AddSon(ImageTransform* transform) = 0;
  // True when the member must draw from its back image.
  virtual bool UseBack() = 0;
  // True when every transform of the chain draws the picture anew at its
  // present degree, only moving its pixels (turns, warps, bends), so that a
  // picture with no pixel showing stays so.
  virtual bool MovesPixelsOnly() = 0;
  // The chain's drawing for one rebuild pass (0 before scaling, 1 after).
  virtual SDL_Surface* Transform(SDL_Surface* surface, int pass) = 0;
};
