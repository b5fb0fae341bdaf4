#pragma once
// What the dialog tests share: a 640 x 480 stage on a stepped clock with
// DejaVu open, sprite sheets whose frames are told apart by their colour
// (with a keyed top-left pixel, as the dialogs make pictures transparent by
// it), a listener that writes down what it hears, and the stage read back
// as pixels.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/SurfaceKit.h"

namespace dialogkit {

using sktest::Rgba;

inline const std::u16string kSans = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const Rgba kKey{255, 0, 255, 255};

// The colour of frame n of a test sheet.
inline Rgba FrameColour(int n) { return Rgba{30 + n * 50, 200 - n * 40, 60 + n * 30, 255}; }

class DialogApp : public sktest::StandInFramework {
 public:
  static constexpr int kW = 640;
  static constexpr int kH = 480;

  DialogApp() : options(u"game.cfg") {
    _gameOptions = &options;
    options._windowsDelay = 0;
    Rectangle::SetScreenWH(kW, kH);
  }
  ~DialogApp() override {
    _gameOptions = nullptr;
    _animationManager = nullptr;
  }
  bool HasInputFocus() override { return true; }
  int GetAppWidth() override { return kW; }
  int GetAppHeight() override { return kH; }
  std::unique_ptr<AnimationManager> MakeStage() {
    auto stage = std::make_unique<AnimationManager>(sktest::MakeSurface32(kW, kH, false), false, true);
    _animationManager = stage.get();
    return stage;
  }

  ConfigFileGame options;
};

// The lines a ListenerLog wrote, in order.
using Lines = std::vector<std::string>;

// Writes down every event as one line.
class ListenerLog : public DialogListener {
 public:
  void DialogTimesUp(int dialogId) override { Add("timesup"); }
  void DialogButtonClicked(int dialogId, int itemId, int how) override {
    Add("clicked " + std::to_string(itemId) + " " + std::to_string(how));
  }
  void DialogItemSet(int dialogId, int itemId, int subId, std::u16string text) override {
    Add("text " + std::to_string(itemId) + " " + Text::Narrow(text));
  }
  void DialogItemSet(int dialogId, int itemId, int subId, bool value) override {
    Add("set " + std::to_string(itemId) + " " + std::to_string(subId) + " " + (value ? "1" : "0"));
  }
  void DialogDetached(int dialogId) override { Add("detached"); }
  void Add(const std::string& line) { lines.push_back(line); }
  Lines lines;
};

struct DialogStage : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

  DialogStage() {
    // The game options turned the log off; the tests read it.
    Debug::_AllowDebugDotText = true;
    EXPECT_EQ(TTF_Init(), 0);
    font = std::make_unique<Font>(kSans, 14);
    ticks.Set(1000);
    SDL_FillRect(backdrop.GetSurface(), nullptr, 0);
    cast->SetBackground(&background);
    Frame(0);
  }
  ~DialogStage() override {
    stage.reset();
    font.reset();
    TTF_Quit();
  }

  // A sheet of frames columns of w x h, frame n in FrameColour(n), its top-left pixel the key colour.
  Image* Sheet(int frames, int w, int h) {
    auto* sheet = new ImageResource(frames, 1, w, h, Canvas::kOwnPixelFormat, true);
    SDL_Surface* s = sheet->GetSurface();
    for (int n = 0; n < frames; ++n)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sktest::Paint(s, n * w + x, y, x == 0 && y == 0 ? kKey : FrameColour(n));
    sheet->InitResource(frames, 1);
    sheets.emplace_back(sheet);
    images.emplace_back(std::make_unique<Image>(sheet, 0, 0, false, false));
    return images.back().get();
  }

  void Frame(unsigned int ms = 10) {
    ticks.Advance(ms);
    stage->DoIt();
    stage->Render();
  }
  void Run(unsigned int ms, unsigned int step = 10) {
    for (unsigned int t = 0; t < ms; t += step) Frame(step);
  }
  Rgba At(int x, int y) {
    Rgba c = sktest::PixelAt(stage->GetSurface(), x, y);
    c.a = 255;
    return c;
  }
  // A press and release at one point, through the stage's queue, a frame each.
  void Click(int x, int y) {
    stage->MouseDown(x, y, 1);
    Frame();
    stage->MouseUp(x, y, 1);
    Frame();
  }
  bool Key(SDLKey key, int mod = KMOD_NONE, char16_t unicode = 0) {
    return stage->KeyDown(key, static_cast<SDLMod>(mod), unicode);
  }
  // A dialog after the cast's lock on presses right after an attach.
  void PastPressLock() { Run(400, 50); }

  Color black{0, 0, 0, 255};
  Color white{255, 255, 255, 255};
  std::unique_ptr<Font> font;
  std::vector<std::unique_ptr<ImageResource>> sheets;
  std::vector<std::unique_ptr<Image>> images;
  Canvas backdrop{sktest::MakeSurface32(DialogApp::kW, DialogApp::kH, false)};
  Image background{&backdrop};
  SteppedTicks ticks;
  DialogApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  Cast* cast = stage->GetCast();
};

}  // namespace dialogkit
