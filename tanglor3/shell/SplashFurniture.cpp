#include "tanglor3/shell/SplashFurniture.h"

#include <chrono>
#include <string>
#include <vector>

#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/ThreadName.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/PicturePrefetch.h"

namespace {

constexpr const char16_t* kVeil = u"images/interface/Black.png";
constexpr const char16_t* kLogo = u"images/interface/Logo%d.png";
constexpr const char16_t* kTiles = u"images/Pics/TanglorBackgrounds/FullJigsaw.png";

std::u16string Logo(int i) { return Text::Format(kLogo, i + 1); }

}  // namespace

void SplashFurniture::Prefetch() {
  std::vector<std::u16string> files{kVeil};
  for (int i = 0; i < kLogos; ++i) files.push_back(Logo(i));
  files.push_back(kTiles);
  PicturePrefetch::Start(files);
}

SplashFurniture::SplashFurniture() : shown(shownMade.get_future()), tiles(tilesMade.get_future()) {
  // The screen's format as it is now, kept here: the thread converts to it
  // without holding the lock that guards the shared default, which the main
  // thread's own pictures need meanwhile. Without one (no window), the
  // shared default as usual.
  if (const SDL_PixelFormat* current = Canvas::GetDefaultPixelFormat(); current && !current->palette) {
    screenFormat = *current;
    format = &screenFormat;
  }
  worker = std::thread([this] { Decode(); });
}

SplashFurniture::~SplashFurniture() {
  worker.join();
  const Shown left = TakeShown();
  delete left.veil;
  for (Image* logo : left.logos) delete logo;
  delete TakeTiles(true);
}

void SplashFurniture::Decode() {
  Platform::NameThisThread("Furniture");
  // In the order the splash needs them: the veil and the logos show with the
  // first page the library may show, the tile sheet only in the main puzzle.
  Shown pictures;
  pictures.veil = new Image(kVeil, format);
  for (int i = 0; i < kLogos; ++i) pictures.logos[i] = new Image(Logo(i), Canvas::kOwnPixelFormat);
  shownMade.set_value(pictures);
  tilesMade.set_value(new ImageResource(kTiles, 16, 12, format, true, false));
}

SplashFurniture::Shown SplashFurniture::TakeShown() { return shown.valid() ? shown.get() : Shown{}; }

ImageResource* SplashFurniture::TakeTiles(bool wait) {
  if (!tiles.valid()) return nullptr;
  if (!wait && tiles.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return tiles.get();
}
