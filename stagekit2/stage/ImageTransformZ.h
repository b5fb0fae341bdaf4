#pragma once
// A card flip of the member's picture around its horizontal (kinds 0, 1, 3)
// or vertical (kinds 2, 4) centre line; the degree is the angle, turning
// within 0 to 360 by default. Kinds 1 and 2 show the member's back image
// while the card shows its far side; kinds 3 and 4 draw the far side turned
// over. Preset 0 is the eye's distance (700).
#include "stagekit2/stage/ImageTransform.h"

class ImageTransformZ : public ImageTransform {
 public:
  static constexpr int kLastKind = 4;

  ImageTransformZ(CastMember* member, int kind);
  ~ImageTransformZ() override;

  // The son's answer first; then kinds 1 and 2 ask MyUseBack.
  bool UseBack() override;
  // True when the member has a back image and 90 < degree <= 270 (the degree
  // as stored, not reduced).
  bool MyUseBack();

 protected:
  int Amount() override;
  SDL_Surface* Draw(TextureMap& mapper, SDL_Surface* surface, int amount) override;

 private:
  bool ShowsBack() const { return _kind == 1 || _kind == 2; }
};
