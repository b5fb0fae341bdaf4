/*
 * Reduces the stored degree to an amount from 0 to 99 and passes it to the texture mapper with the
 * corner to bend.
 */
#include "stagekit2/stage/ImageTransformCornerBend.h"

#include "stagekit2/stage/TextureMap.h"

ImageTransformCornerBend::ImageTransformCornerBend(CastMember* member, int kind) : ImageTransform(member, kind) {
  SetName(u"ImageTransformCornerBend");
  SetDefaults(98.0f, 0.0f, false, 0.0f);
}

ImageTransformCornerBend::~ImageTransformCornerBend() = default;

int ImageTransformCornerBend::Amount() { return DegreeRemainder(100); }

SDL_Surface* ImageTransformCornerBend::Draw(TextureMap& mapper, SDL_Surface* surface, int amount) {
  // Kinds 8 to 11 reach the mapper as 1 to 4.
  return mapper.DrawCornerBend(amount, surface, _kind - 7);
}
