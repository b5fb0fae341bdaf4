#pragma once
// Renders the frames of a Flash movie into one surface for image keys that
// contain "renderswf://": "renderswf://movie.swf?width=..&height=..&frames=.."
// or "?cfg=file&section=.." naming the flash variables. Needs the Flash player
// control; without it the answer is null and the image loader treats the key
// as a file path.
#include <SDL/SDL.h>

#include <string>

// A new surface owned by the caller (the frames side by side while a row
// stays below 64 KB, else stacked), or null when nothing could be rendered.
SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& key);
