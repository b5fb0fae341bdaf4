#pragma once
// What the game-shell tests share: an application object of the game's size
// (1024 x 768) with game options and players of the test's own, its main
// stage on a clock the test steps, DejaVu under the font names the content
// uses, the content's strings and chooser layout, and fixture pictures in
// plain colours (tests/fixtures/gameshell/make-pictures.py) where the game
// reads its pictures. Input goes through the framework's own handlers, as
// the program's events do.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/base/Pt.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Resources.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/SurfaceKit.h"
#include "tests/support/TestSupport.h"

namespace shellkit {

using sktest::Rgba;

inline const std::u16string kSans = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::u16string kSansBold = u"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The colours of the fixture pictures' frames.
inline const Rgba kPanel{30, 20, 60, 255};
inline const Rgba kButtonNormal{200, 60, 60, 255};
inline const Rgba kButtonDisabled{120, 120, 120, 255};
inline const Rgba kLight[6] = {{70, 0, 0, 255},     {0, 255, 0, 255},   {255, 255, 0, 255},
                               {0, 255, 255, 255}, {255, 128, 0, 255}, {255, 0, 255, 255}};
inline const Rgba kLogo[4] = {{250, 200, 40, 255}, {40, 200, 250, 255}, {250, 40, 200, 255}, {40, 250, 120, 255}};
inline const Rgba kSplash[2] = {{180, 90, 30, 255}, {30, 90, 180, 255}};

// Colours equal but for the rounding of alpha blending.
inline bool Near(const Rgba& a, const Rgba& b) {
  auto close = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// A file of the test's own with a name never used before in the process:
// files once read are remembered by name.
inline std::string FreshFile(const std::string& name, const std::string& text) {
  static int serial = 0;
  const std::string path = sktest::WorkDir() + "/" + std::to_string(++serial) + "-" + name;
  sktest::WriteText(path, text);
  return path;
}

// The shipped fonts (content/cfg/fonts.cfg) under their names, in place of
// those a test registered: for a look the shipped content must give.
inline void UseShippedFonts() {
  ConfigFile fonts(Text::Widen(sktest::Content("cfg/fonts.cfg")), true);
  for (const std::u16string& name : fonts.GetKeysInSection(u"Fonts")) {
    Resources::PurgeFont(name);
    Resources::RegisterFontName(name, Text::Widen(sktest::Content("")) + fonts.Value(u"Fonts", name, u"").Text());
  }
}

class ShellApp : public sktest::StandInFramework {
 public:
  static constexpr int kW = 1024;
  static constexpr int kH = 768;

  ShellApp() { Rectangle::SetScreenWH(kW, kH); }
  ~ShellApp() override {
    _gameOptions = nullptr;
    _players = nullptr;
    _animationManager = nullptr;
  }

  // game.cfg's [game] lines (a window, no log switches off).
  void UseGameOptions(const std::string& gameLines) {
    optionsPath = FreshFile("game.cfg", "[game]\nfullscreen=0\nusedebugvar=1\ndebugAllowed=1\nwindowsdelay=0\n" +
                                            gameLines);
    options = std::make_unique<ConfigFileGame>(Text::Widen(optionsPath));
    _gameOptions = options.get();
    Debug::_AllowDebugDotText = true;
  }
  void UsePlayers(const std::string& text) {
    playersPath = FreshFile("players.cfg", text);
    players = std::make_unique<ConfigFilePlayers>(Text::Widen(playersPath));
    _players = players.get();
  }
  // A primary stage on a window-like surface (32 bits, no alpha).
  std::unique_ptr<AnimationManager> MakeStage() {
    auto stage = std::make_unique<AnimationManager>(sktest::MakeSurface32(kW, kH, false), false, true);
    _animationManager = stage.get();
    return stage;
  }

  bool HasInputFocus() override { return focus; }
  // Where the application was asked to move the pointer.
  void ForceMousePosition(int x, int y) override { warps.emplace_back(x, y); }
  std::vector<Pt> warps;
  // The window's captions, as the title lock lets them through.
  void SetMyTitle(std::u16string text) override {
    if (_titleLocked == 0) titles.push_back(text);
    StandInFramework::SetMyTitle(text);
  }
  int GetAppWidth() override { return kW; }
  int GetAppHeight() override { return kH; }

  std::unique_ptr<ConfigFileGame> options;
  std::unique_ptr<ConfigFilePlayers> players;
  std::string optionsPath;
  std::string playersPath;
  bool focus = true;
  std::vector<std::u16string> titles;
};

class ShellStage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    static bool made = false;
    if (made) return;
    ASSERT_TRUE(sktest::DrawFixturePictures("gameshell", sktest::WorkDir()))
        << "the fixture pictures could not be drawn";
    made = true;
  }

  explicit ShellStage(const std::string& gameLines = "") {
    ticks.Set(1000);
    ConfigFile::TurnEncryption(false);
    app.UseGameOptions(gameLines);
    stage = app.MakeStage();
    EXPECT_EQ(TTF_Init(), 0);
    Canvas::SetDefaultPixelFormat(stage->GetSurface()->format);
    Resources::RegisterFontName(u"FONT_DEFAULT", kSans + u",16");
    Resources::RegisterFontName(u"FONT_BOLD", kSansBold + u",18");
    Resources::RegisterCfgName(u"CFG_STRINGS", Text::Widen(sktest::Content("cfg/strings.cfg")));
    ::mkdir("cfg", 0755);
    sktest::WriteText("cfg/chooselevel.cfg", sktest::ReadText(sktest::Content("cfg/chooselevel.cfg")));
    Resources::RegisterCfgName(u"CFG_CHOOSE_LEVEL", u"cfg/chooselevel.cfg");
    Frame(0);
  }

  ~ShellStage() override {
    stage.reset();
    for (const std::u16string& name : sheetsOfTheStage) Resources::PurgeImageResource(name);
    Resources::DestroyCfgs();
    // Every face goes before the font engine quits: a font left in the
    // registry would keep a face of an engine the next test no longer has.
    std::vector<std::u16string> fonts;
    for (const auto& entry : Resources::GetFontsMap()) fonts.push_back(entry.first);
    for (const std::u16string& name : fonts) Resources::PurgeFont(name);
    // The coins are the registry's for the life of the program; a test's
    // program life ends here.
    for (int k = 1; k <= 15; ++k) Resources::PurgeImageResource(u"GameCoin" + Text::Widen(std::to_string(k)));
    Canvas::SetDefaultPixelFormat(nullptr);
    // The console line is the program's: keys typed here must not begin the next test's line.
    KeyboardOwner::ClearConsole();
    TTF_Quit();
  }

  // A configuration file of the test's own, registered under name.
  static void RegisterText(const std::u16string& name, const std::string& fileName, const std::string& text) {
    Resources::PurgeCfg(name);
    Resources::RegisterCfgName(name, Text::Widen(FreshFile(fileName, text)));
  }

  void Frame(unsigned int ms = 10) {
    ticks.Advance(ms);
    stage->DoIt();
    stage->Render();
  }
  void Run(unsigned int ms, unsigned int step = 10) {
    for (unsigned int t = 0; t < ms; t += step) Frame(step);
  }
  // Press and release at one point, a frame apart, and a frame after.
  void Click(int x, int y) {
    app.OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, false, false, false, false);
    Frame();
    app.OnLButtonDown(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    Frame();
    app.OnLButtonUp(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    Frame();
  }
  void Key(SDLKey key, char16_t unicode = 0) {
    app.OnKeyDown(key, KMOD_NONE, unicode);
    app.OnKeyUp(key, KMOD_NONE, unicode);
  }
  Rgba At(int x, int y) {
    Rgba c = sktest::PixelAt(stage->GetSurface(), x, y);
    c.a = 255;  // the stage has no alpha channel
    return c;
  }
  unsigned int Now() { return stage->GetClock()->Time(); }

  SteppedTicks ticks;
  // Registered pictures that members of the stage may still show.
  std::vector<std::u16string> sheetsOfTheStage;
  ShellApp app;
  std::unique_ptr<AnimationManager> stage;
};

}  // namespace shellkit
