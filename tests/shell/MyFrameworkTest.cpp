// The game's application object set up as the program sets it up, headless:
// the window it opens and the caption the window keeps.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/File.h"
#include "stagekit2/stage/AnimationManager.h"
#include "tanglor3/shell/MyFramework.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Caption() {
  char* title = nullptr;
  SDL_WM_GetCaption(&title, nullptr);
  return title ? title : "";
}

// Runs the main loop for one frame: what a game would write to the window's
// caption goes through the application object, then the loop ends.
class OneFrameGame : public MyFramework {
 public:
  void DoIt() override {
    if (++frames > 1) return;
    captionAtStart = Caption();
    if (SDL_Surface* screen = SDL_GetVideoSurface()) {
      width = screen->w;
      height = screen->h;
    }
    SetMyTitle(u"Puzzle 3");
    captionAfterGame = Caption();
    Application::Quit(0);
  }
  int frames = 0;
  int width = 0;
  int height = 0;
  std::string captionAtStart;
  std::string captionAfterGame;
};

struct WindowCase {
  int inDevelopment;
  const char* caption;  // what a game's caption leaves on the window
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << "indevelopment=" << c.inDevelopment; }
};

class MyFrameworkWindow : public ::testing::TestWithParam<WindowCase> {};

// game.cfg asks for another size: the window is the game's all the same. The
// games' developer captions reach the window only in development.
TEST_P(MyFrameworkWindow, IsTheGamesSizeAndKeepsItsTitleUnlessInDevelopment) {
  ConfigFile::TurnEncryption(false);
  // Any copy a run before left in the data folder would be read first.
  std::remove((File::GetAppDataFolderAsString() + "game.cfg").c_str());
  sktest::WriteText("game.cfg", "[game]\nappwidth=640\nappheight=480\nfullscreen=0\nfirstCheck=1\ncheckcpu=0\n"
                                "indevelopment=" + std::to_string(GetParam().inDevelopment) + "\n");
  // The list of files a game cannot run without, naming one file only.
  ASSERT_EQ(std::system("mkdir -p cfg"), 0);
  sktest::WriteText("cfg/configs.cfg", "[Cfgs]\nCFG_GAME_DESC=cfg/gamedesc.cfg,delay\n");
  int status = -99;
  {
    OneFrameGame game;
    EXPECT_EQ(MyFramework::GetInstance(), &game);
    char program[] = "Tanglor3";
    char* argv[] = {program, nullptr};
    status = Application::Execute(1, argv);
    EXPECT_EQ(game.frames, 1);
    EXPECT_EQ(game.width, 1024);
    EXPECT_EQ(game.height, 768);
    ASSERT_NE(game.GetAnimationManager(), nullptr);
    EXPECT_EQ(game.GetAnimationManager()->GetW(), 1024);
    EXPECT_EQ(game.GetAnimationManager()->GetH(), 768);
    EXPECT_EQ(game.captionAtStart, "Tanglor 3");
    EXPECT_EQ(game.captionAfterGame, GetParam().caption);
  }
  std::remove("cfg/configs.cfg");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(MyFramework::GetInstance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Development, MyFrameworkWindow,
                         ::testing::Values(WindowCase{0, "Tanglor 3"}, WindowCase{1, "Puzzle 3"}),
                         [](const auto& info) { return info.param.inDevelopment ? "Developing" : "Shipped"; });

}  // namespace
