/*
 * Reduces the stored degree to an amount from 0 to 99 and passes it, with the kind, to one
 * texture-mapper call that draws the warp.
 */
#include "stagekit2/stage/ImageTransformCenterPoint.h"

#include "stagekit2/stage/TextureMap.h"

ImageTransformCenterPoint::ImageTransformCenterPoint(CastMember* member, int kind) : ImageTransform(member, kind) {
  SetName(u"ImageTransformCenterPoint");
  SetDefaults(98.0f, 0.0f, false, 0.0f);
}

ImageTransformCenterPoint::~ImageTransformCenterPoint() = default;

int ImageTransformCenterPoint::Amount() { return DegreeRemainder(100); }

SDL_Surface* ImageTransformCenterPoint::Draw(TextureMap& mapper, SDL_Surface* surface, int amount) {
  return mapper.DrawQuadTriangles(amount, surface, _kind);
}
