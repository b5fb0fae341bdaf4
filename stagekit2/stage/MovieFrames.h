#pragma once
// Image keys that contain "renderswf://" name the frames of a Flash movie.
// Drawing them takes the Flash player, which lives with the members: they
// register how it is done, and the image loader asks here.
#include <string>

struct SDL_Surface;

class MovieFrames {
 public:
  using Loader = SDL_Surface* (*)(const std::u16string& key);

  static void SetLoader(Loader loader);
  // A new surface owned by the caller; null when no loader is registered or
  // it drew nothing, and the key is then read as a file path.
  static SDL_Surface* Load(const std::u16string& key);
};
