#pragma once
// What the image member tests share: sprite sheets painted in memory (one
// plain colour per frame, so a shown frame is known by its colour), a stage
// run on a clock the test steps, and reading the stage back as pixels.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/SurfaceKit.h"

namespace imagekit {

using sktest::Rgba;

// The colour of frame (column, row): every frame differs from the others and
// from the stage's black.
inline Rgba FrameColour(int column, int row) { return Rgba{40 + column * 50, 30 + row * 90, 200 - column * 30, 255}; }

// The colour of pixel (x, y) of frame (column, row).
using Painter = std::function<Rgba(int column, int row, int x, int y)>;

// The 32-bit format without alpha of a window's surface, which keyed sheets use.
inline SDL_PixelFormat* WindowFormat() {
  static SDL_Surface* window = sktest::MakeSurface32(1, 1, false);
  return window->format;
}

// columns x rows frames of w x h painted by paint (each frame in its
// FrameColour when none is given); with perPixel the sheet keeps an alpha
// channel, else it is in a window's format and keyed by its top-left pixel.
inline ImageResource* MakeSheet(int columns, int rows, int w, int h, bool perPixel = true, Painter paint = nullptr) {
  auto* sheet = new ImageResource(columns, rows, w, h, perPixel ? Canvas::kOwnPixelFormat : WindowFormat(), true);
  SDL_Surface* s = sheet->GetSurface();
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          sktest::Paint(s, column * w + x, row * h + y, paint ? paint(column, row, x, y) : FrameColour(column, row));
  sheet->InitResource(columns, rows);  // cut again, now that the frames hold their pixels
  return sheet;
}

// The stage's black, where no member paints.
inline constexpr Rgba kBlack{0, 0, 0, 255};

// A stage with a black background, stepped by the test.
struct StageRun : ::testing::Test {
  StageRun() {
    ticks.Set(1000);
    SDL_FillRect(backdrop.GetSurface(), nullptr, SDL_MapRGBA(backdrop.GetSurface()->format, 0, 0, 0, 255));
    cast->SetBackground(&background);
    Frame(0);  // the stage's clock reads the ticks from here on
  }
  // A sheet (MakeSheet) that outlives the stage and its members.
  ImageResource* Sheet(int columns, int rows, int w, int h, bool perPixel = true, Painter paint = nullptr) {
    sheets.emplace_back(MakeSheet(columns, rows, w, h, perPixel, std::move(paint)));
    return sheets.back().get();
  }
  // One frame after ms of the clock.
  void Frame(unsigned int ms = 10) {
    ticks.Advance(ms);
    stage->DoIt();
    stage->Render();
  }
  // Frames of step ms until ms have passed.
  void Run(unsigned int ms, unsigned int step = 10) {
    for (unsigned int t = 0; t < ms; t += step) Frame(step);
  }
  // A sheet in the resource registry under name, taken out again after the stage.
  ImageResource* Registered(const std::u16string& name, int columns, int rows, int w, int h) {
    ImageResource* sheet = MakeSheet(columns, rows, w, h);
    Resources::RegisterImageResource(sheet, name);
    registered.names.push_back(name);
    return sheet;
  }
  Rgba At(int x, int y) {
    Rgba c = sktest::PixelAt(stage->GetSurface(), x, y);
    c.a = 255;  // the stage has no alpha channel
    return c;
  }

  std::vector<std::unique_ptr<ImageResource>> sheets;
  Canvas backdrop{sktest::MakeSurface32(TestApp::kW, TestApp::kH, false)};
  Image background{&backdrop};
  SteppedTicks ticks;
  TestApp app;
  // Purged once the stage and its members are gone, while the registry still stands.
  struct RegisteredSheets {
    ~RegisteredSheets() {
      for (const std::u16string& name : names) Resources::PurgeImageResource(name);
    }
    std::vector<std::u16string> names;
  } registered;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  Cast* cast = stage->GetCast();
};

// A StageRun a test holds rather than is: a test that binds a library makes
// it once the library is bound, and may make it again.
struct HeldStageRun : StageRun {
  void TestBody() override {}
};

}  // namespace imagekit
