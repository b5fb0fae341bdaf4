/*
 * Hands out surfaces already zoomed from a source picture, as long as a hash of that source's
 * pixels and drawing state stays the same. Find hashes the source, drops all entries when the hash
 * differs from the last one, and otherwise searches by size. Keep files a new picture under the
 * hash left by the latest Find, so it belongs right after a Find that missed for the same source.
 * Each entry owns one reference to its surface, and _bytes holds the sum of the entries' sizes.
 */
#include "stagekit2/stage/ScaledPictureCache.h"

#include <algorithm>
#include <cstring>

#include "stagekit2/core/SDL_VideoWrapper.h"

namespace {

// A 64-bit mix of one word into the running key.
inline uint64_t Mix(uint64_t key, uint64_t word) {
  key ^= word + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2);
  return key * 0xFF51AFD7ED558CCDull;
}

// One word into a lane: cheap, and every bit of the word changes the lane.
inline uint64_t Step(uint64_t lane, uint64_t word) {
  lane = (lane ^ word) * 0x9FB21C651E98DF25ull;
  return lane ^ (lane >> 29);
}

// Takes at most 8 bytes; a shorter tail leaves the other bytes of the word zero. The memcpy allows
// p at any alignment.
inline uint64_t Word(const unsigned char* p, size_t n) {
  uint64_t word = 0;
  std::memcpy(&word, p, n);
  return word;
}

size_t Bytes(const SDL_Surface* s) { return static_cast<size_t>(s->h) * static_cast<size_t>(s->pitch); }

}  // namespace

std::optional<uint64_t> ScaledPictureCache::SourceKey(SDL_Surface* source, int frame, int row, bool smooth) {
  const SDL_PixelFormat* f = source->format;
  uint64_t key = 0;
  for (uint64_t word : {uint64_t(source->w), uint64_t(source->h), uint64_t(frame), uint64_t(row), uint64_t(smooth),
                        uint64_t(f->BitsPerPixel), uint64_t(f->Rmask), uint64_t(f->Gmask), uint64_t(f->Bmask),
                        uint64_t(f->Amask), uint64_t(f->colorkey), uint64_t(f->alpha),
                        uint64_t(source->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY))})
    key = Mix(key, word);
  // When a needed lock fails the pixels can't be read, so there is no key, and Find treats that as
  // a changed source.
  const bool locked = SDL_MUSTLOCK(source) && SDL_LockSurface(source) == 0;
  if (SDL_MUSTLOCK(source) && !locked) return std::nullopt;
  // Four running lanes: the picture is read at memory speed.
  const size_t rowBytes = static_cast<size_t>(source->w) * f->BytesPerPixel;
  const auto* pixels = static_cast<const unsigned char*>(source->pixels);
  // Different seeds keep the lanes apart even where they read equal words.
  uint64_t lane[4] = {key, key ^ 1, key ^ 2, key ^ 3};
  for (int y = 0; y < source->h; ++y) {
    // Rows start pitch bytes apart, but only rowBytes of each are hashed, so padding can't change
    // the key.
    const unsigned char* p = pixels + static_cast<size_t>(y) * source->pitch;
    size_t i = 0;
    for (; i + 32 <= rowBytes; i += 32)
      for (int k = 0; k < 4; ++k) lane[k] = Step(lane[k], Word(p + i + 8 * k, 8));
    // Takes the 0 to 31 bytes left over, so k stays below 4: a row of 45 bytes leaves 13, read as
    // 8 into lane 0 and 5 into lane 1.
    for (int k = 0; i < rowBytes; i += 8, ++k) lane[k] = Step(lane[k], Word(p + i, std::min<size_t>(8, rowBytes - i)));
  }
  for (uint64_t l : lane) key = Mix(key, l);
  if (locked) SDL_UnlockSurface(source);
  return key;
}

SDL_Surface* ScaledPictureCache::Find(SDL_Surface* source, int frame, int row, bool smooth, int w, int h) {
  if (!source || !source->format || !source->pixels) {
    Clear();
    return nullptr;
  }
  const std::optional<uint64_t> key = SourceKey(source, frame, row, smooth);
  if (!key || !_sourceKnown || *key != _source) {
    // Unread pixels are never taken for the same.
    Clear();
    // Stored after Clear, which resets _sourceKnown. If that ends up false, Keep takes nothing.
    _source = key.value_or(0);
    _sourceKnown = key.has_value();
    return nullptr;
  }
  for (Kept& kept : _pictures) {
    if (kept.picture->w != w || kept.picture->h != h) continue;
    kept.lastUse = ++_uses;
    // Whoever held it last may have set its surface alpha: it goes out as made.
    ::SDL_SetAlpha(kept.picture, kept.flags & SDL_SRCALPHA, kept.alpha);
    // This reference is the caller's; the entry keeps its own.
    ++kept.picture->refcount;
    SDL_VideoWrapper::AddToClassCount(kept.picture);
    return kept.picture;
  }
  return nullptr;
}

void ScaledPictureCache::Keep(SDL_Surface* picture) {
  // A picture over the limit by itself would empty the cache and still not fit. One of exactly 4
  // MiB is taken, at the cost of all others.
  if (!picture || !_sourceKnown || Bytes(picture) > kMaxBytes) return;
  while (!_pictures.empty() && (_pictures.size() >= kMaxPictures || _bytes + Bytes(picture) > kMaxBytes)) {
    size_t oldest = 0;
    for (size_t i = 1; i < _pictures.size(); ++i)
      if (_pictures[i].lastUse < _pictures[oldest].lastUse) oldest = i;
    Release(oldest);
  }
  ++picture->refcount;
  SDL_VideoWrapper::AddToClassCount(picture);
  // Flags and alpha are noted now, so that Find can put them back on a later hit.
  _pictures.push_back({picture, picture->flags, picture->format->alpha, ++_uses});
  _bytes += Bytes(picture);
}

void ScaledPictureCache::Release(size_t index) {
  // The size is read from the surface, so this must come before the surface is freed.
  _bytes -= Bytes(_pictures[index].picture);
  SDL_VideoWrapper::SDL_FreeSurface(_pictures[index].picture);
  _pictures.erase(_pictures.begin() + static_cast<std::ptrdiff_t>(index));
}

void ScaledPictureCache::Clear() {
  while (!_pictures.empty()) Release(_pictures.size() - 1);
  _sourceKnown = false;
}
