#pragma once
// Pictures decoded ahead of their first load, on a thread of their own, so
// that the start-up's first pictures are not decoded while the player waits.
// A load of a prefetched path takes its decoded pixels (waiting for them if
// they are not ready yet) instead of reading the file; each is taken once.
// Only the decoding moves: the load still converts the pixels to the format
// it was asked for, so its picture is the one it would have made itself.
#include <SDL/SDL.h>

#include <string>
#include <vector>

class PicturePrefetch {
 public:
  // Decodes the paths, in this order, on a new thread. A path already
  // waiting to be taken is not decoded again.
  static void Start(const std::vector<std::u16string>& paths);
  // The decoded picture of path, waiting for it; null when the path was never
  // prefetched, was taken already or did not decode (the caller then loads
  // it as usual, which says why it does not load).
  static SDL_Surface* Take(const std::u16string& path);
  // Waits for every decoding and frees the pictures nobody took.
  static void Clear();
};
