#pragma once
// Reads an image file the way the game ships them: the scrambled copy beside
// the image (its path plus "e", every byte scrambled) is preferred; a plain
// image gains its scrambled copy the first time it is loaded. The copy is
// written through a temporary file and a rename, so a truncated copy never
// exists to be preferred, and a copy that cannot be written or does not
// decode never keeps the plain image from loading.
#include <SDL/SDL.h>

#include <string>

class Debug;

class ImageFile {
 public:
  // The decoded image, or null; messages go to log. Paths are relative to the
  // working directory (the application-data folder plays no part).
  static SDL_Surface* Load(const std::u16string& path, Debug& log);
};
