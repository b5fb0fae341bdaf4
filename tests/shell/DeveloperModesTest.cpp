// The makers' switches on a stepped clock: the file-conversion pass of
// "filechg.cfg", the tester's player name, the developer keys r and x, and
// the console's g that builds any game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/File.h"
#include "tests/shell/MenuKit.h"

namespace {

class DeveloperModes : public menukit::MenuStage {
 protected:
  DeveloperModes() : MenuStage("firstCheck=1\nmenuUnlock=0\n") {}
  ~DeveloperModes() override {
    app.SetAccessLevel(Framework::kPlayer);
    // x ends in the library's quit: no later test may see it.
    Framework::EMBED_SetLowLevelQuitStatus(false);
  }
  bool Developing() { return app.options->_inDevelopment != 0; }
  // The keys a player types, each with its character.
  void Type(const std::string& keys) {
    for (char c : keys) Key(c == '\n' ? SDLK_RETURN : static_cast<SDLKey>(c), static_cast<char16_t>(c));
  }
};

TEST_F(DeveloperModes, TheConversionPassTakesOneListedFilePerFrameFromItsFirstNumber) {
  sktest::WriteText("filechg.cfg",
                    "[files]\np2=images/interface/MainMenu/play.png\nt2=png\n"
                    "p3=images/interface/MainMenu/play.png\nt3=png\np4=cfg/convert-me.cfg\nt4=cfg\n");
  sktest::WriteText("cfg/convert-me.cfg", "[a]\nb=1\n");
  Ready();
  menu->SetFileConvert(3);
  app.titles.clear();
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(app.titles, (std::vector<std::u16string>{u"file3", u"file4"}));
  EXPECT_EQ(menu->GetFileConvert(), 0) << "the third frame found no p5 and ended the pass";
  const std::string log = sktest::LogText();
  EXPECT_NE(log.find("Next File = images/interface/MainMenu/play.png, png"), std::string::npos);
  EXPECT_NE(log.find("Next File = cfg/convert-me.cfg, cfg"), std::string::npos);
  EXPECT_EQ(log.find("Next File = images/interface/MainMenu/play.png, png", log.find("convert-me")),
            std::string::npos)
      << "p2 comes before the first number";
  // A missing list is an empty one.
  ::remove("filechg.cfg");
  menu->SetFileConvert(1);
  Frame();
  EXPECT_EQ(menu->GetFileConvert(), 0);
}

TEST_F(DeveloperModes, TheTestersNameShowsSixteenEntriesAndKeepsNoProgress) {
  BuildMenu();
  menu->FinishOpening();
  // A player has no developer keys.
  Key(SDLK_r, u'r');
  EXPECT_EQ(menu->GetMenuDialog(), nullptr);
  ::remove("pelok406.plr");
  menu->PlayerNameChanged(MyScript::kTesterName);
  for (int n = 1; n <= MyScript::kEntries; ++n) EXPECT_EQ(Shows(n), n != 8) << n;
  EXPECT_TRUE(Developing());
  EXPECT_EQ(Option(u"indevelopment"), "-") << "in memory only";
  EXPECT_FALSE(Members().welcome->IsVisible());
  ASSERT_NE(script->GetPlayerStats(), nullptr);
  // The entry's page reads the progress there is: it is in memory.
  menu->ButtonClicked(10, 1);
  Run(100);
  EXPECT_TRUE(menu->IsInfoPageShown());
  EXPECT_FALSE(File::Exists(u"pelok406.plr"));

  // r: the no-moves dialog as dialog 1; x: the farewell.
  Key(SDLK_r, u'r');
  ASSERT_NE(menu->GetMenuDialog(), nullptr);
  EXPECT_EQ(menu->GetMenuDialog()->GetID(), 1);
  menu->CloseDialogs();
  menu->Resume();
  Key(SDLK_x, u'x');
  EXPECT_NE(std::find(script->states.begin(), script->states.end(), SplashScript::kQuit), script->states.end());
}

TEST_F(DeveloperModes, TheConsolesGBuildsAGameWhoseEntryIsLocked) {
  BuildMenu();
  menu->FinishOpening();
  ASSERT_EQ(menu->GetMenuUnlock(), 0);
  // The console is a developer's.
  app.options->_inDevelopment = 1;
  Type("[g-5]\n");
  EXPECT_EQ(menu->GetGameVariant(), 5);
  EXPECT_EQ(script->GetNextState(), MainMenuScript::kLeave);
  // Any other letter is not the game's.
  EXPECT_FALSE(menu->OnCheatCode(u'q', 5, u"5"));
}

}  // namespace
