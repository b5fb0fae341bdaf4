#include "stagekit2/members/SWFHelper.h"

SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string&) { return nullptr; }
