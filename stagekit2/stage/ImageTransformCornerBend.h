#pragma once
// A bent corner of the member's picture (kinds 8 to 11). The degree, as a
// remainder by 100, is how far the corner bends; by default it bounces
// between 0 and 98.
#include "stagekit2/stage/ImageTransform.h"

class ImageTransformCornerBend : public ImageTransform {
 public:
  static constexpr int kLastKind = 11;

  ImageTransformCornerBend(CastMember* member, int kind);
  ~ImageTransformCornerBend() override;

 protected:
  int Amount() override;
  SDL_Surface* Draw(TextureMap& mapper, SDL_Surface* surface, int amount) override;
};
