#pragma once
// What the stage tests share: an application object whose answers the test
// sets, a primary stage on an off-screen window-like surface, and members
// that paint a picture (solid or patterned, with their alpha) clipped to the
// rectangle they are asked to repaint, as every member kind must.
#include <SDL/SDL.h>

#include <memory>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/CueListener.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/SurfaceKit.h"

class TestApp : public sktest::StandInFramework {
 public:
  static constexpr int kW = 160;
  static constexpr int kH = 120;

  TestApp() : options(u"game.cfg") {
    _gameOptions = &options;
    options._windowsDelay = 0;
    Rectangle::SetScreenWH(kW, kH);
  }
  ~TestApp() override {
    _gameOptions = nullptr;
    _animationManager = nullptr;
  }

  bool HasInputFocus() override { return focus; }
  bool GetHighDetail() override { return highDetail; }
  int GetAppWidth() override { return kW; }
  int GetAppHeight() override { return kH; }
  void SetFPS(int fps) override { fpsSamples.push_back(fps); }

  // A primary stage on a 32-bit surface without alpha, like a window's (or a full screen's).
  std::unique_ptr<AnimationManager> MakeStage(bool primary = true, bool fullScreen = false) {
    auto stage = std::make_unique<AnimationManager>(sktest::MakeSurface32(kW, kH, false), fullScreen, primary);
    if (primary) _animationManager = stage.get();
    return stage;
  }
  void ForgetStage() { _animationManager = nullptr; }

  ConfigFileGame options;
  bool focus = true;
  bool highDetail = true;
  std::vector<int> fpsSamples;
};

// A box that paints its picture with its alpha, only inside the rectangle asked.
class PictureMember : public CastMember {
 public:
  PictureMember(Cast* cast, int x, int y, int w, int h, int priority, sktest::Rgba colour, bool pattern = false)
      : CastMember(cast, x, y, priority) {
    _picture = sktest::MakeSurface32(w, h, false);
    if (pattern)
      sktest::PaintPattern(_picture);
    else
      sktest::FillAll(_picture, colour);
    SetDimensions(w, h);
  }
  ~PictureMember() override { SDL_FreeSurface(_picture); }

  void Paint(Canvas* canvas, Rectangle* rect) override {
    SDL_Surface* target = canvas->GetSurface();
    SDL_Rect saved;
    SDL_GetClipRect(target, &saved);
    if (rect) SDL_SetClipRect(target, Rectangle(*rect).SdlRect());
    SDL_SetAlpha(_picture, GetAlpha() < 255 ? SDL_SRCALPHA : 0, static_cast<Uint8>(GetAlpha()));
    SDL_Rect at{static_cast<Sint16>(GetX()), static_cast<Sint16>(GetY()), 0, 0};
    SDL_BlitSurface(_picture, nullptr, target, &at);
    SDL_SetClipRect(target, &saved);
    ++paints;
    if (rect) asked.push_back(*rect);
  }
  // What the member shows changed: its area is repainted.
  void OnAlpha(int) override { Repaint(); }

  int paints = 0;
  // The rectangles it was asked to paint in, in order.
  std::vector<Rectangle> asked;

 private:
  SDL_Surface* _picture;
};

// A drawn pointer: kept apart by the cast and painted after every member.
class PointerMember : public PictureMember {
 public:
  // Joins only once it is a pointer: during the base's construction it is not one yet.
  PointerMember(Cast* cast, int x, int y, int w, int h, int priority, sktest::Rgba colour)
      : PictureMember(nullptr, x, y, w, h, priority, colour) {
    SetCast(cast);
  }
  int GetClassMemberType() override { return 5; }
};

// Records the cues it hears.
class CueLog : public CueListener {
 public:
  void Cue(CastMember* member, int type, int value) override { cues.push_back(type); }
  std::vector<int> cues;
};
