#pragma once
// What the tests of the text, tooltip, input, button and cursor members
// share: a stage on a stepped clock with DejaVu open, fed SDL events pushed
// onto SDL's queue and routed as the framework routes them, and
// configuration files written into the test's working folder.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/Text.h"
#include "tests/members/ImageKit.h"
#include "tests/members/TextKit.h"
#include "tests/support/TestSupport.h"

namespace memberkit {

using sktest::Rgba;

struct MemberStage : imagekit::StageRun {
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

  MemberStage() {
    EXPECT_EQ(TTF_Init(), 0);
    font = std::make_unique<Font>(textkit::kSans, 16);
    SDL_EnableUNICODE(1);
    // Pictures in the default format take the window's format, as in the game.
    Canvas::SetDefaultPixelFormat(stage->GetSurface()->format);
  }
  ~MemberStage() override {
    Canvas::SetDefaultPixelFormat(nullptr);
    // Members keep no font work for their destruction: the font may go first.
    font.reset();
    TTF_Quit();
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }

  // A pointer event, routed at once into the stage's queue.
  void Mouse(Uint8 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.type = type;
      e.motion.x = static_cast<Uint16>(x);
      e.motion.y = static_cast<Uint16>(y);
      e.motion.state = held ? SDL_BUTTON(1) : 0;
    } else {
      held = type == SDL_MOUSEBUTTONDOWN;
      e.button.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<Uint16>(x);
      e.button.y = static_cast<Uint16>(y);
    }
    Push(e);
    Pump();
  }
  // Press and release at one point, a frame apart, and a frame after.
  void Click(int x, int y) {
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    Frame();
  }
  // A key with the character SDL would give it.
  void Key(SDLKey key, int mod = KMOD_NONE, char16_t unicode = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    e.key.keysym.unicode = unicode;
    Push(e);
    Pump();
  }
  void Type(const std::u16string& text) {
    for (char16_t c : text) Key(static_cast<SDLKey>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c), KMOD_NONE, c);
  }
  // Hands the queued events to the stage: pointer events wait in its queue
  // for the next frame, keys go in at once.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_MOUSEMOTION:
          // With the button held the pointer drags, as the framework tells the stage.
          if (e.motion.state & SDL_BUTTON(1))
            stage->MouseDrag(e.motion.x, e.motion.y);
          else
            stage->MouseMove(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
          stage->MouseDown(e.button.x, e.button.y, 1);
          break;
        case SDL_MOUSEBUTTONUP:
          stage->MouseUp(e.button.x, e.button.y, 1);
          break;
        case SDL_KEYDOWN:
          stage->KeyDown(e.key.keysym.sym, e.key.keysym.mod, e.key.keysym.unicode);
          break;
        default:
          break;
      }
    }
  }

  // A configuration file of the test's own, opened from its working folder.
  // Each gets a name never used before in the process: files once read are
  // remembered by name.
  static std::unique_ptr<ConfigFile> Config(const std::string& name, const std::string& text) {
    static int serial = 0;
    const std::string path = sktest::WorkDir() + "/" + std::to_string(++serial) + "-" + name;
    sktest::WriteText(path, text);
    return std::make_unique<ConfigFile>(Text::Widen(path), false, false, false, false);
  }

  // Where ink of pred lies on the stage.
  template <typename Pred>
  SDL_Rect StageInk(Pred pred) {
    return textkit::InkBox(stage->GetSurface(), pred);
  }

  std::unique_ptr<Font> font;
  // The left button is down.
  bool held = false;
};

}  // namespace memberkit
