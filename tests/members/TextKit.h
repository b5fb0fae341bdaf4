#pragma once
// What the text member tests share: DejaVu fonts opened once SDL_ttf runs,
// an opaque white canvas to paint on, and where ink landed on it.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/stage/Canvas.h"
#include "tests/support/SurfaceKit.h"

namespace textkit {

inline const std::u16string kSans = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::u16string kMono = u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The red the text tests write in.
inline const Color kTextRed(255, 0, 0);

class TtfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    font = std::make_unique<Font>(kSans, 16);
    ASSERT_NE(font->GetRawFont(), nullptr);
  }
  void TearDown() override {
    font.reset();
    TTF_Quit();
  }
  std::unique_ptr<Font> font;
};

// An opaque white canvas of w x h.
inline std::unique_ptr<Canvas> WhiteCanvas(int w, int h) {
  SDL_Surface* s = sktest::MakeSurface32(w, h, false);
  sktest::FillAll(s, sktest::Rgba{255, 255, 255, 255});
  return std::make_unique<Canvas>(s);
}

// The box around the pixels of s that match pred; empty when none do.
template <typename Pred>
SDL_Rect InkBox(SDL_Surface* s, Pred pred) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (pred(sktest::PixelAt(s, x, y))) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0 + 1),
                  static_cast<Uint16>(y1 - y0 + 1)};
}

// Clearly red or clearly blue ink on white.
inline bool Reddish(const sktest::Rgba& c) { return c.r > 200 && c.g < 120 && c.b < 120; }
inline bool Bluish(const sktest::Rgba& c) { return c.b > 200 && c.r < 120 && c.g < 120; }
inline bool NotWhite(const sktest::Rgba& c) { return c.r < 250 || c.g < 250 || c.b < 250; }

}  // namespace textkit
