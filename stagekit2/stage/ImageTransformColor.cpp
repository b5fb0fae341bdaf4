/*
 * Reduces the degree by a modulus chosen at construction and has the texture mapper draw the
 * result. The tint takes its own mapper call, with a colour built from the presets; the other
 * kinds share one call that tells them apart by kind.
 */
#include "stagekit2/stage/ImageTransformColor.h"

#include <algorithm>
#include <cmath>

#include "stagekit2/base/Color.h"
#include "stagekit2/stage/TextureMap.h"

ImageTransformColor::ImageTransformColor(CastMember* member, int kind)
    : ImageTransform(member, kind), _modulus(kind == kAlphaFade ? 256 : 100) {
  SetName(u"ImageTransformColor");
  // The lower limit is 1 because an amount of 0 would leave the picture fully visible.
  if (kind == kAlphaFade)
    SetDefaults(256.0f, 1.0f, false, 256.0f);
  else
    SetDefaults(99.0f, 0.0f, false, 0.0f);
}

ImageTransformColor::~ImageTransformColor() = default;

int ImageTransformColor::Amount() {
  // The alpha fade's full amount is its untouched picture.
  if (_kind == kAlphaFade && std::isfinite(_degree) && std::trunc(_degree) == static_cast<float>(_modulus)) return 0;
  return DegreeRemainder(_modulus);
}

SDL_Surface* ImageTransformColor::Draw(TextureMap& mapper, SDL_Surface* surface, int amount) {
  if (_kind == kTint) {
    // Out-of-range channels wrap, so 256 becomes 0, while preset 3 is clamped, so 300 becomes 255.
    const Color tint(static_cast<uint8_t>(_presets[0] & 0xFF), static_cast<uint8_t>(_presets[1] & 0xFF),
                     static_cast<uint8_t>(_presets[2] & 0xFF), 255);
    return mapper.DrawFuzzyPoint(amount, surface, tint, std::clamp(_presets[3], 0, 255));
  }
  return mapper.DrawColorOrAlpha(amount, surface, _kind);
}
