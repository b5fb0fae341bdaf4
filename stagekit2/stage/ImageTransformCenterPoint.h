#pragma once
// A warp of the member's picture around its centre: kind 5 pushes the apex
// back, kind 6 pulls it forward, kind 7 draws four flaps apart. The degree,
// as a remainder by 100, is the amount; by default it bounces between 0 and 98.
#include "stagekit2/stage/ImageTransform.h"

class ImageTransformCenterPoint : public ImageTransform {
 public:
  static constexpr int kLastKind = 7;

  ImageTransformCenterPoint(CastMember* member, int kind);
  ~ImageTransformCenterPoint() override;

 protected:
  int Amount() override;
  SDL_Surface* Draw(TextureMap& mapper, SDL_Surface* surface, int amount) override;
};
