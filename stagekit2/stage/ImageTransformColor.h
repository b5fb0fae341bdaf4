#pragma once
// Colour, alpha and dissolve effects on the member's picture: 12 a random
// dissolve, 13 toward grey, 14 to 16 keep one channel and darken the others,
// 17 an alpha fade, 18 a tint toward the colour in presets 0 to 2 (low byte
// each) keeping preset 3 of 255 of the picture; 19 and up change nothing.
// The degree, as a remainder by the modulus (100; 256 for the alpha fade), is
// the amount. The alpha fade starts at 256, its full picture, and steps
// between 1 (transparent) and 256; the others bounce between 0 and 99.
#include "stagekit2/stage/ImageTransform.h"

class ImageTransformColor : public ImageTransform {
 public:
  static constexpr int kAlphaFade = 17;
  static constexpr int kTint = 18;

  ImageTransformColor(CastMember* member, int kind);
  ~ImageTransformColor() override;

 protected:
  int Amount() override;
  SDL_Surface* Draw(TextureMap& mapper, SDL_Surface* surface, int amount) override;

 private:
  int _modulus;
};
