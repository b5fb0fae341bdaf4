// The test game with the shipped HUD, pictures, fonts and sayings in a real
// window, for tests/extra/hud-screenshot.sh, which runs this test under Xvfb
// (SKTEST_HUD_WINDOW=1): once the game screen has faded in with its title
// and saying, the clock held at 0:00, ten hints and two coins in the meter,
// it says "hud shown"; a click on the hint button must then reach the game
// and cost a hint, after which the program ends. It says where the pointer
// stands, for the script to click.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/stage/AnimationManager.h"
#include "tests/shell/PartsKit.h"
#include "tests/support/SaysPointer.h"

namespace {

using partskit::PartsGame;
using partskit::PartsScript;

constexpr unsigned int kGiveUpMs = 60000;
// How long the saying takes to slide in before the shot.
constexpr unsigned int kSettleMs = 1500;

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

class HudWindowApp : public sktest::SaysPointer<Framework> {
 public:
  HudWindowApp() : SaysPointer(kStartUp) { SetMyTitle(u"Common HUD"); }
  ~HudWindowApp() override {
    delete script;
    script = nullptr;
  }

  bool OnInit(int argc, char** argv) override {
    Application::AllowDropShadows(true);
    if (!Framework::OnInit(argc, argv)) return false;
    // The fonts the HUD names, from the game's own list.
    ConfigFile fonts(u"cfg/fonts.cfg", true, false, true, false);
    for (const auto& [key, value] : fonts.GetEntries())
      if (key.rfind(u"Fonts/", 0) == 0) Resources::RegisterFontName(key.substr(6), value.Text());
    AnimationManager* stage = GetAnimationManager();
    stage->SetMasterInput(true);
    script = new PartsScript(stage->GetClock(), partskit::PartsTable());
    stage->SetScript(script);
    script->ChangeState(MyScript::kPlaying, 1);
    script->LoadPlayerStats(u"Robin");
    Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"GameSounds", nullptr, 0);
    script->SplashOver();
    script->SetGameVariant(1);
    script->ChangeState(MainMenuScript::kToGame, 1);
    return true;
  }

  void DoIt() override {
    Framework::DoIt();
    script->DoIt();
    const unsigned int now = GetAnimationManager()->GetNow();
    auto* game = static_cast<PartsGame*>(flowkit::TestGame::live);
    if (game && !started && game->playing) {
      // The clock holds at 0:00 for the shot; the title and saying come in.
      started = true;
      game->playing = 0;
      game->Rules().hintsAllowed = true;
      game->EnableButtons(true);
      game->ShowTitle();
      game->Files().sayingNumber = 1;
      game->ShowSaying();
      // Two coins in the meter (the progress of a new player has none).
      script->GetPlayerStats()->posHints = 2;
      game->GetHud().coinTop->StopLooping(2);
      settledAt = now + kSettleMs;
    }
    if (started && !shown && now >= settledAt) {
      shown = true;
      // The flow names the window as it goes: xdotool looks for this name.
      SetMyTitle(u"Common HUD");
      Say("hud shown");
    }
    if (shown && game && game->GetHints() == 9 && !hinted) {
      hinted = true;
      Say("hint pressed");
      Application::Quit(0);
    }
    if (now > kGiveUpMs && !Application::IsQuitting()) {
      Say("gave up waiting");
      Application::Quit(1);
    }
  }

  PartsScript* script = nullptr;
  bool started = false;
  bool shown = false;
  bool hinted = false;
  unsigned int settledAt = 0;
};

// The game's folders and configuration where the window program reads them.
void MakeGameFolder() {
  for (const char* folder : {"images", "fonts", "sounds", "music"}) sktest::LinkContent(folder);
  ::mkdir("cfg", 0755);
  ::mkdir("cfg/minigames", 0755);
  for (const char* name : {"strings", "colors", "fonts", "audio", "common", "gameorder", "tanglorisms", "help",
                           "chooselevel"})
    sktest::WriteText(std::string("cfg/") + name + ".cfg",
                      sktest::ReadText(sktest::Content(std::string("cfg/") + name + ".cfg")));
  sktest::WriteText("cfg/configs.cfg",
                    "[FirstCfgs]\nCFG_STRINGS=cfg/strings.cfg\nCFG_COLORS=cfg/colors.cfg\n[Cfgs]\n"
                    "CFG_AUDIO=cfg/audio.cfg\nCFG_GAME_DESC=cfg/gamedesc.cfg\nCFG_CHOOSE_LEVEL=cfg/chooselevel.cfg\n"
                    "CFG_COMMON=cfg/common.cfg\nCFG_GAME_ORDER=cfg/gameorder.cfg\n"
                    "CFG_TANGLORISMS=cfg/tanglorisms.cfg\nCFG_HELP=cfg/help.cfg\n");
  sktest::WriteText("cfg/gamedesc.cfg",
                    "[globals]\nmaxGames=1\n[game1]\ncfg=testgame\nname=Tanglor\nstyles=5\nstyle1=Pairs\n"
                    "style2=Threes\nstyle3=Doubles\nstyle4=Mirror\nstyle5=Gloams\n");
  sktest::WriteText("cfg/minigames/testgame.cfg",
                    "[gobals]\nprogram=TestGame\n[globals]\nism=tanglor\n"
                    "[SmartScreen]\nwhoAmI=TestGame\nimgName=images/Pics/TanglorBackgrounds/bg12.jpg\npos=12,96\n"
                    "maxObjects=0\n[Puzzle1]\nseed1=11\n");
  sktest::WriteText("game.cfg",
                    "[game]\nappwidth=1024\nappheight=768\nfullscreen=0\ndebugAllowed=1\ncheckcpu=0\n"
                    "indevelopment=0\ndoHistory=0\nfirstCheck=1\n");
  sktest::WriteText("players.cfg", "[info]\nn=1\ncurplayer=Robin\ncurplayerid=1\n[players]\nRobin=1\n[playerid]\nRobin=1\n");
}

TEST(HudWindow, TheHudOfAGameScreenInARealWindowHearsItsHintButton) {
  if (!std::getenv("SKTEST_HUD_WINDOW")) GTEST_SKIP() << "run by tests/extra/hud-screenshot.sh under Xvfb";
  MakeGameFolder();
  Debug::SetProductName(u"HudWindow");
  int code = -1;
  bool hinted = false;
  {
    HudWindowApp app;
    char program[] = "HudWindow";
    char* argv[] = {program, nullptr};
    code = Application::Execute(1, argv);
    hinted = app.hinted;
  }
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(hinted);
}

}  // namespace
