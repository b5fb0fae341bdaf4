#pragma once
// Renders the frames of a Flash movie into one surface for image keys that
// contain "renderswf://". There is no Flash player control on this platform,
// so it answers null and the image loader treats the key as a file path.
#include <SDL/SDL.h>

#include <string>

// A new surface owned by the caller, or null when there is nothing to render.
SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& key);
