/*
 * Builds the default nested screen, which loads at once, and the default game piece; the caller
 * receives the new member, and the name meant for the nested screen goes unused here.
 */
#include "stagekit2/smart/Parent.h"

#include "stagekit2/smart/SmartImage.h"
#include "stagekit2/smart/SmartScreen.h"

CastMemberImage* Parent::InstantiateScreen(std::u16string configName, Parent* parent, std::u16string) {
  return new SmartScreen(std::move(configName), parent, 0, false);
}

CastMemberImage* Parent::CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                          Parent* parent) {
  return new SmartImage(std::move(image), frames, format, fromSet, parent);
}
