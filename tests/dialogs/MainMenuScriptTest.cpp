// The main menu's states on a stepped clock: the wait for its pictures, the
// fade in, a start click into the game and back, a replay, quitting, the
// buttons that only click, and a saved game named on the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/dialogs/ConfigFileMenu.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "tests/dialogs/MainMenuKit.h"

using mainmenukit::MenuRun;
using mainmenukit::RecordingMenu;
using State = MainMenuScript::MenuState;

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class MenuScriptTest : public MenuRun {
 protected:
  // A press and release on the stage, a frame apart.
  void Click(int x, int y) {
    stage->MouseDown(x, y, 1);
    Frame();
    stage->MouseUp(x, y, 1);
    Frame();
  }
  // The middle of a member.
  void ClickOn(CastMember* member) {
    ASSERT_NE(member, nullptr);
    Click(member->GetX() + member->GetW() / 2, member->GetY() + member->GetH() / 2);
  }
};

TEST_F(MenuScriptTest, WaitsForItsPicturesBehindTheLoadingPictureThenFadesInAndTakesInput) {
  sktest::WriteText("cfg/loading.cfg", "[Init]\nText=Loading\nFirstState=1\n[State1]\nAlpha=255\n[State100]\nHide=1\n");
  Resources::RegisterCfgName(u"CFG_LOADING", u"cfg/loading.cfg");
  // As the splash pages leave the stage: dark, and no input yet.
  stage->SetMasterAlpha(0);
  stage->SetMasterInput(false);
  RecordingMenu& m = MakeMenu();
  for (int i = 0; i < 30; ++i) Frame(10);
  EXPECT_EQ(m.states, std::vector<int>(m.states.size(), State::kBuild)) << "state 20 tries again and again";
  EXPECT_GE(m.states.size(), 5u);
  EXPECT_EQ(m.GetMenuLayout(), nullptr);
  ASSERT_NE(m.MenuLoading(), nullptr);
  EXPECT_TRUE(m.GetMenuCast()->Contains(m.MenuLoading()));
  const std::string waiting = "The main menu waits for the group mainmenuimages of CFG_IMAGES";
  EXPECT_EQ(Count(sktest::LogText(), waiting), 1) << "logged once, not on every try";
  for (int i = 0; i < 60; ++i) Frame(100);
  EXPECT_EQ(Count(sktest::LogText(), waiting), 2) << "a wait that goes on is logged again after a few seconds";

  LoadMenuImages();
  ASSERT_TRUE(RunUntil(State::kFadeIn));
  EXPECT_EQ(m.MenuLoading()->GetState(), 100) << "the loading picture ends";
  EXPECT_NE(m.GetMenuLayout(), nullptr);
  EXPECT_EQ(Resources::GetCfg(u"CFG_MAINMENU"), m.GetMenuLayout());
  EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_IMAGES", u"mainmenuimages")) << "the finished request is cleared";
  EXPECT_TRUE(Resources::ResourcesQueuedOrLoaded(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages"));
  EXPECT_TRUE(Resources::ResourcesQueuedOrLoaded(Resources::GetCfg(u"CFG_AUDIO"), u"GameSounds"));
  EXPECT_EQ(m.GetMenuCast()->GetBackground(), m.GetMenuLayout()->backgroundImage.get());
  EXPECT_FALSE(stage->MasterInput());

  ASSERT_TRUE(RunUntil(State::kWaiting));
  const unsigned int fade = EnteredAt(State::kInputOn) - EnteredAt(State::kFadeIn);
  EXPECT_GE(fade, 200u) << "the fade takes the layout's fadetime";
  EXPECT_LT(fade, 240u);
  EXPECT_EQ(stage->GetMasterAlpha(), 255);
  EXPECT_TRUE(stage->MasterInput());
  EXPECT_EQ(StatesFrom(m.states.size() - 3), (std::vector<int>{21, 22, 23}));
}

TEST_F(MenuScriptTest, AStartClickWithAPlayerFadesOutAndStartsThatGameVariant) {
  RecordingMenu& m = ReadyMenu();
  const size_t from = m.states.size();
  ClickOn(m.GetStartButton(1));
  EXPECT_EQ(m.GetGameVariant(), 2);
  ASSERT_TRUE(RunUntil(State::kFadeOut));
  EXPECT_FALSE(stage->MasterInput()) << "no second click while the menu fades out";
  ASSERT_TRUE(RunUntil(SplashScript::kIdle));
  EXPECT_EQ(StatesFrom(from), (std::vector<int>{25, 26, 27, 28, 100}));
  EXPECT_EQ(m.startedVariants, (std::vector<int>{2}));
  EXPECT_GE(EnteredAt(State::kToGame) - EnteredAt(State::kFadeOut), 200u);
  EXPECT_EQ(stage->GetCast(), m.GetGameCast());
  EXPECT_EQ(m.ActiveCast(), m.GetGameCast());
  EXPECT_EQ(stage->GetMasterAlpha(), 0) << "the game fades itself in";
  EXPECT_TRUE(stage->MasterInput());
  EXPECT_EQ(app.GetPlayerNameOnly(), u"Ann");
  EXPECT_EQ(app.GetPlayerFileName(), u"Ann.plr");
}

TEST_F(MenuScriptTest, BackFromAGameKeepsTheMenuAndAReplaySkipsIt) {
  RecordingMenu& m = ReadyMenu();
  CastMemberButton* start = m.GetStartButton(0);
  const int members = m.GetMenuCast()->Size();
  m.ButtonClicked(1, 1);
  ASSERT_TRUE(RunUntil(SplashScript::kIdle));

  // A replay: the same variant again, the menu never shows.
  size_t from = m.states.size();
  m.ChangeState(State::kReplay);
  ASSERT_TRUE(RunUntil(SplashScript::kIdle));
  EXPECT_EQ(StatesFrom(from), (std::vector<int>{29, 30, 31, 32, 25, 27, 28, 100}));
  EXPECT_EQ(m.startedVariants, (std::vector<int>{1, 1}));
  EXPECT_EQ(m.gamesDestroyed, 1);
  EXPECT_FALSE(m.IsReplaying());

  // Back to the menu: the variant is forgotten and the menu is as it was.
  from = m.states.size();
  m.ChangeState(State::kBack);
  ASSERT_TRUE(RunUntil(State::kWaiting));
  EXPECT_EQ(StatesFrom(from), (std::vector<int>{30, 31, 32, 20, 21, 22, 23}));
  EXPECT_EQ(m.GetGameVariant(), -1);
  EXPECT_EQ(m.gamesDestroyed, 2);
  EXPECT_EQ(stage->GetCast(), m.GetMenuCast());
  EXPECT_EQ(m.GetStartButton(0), start) << "the same members";
  EXPECT_EQ(m.GetMenuCast()->Size(), members) << "nothing built twice";
  EXPECT_FALSE(m.IsMenuKept()) << "state 20 used the kept menu once";
  EXPECT_EQ(stage->GetMasterAlpha(), 255);
}

TEST_F(MenuScriptTest, QuitFadesOutForHalfASecondAndEndsWithZero) {
  RecordingMenu& m = ReadyMenu();
  const size_t from = m.states.size();
  ClickOn(m.GetQuitButton());
  ASSERT_TRUE(RunUntil(SplashScript::kQuitNow));
  EXPECT_EQ(StatesFrom(from), (std::vector<int>{90, 91, 92}));
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Application::GetQuitCode(), 0);
  const unsigned int fade = EnteredAt(SplashScript::kQuitNow) - EnteredAt(SplashScript::kQuitFade);
  EXPECT_GE(fade, 500u);
  EXPECT_LT(fade, 540u);
  Framework::EMBED_SetLowLevelQuitStatus(false);
}

TEST_F(MenuScriptTest, OtherIdsOnlyClickAndTheDialogButtonsSayTheirDialogIsMissing) {
  RecordingMenu& m = ReadyMenu();
  m.SetGameVariant(4);
  const size_t from = m.states.size();
  for (int id : {54, 56, 99, 0, -3}) m.ButtonClicked(id, 1);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(m.states.size(), from);
  EXPECT_EQ(m.GetGameVariant(), 4);
  EXPECT_EQ(m.clickSounds, 5) << "each one clicks";
  // A dialog's buttons click through the screen's own (overridable) sound.
  DialogListener& listener = m;
  listener.DialogButtonClicked(MainMenuScript::kRulesDialog, 1, 0);
  EXPECT_EQ(m.dialogClickSounds, 1);
  EXPECT_EQ(m.clickSounds, 5);

  ClickOn(m.GetOptionsButton());
  ClickOn(m.GetPlayerButton());
  // This menu registers no dialog configurations.
  EXPECT_NE(sktest::LogText().find("The options dialog needs the configuration CFG_OPTIONS"), std::string::npos);
  EXPECT_NE(sktest::LogText().find("The player dialog needs the configuration CFG_PLAYAS"), std::string::npos);
  EXPECT_EQ(m.states.size(), from);
}

// Without a player a start click remembers its variant and asks for a player.
TEST_F(MenuScriptTest, AStartClickWithoutAPlayerRemembersTheVariantAndAsksForOne) {
  app.playersFile->PlayAs(u"");
  RecordingMenu& m = ReadyMenu();
  ASSERT_FALSE(m.PlayerIsSelected());
  const size_t from = m.states.size();
  m.ButtonClicked(2, 1);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(m.GetGameVariant(), 2);
  EXPECT_EQ(m.states.size(), from);
  EXPECT_NE(sktest::LogText().find("The player dialog needs the configuration CFG_PLAYAS"), std::string::npos);
}

// A derived screen may take a start click over: the names are given, the menu stays.
TEST_F(MenuScriptTest, ATakenOverStartClickGivesTheNamesAndKeepsTheMenu) {
  RecordingMenu& m = ReadyMenu();
  m.takeStartClicks = true;
  const size_t from = m.states.size();
  m.ButtonClicked(1, 1);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(m.states.size(), from);
  EXPECT_EQ(m.GetGameVariant(), -1);
  EXPECT_EQ(app.GetPlayerNameOnly(), u"Ann");
}

// A saved game named on the command line: its player is chosen and its mode
// starts a game; a mode that starts none, or a player nobody knows, leaves
// the menu waiting (the path is kept only for an unknown player).
TEST_F(MenuScriptTest, ASavedGameOnTheCommandLineSelectsItsPlayerAndStartsItsMode) {
  struct Case {
    const char16_t* path;
    int variant;
    int lastState;
    std::vector<std::u16string> modes;
    std::vector<int> started;
    const char16_t* player;
    bool pathKept;
  };
  const Case cases[] = {
      {u"/home/me/.local/share/Brindlewick/Tanglor3/Bo (Relaxed).sav", 2, SplashScript::kIdle, {u"Relaxed"}, {2},
       u"Bo", false},
      {u"C:\\Saves\\Bo.sav", 0, State::kWaiting, {u""}, {}, u"Bo", false},
      {u"/saves/Zed.sav", 1, State::kWaiting, {}, {}, u"Ann", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text::Narrow(c.path));
    app.playersFile->SetCurrentPlayer(u"Ann");
    Framework::GetApp()->SaveGameToLaunch() = c.path;
    menu.reset();
    RecordingMenu& m = MakeMenu();
    m.savedGameVariant = c.variant;
    if (!loader) LoadMenuImages();
    ASSERT_TRUE(RunUntil(c.lastState));
    EXPECT_EQ(m.modesAsked, c.modes);
    EXPECT_EQ(m.startedVariants, c.started);
    EXPECT_EQ(app.playersFile->GetCurrentPlayer(), c.player);
    EXPECT_EQ(Framework::GetApp()->SaveGameToLaunch().empty(), !c.pathKept);
    if (!c.started.empty()) {
      EXPECT_EQ(app.GetPlayerNameOnly(), c.player);
      const std::vector<int> tail(m.states.end() - 7, m.states.end());
      EXPECT_EQ(tail, (std::vector<int>{21, 22, 25, 26, 27, 28, 100})) << "state 23 is skipped";
    }
  }
  Framework::GetApp()->SaveGameToLaunch().clear();
}

}  // namespace
