#pragma once
// The studio splash's furniture pictures (the veil, the four logos and the
// main puzzle's tile sheet), decoded on a thread of their own from the moment
// the script exists. The first frame then waits at most for the rest of the
// veil and the logos, and never for the tile sheet, which the splash keeps
// hidden. The pictures are taken on the main thread; any not taken are
// deleted with this object, which waits for its thread first.
#include <SDL.h>

#include <array>
#include <future>
#include <thread>

class Image;
class ImageResource;

class SplashFurniture {
 public:
  static constexpr int kLogos = 4;
  struct Shown {
    Image* veil = nullptr;
    std::array<Image*, kLogos> logos{};
  };

  // Starts decoding the furniture's files ahead (before the window opens):
  // the thread then only converts them to the screen's format.
  static void Prefetch();

  SplashFurniture();
  ~SplashFurniture();
  SplashFurniture(const SplashFurniture&) = delete;
  SplashFurniture& operator=(const SplashFurniture&) = delete;

  // The veil and the logos, waiting for them; empty after the first call.
  Shown TakeShown();
  // The tile sheet: null while it is still being decoded (unless wait) and
  // after the first call that returned it.
  ImageResource* TakeTiles(bool wait);

 private:
  void Decode();

  SDL_PixelFormat screenFormat{};
  SDL_PixelFormat* format = nullptr;
  std::promise<Shown> shownMade;
  std::promise<ImageResource*> tilesMade;
  std::future<Shown> shown;
  std::future<ImageResource*> tiles;
  std::thread worker;
};
