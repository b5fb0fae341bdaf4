// A smart-screen layout in a real 800 x 600 window, played with the mouse:
// the program behind tests/extra/smart-drag-screenshot.sh.
//
//   smart_drag_window LAYOUT [FROM_SET]
//
// Run in the folder that holds the layout's pictures. Prints "ready" once the
// screen stands, a line for every report the screen passes on ("report
// kind K") and one for every motion of the pointer once the screen has it
// ("pointer at X Y"); ends with the close box or a termination signal.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

volatile std::sig_atomic_t g_stop = 0;

// The application object the stage and the screen ask for; it starts nothing.
class WindowApp : public Framework {
 public:
  WindowApp() : Framework(StandIn{}), _options(u"game.cfg") { _gameOptions = &_options; }
  ~WindowApp() override {
    delete _animationManager;
    _animationManager = nullptr;
    _gameOptions = nullptr;
  }
  AnimationManager* MakeStage(SDL_Surface* window) {
    _animationManager = new AnimationManager(window, false, true);
    return _animationManager;
  }
  int GetAppWidth() override { return kW; }
  int GetAppHeight() override { return kH; }

 private:
  ConfigFileGame _options;
};

// The game's side: says what it hears.
class Announcer : public Parent {
 public:
  bool Notify(ScreenObject*, int, int kind, int) override {
    std::printf("report kind %d\n", kind);
    std::fflush(stdout);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LAYOUT [FROM_SET]\n", argv[0]);
    return 2;
  }
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  std::signal(SIGINT, [](int) { g_stop = 1; });
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  Debug::ForceLocalFiles(1);
  ConfigFile::TurnEncryption(false);
  {
    WindowApp app;
    SDL_Surface* window = SDL_SetVideoMode(kW, kH, 32, SDL_SWSURFACE);
    if (!window) {
      std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
      return 1;
    }
    SDL_WM_SetCaption("Smart screen", nullptr);
    Canvas::SetDefaultPixelFormat(window->format);
    Rectangle::SetScreenWH(kW, kH);
    AnimationManager* stage = app.MakeStage(window);

    // A night-blue backdrop around the board.
    Canvas backdrop(kW, kH, nullptr);
    SDL_FillRect(backdrop.GetSurface(), nullptr, SDL_MapRGB(backdrop.GetSurface()->format, 16, 12, 38));
    Image background(&backdrop);
    stage->GetCast()->SetBackground(&background);

    Resources::RegisterCfgName(u"CFG_SMART_WINDOW", Text::Widen(argv[1]));
    Announcer game;
    auto* screen = new SmartScreen(u"CFG_SMART_WINDOW", &game, argc > 2 ? std::atoi(argv[2]) : 0, false);
    std::printf("ready: %zu objects\n", screen->GetObjects().size());
    std::fflush(stdout);

    bool held = false;
    while (!g_stop) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT: g_stop = 1; break;
          case SDL_MOUSEMOTION:
            if (held)
              stage->MouseDrag(e.motion.x, e.motion.y);
            else
              stage->MouseMove(e.motion.x, e.motion.y);
            std::printf("pointer at %d %d\n", e.motion.x, e.motion.y);
            std::fflush(stdout);
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            held = true;
            stage->MouseDown(e.button.x, e.button.y, 1);
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            held = false;
            stage->MouseUp(e.button.x, e.button.y, 1);
            break;
          default: break;
        }
      }
      stage->DoIt();
      stage->Render();
      SDL_Delay(5);
    }
    screen->Destroy();
    stage->DoIt();
    stage->Render();
    Resources::PurgeCfg(u"CFG_SMART_WINDOW");
    stage->GetCast()->SetBackground(static_cast<Image*>(nullptr));
  }
  Canvas::SetDefaultPixelFormat(nullptr);
  SDL_Quit();
  return 0;
}
