/*
 * Turns the degree into a rotation about the X or Y axis and decides when the member's back image
 * replaces its front. UseBack and Amount both rely on MyUseBack, so the choice of image and the
 * half turn that goes with it stay in step.
 */
#include "stagekit2/stage/ImageTransformZ.h"

#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/TextureMap.h"

ImageTransformZ::ImageTransformZ(CastMember* member, int kind) : ImageTransform(member, kind) {
  SetName(u"ImageTransformZ");
  SetDefaults(360.0f, 0.0f, true, 0.0f);
  _presets[0] = 700;
}

ImageTransformZ::~ImageTransformZ() = default;

bool ImageTransformZ::UseBack() {
  if (ImageTransform::UseBack()) return true;
  return ShowsBack() && MyUseBack();
}

bool ImageTransformZ::MyUseBack() {
  return _member && _member->GetBackImage() && _degree > 90.0f && _degree <= 270.0f;
}

int ImageTransformZ::Amount() {
  // With a back image, kind 1 at degree 120 draws at 300; at 180 the amount is 0, so nothing is
  // drawn.
  int d = DegreeRemainder(360);
  // The back image is drawn half a turn on, so at 180 it faces the viewer.
  if (ShowsBack() && MyUseBack()) d = (d + 180) % 360;
  return d;
}

SDL_Surface* ImageTransformZ::Draw(TextureMap& mapper, SDL_Surface* surface, int amount) {
  const int distance = _presets[0];
  switch (_kind) {
    case 2:
      return mapper.RotateOnYAxis(amount, distance, surface, false);
    case 3:
      return mapper.RotateOnXAxis(amount, distance, surface, true);
    case 4:
      return mapper.RotateOnYAxis(amount, distance, surface, true);
    // Kinds 0 and 1 both land here.
    default:
      return mapper.RotateOnXAxis(amount, distance, surface, false);
  }
}
