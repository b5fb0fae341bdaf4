#pragma once
// The scaled pictures a member made of its current picture, by size: a pulse
// or a hover goes back and forth over the same few sizes, and the zoom's
// pixels follow from the picture and the size alone, so a size met before is
// not zoomed again. The cache is tied to the picture's pixels (and the state
// of its surface), not to the surface it lives in: a fade, a frame or a
// drawing into the picture in place drops what was kept. It keeps a few
// pictures only, and each is shared by reference count, so whoever holds one
// frees it as usual.
#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class ScaledPictureCache {
 public:
  static constexpr size_t kMaxPictures = 32;
  static constexpr size_t kMaxBytes = 4u << 20;

  ScaledPictureCache() = default;
  ~ScaledPictureCache() { Clear(); }
  ScaledPictureCache(const ScaledPictureCache&) = delete;
  ScaledPictureCache& operator=(const ScaledPictureCache&) = delete;

  // The kept picture of source (at frame, row) zoomed to w x h with that
  // smoothing: a reference the caller frees; null when there is none, and
  // then what was kept of another picture is dropped.
  SDL_Surface* Find(SDL_Surface* source, int frame, int row, bool smooth, int w, int h);
  // Keeps picture, just zoomed from the source of the last Find, as it is now.
  void Keep(SDL_Surface* picture);
  // Lets go of every kept picture.
  void Clear();
  bool Empty() const { return _pictures.empty(); }
  size_t Size() const { return _pictures.size(); }

 private:
  struct Kept {
    SDL_Surface* picture;
    Uint32 flags;
    Uint8 alpha;
    uint64_t lastUse;
  };
  // What makes the source's pixels and their drawing what they are.
  static std::optional<uint64_t> SourceKey(SDL_Surface* source, int frame, int row, bool smooth);
  void Release(size_t index);

  uint64_t _source = 0;
  bool _sourceKnown = false;
  uint64_t _uses = 0;
  size_t _bytes = 0;
  std::vector<Kept> _pictures;
};
