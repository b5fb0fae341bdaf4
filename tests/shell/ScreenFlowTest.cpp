// The screen flow on a stepped clock: the first start's options, the quest
// completed before, the studio splash's pictures and cross-fades, the
// farewell of the logos, a game's frames only with the focus and a running
// clock, and the shell's scripted wins: a puzzle and a two-step quest won
// with the developer key w.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/GameTime.h"
#include "tanglor3/shell/GameOption.h"
#include "tests/shell/FlowKit.h"

namespace {

using flowkit::TestGame;
using shellkit::Near;

class ScreenFlowTest : public flowkit::FlowStage {
 protected:
  explicit ScreenFlowTest(const std::string& gameLines = "firstCheck=1\nindevelopment=1\n")
      : FlowStage(gameLines) {}
  ~ScreenFlowTest() override {
    app.SetAccessLevel(Framework::kPlayer);
    // The farewell ends in the library's quit: no later test may see it.
    Framework::EMBED_SetLowLevelQuitStatus(false);
  }
  TestGame* Play(int n) {
    StartEntry(n);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(100);
    return TestGame::live;
  }
  // The stage time when the script entered state, from index from on; 0 when it did not.
  unsigned int When(int state) {
    for (size_t i = 0; i < script->states.size(); ++i)
      if (script->states[i] == state) return enteredAt[i];
    return 0;
  }
  // Frames that note when each state was entered.
  void Watch(unsigned int ms) {
    for (unsigned int t = 0; t < ms; t += 10) {
      Frame(10);
      while (enteredAt.size() < script->states.size()) enteredAt.push_back(Now());
    }
  }
  std::vector<unsigned int> enteredAt;
};

class FirstStart : public ScreenFlowTest {
 protected:
  FirstStart() : ScreenFlowTest("gameOption12=1\ngameOption13=1\ngameOption14=1\n") {}
};

TEST_F(FirstStart, TheFirstStartSwitchesThreeOptionsOffAndIsRemembered) {
  EXPECT_EQ(Option(u"firstCheck"), "1");
  for (const char16_t* key : {u"gameOption12", u"gameOption13", u"gameOption14"}) EXPECT_EQ(Option(key), "0") << Text::Narrow(key);
  // A later start leaves the player's options alone.
  app.UseGameOptions("firstCheck=1\ngameOption12=1\n");
  flowkit::FlowScript later(stage->GetClock(), flowkit::TestTable());
  EXPECT_EQ(Option(u"gameOption12"), "1");
}

class QuestDoneBefore : public ScreenFlowTest {
 protected:
  QuestDoneBefore() : ScreenFlowTest("firstCheck=1\npram4=1\nmenuUnlock=3\n") {}
};

TEST_F(QuestDoneBefore, EveryEntryIsOpen) { EXPECT_EQ(script->GetMenuUnlock(), 17); }

TEST_F(ScreenFlowTest, StudioSplashPicturesStayThreeSecondsAndCrossFade) {
  Frame();
  CastMemberImage* first = script->GetSplashImage();
  ASSERT_NE(first, nullptr) << "the first picture shows at once";
  EXPECT_TRUE(Near(At(512, 700), shellkit::kSplash[0]));
  // The splash waits for the menu's sounds before it moves on.
  Run(5000);
  EXPECT_EQ(script->GetSplashImage(), first);
  script->QueueSounds();
  Run(2990);
  EXPECT_EQ(script->GetSplashImage(), first);
  Run(20);
  CastMemberImage* second = script->GetSplashImage();
  ASSERT_NE(second, first);
  ASSERT_NE(second, nullptr);
  Run(450);
  EXPECT_GT(second->GetAlpha(), 60) << "fading in over 900 ms";
  EXPECT_LT(second->GetAlpha(), 200);
  Run(500);
  EXPECT_EQ(second->GetAlpha(), 255);
  EXPECT_TRUE(Near(At(512, 700), shellkit::kSplash[1]));

  // No third picture: the second stays until the menu's screen has loaded.
  Run(10000);
  EXPECT_NE(script->GetSplashStep(), 0);
  EXPECT_TRUE(second->IsVisible());
  script->MakeMenuScreen();
  Run(510);
  EXPECT_FALSE(second->IsVisible()) << "faded out over 500 ms";
  EXPECT_NE(script->GetSplashStep(), 0);
  Run(3000);
  EXPECT_EQ(script->GetSplashStep(), 0) << "the splash is over";
  // The veil and the logos stay for the menu's opening.
  EXPECT_EQ(script->GetVeil()->GetAlpha(), 223);
  const Pt logoPlaces[] = {{345, 104}, {589, 184}, {221, 349}, {460, 464}};
  for (int i = 0; i < MyScript::kLogos; ++i) {
    EXPECT_EQ(script->GetLogo(i)->GetX(), logoPlaces[i].x);
    EXPECT_EQ(script->GetLogo(i)->GetY(), logoPlaces[i].y);
    EXPECT_TRUE(Near(At(logoPlaces[i].x + 110, logoPlaces[i].y + 65), shellkit::kLogo[i])) << i;
  }
  ASSERT_NE(script->GetPuzzleBackground(), nullptr);
  EXPECT_FALSE(script->GetPuzzleBackground()->IsVisible()) << "kept for the main puzzle";
}

TEST_F(ScreenFlowTest, WithoutSplashPicturesTheSplashWaitsForTheMenuAndEnds) {
  ASSERT_EQ(std::rename("branding", "branding-away"), 0);
  script->QueueSounds();
  Run(100);
  EXPECT_EQ(script->GetSplashImage(), nullptr);
  Run(5000);
  EXPECT_NE(script->GetSplashStep(), 0) << "the menu's screen is not there yet";
  script->MakeMenuScreen();
  Run(3100);
  EXPECT_EQ(script->GetSplashStep(), 0);
  ASSERT_EQ(std::rename("branding-away", "branding"), 0);
}

TEST_F(ScreenFlowTest, TheFarewellShowsTheLogosInFrontOfTheGameThenQuits) {
  Frame();  // the logos are made with the splash
  Ready();
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  enteredAt.assign(script->states.size(), 0);
  const unsigned int asked = Now();
  script->DoState(SplashScript::kQuit);
  EXPECT_TRUE(script->IsFarewellStarted());
  script->DoState(SplashScript::kQuit);  // a second request changes nothing
  Watch(400);
  const Pt farewell[] = {{345, 184}, {509, 184}, {301, 349}, {460, 384}};
  for (int i = 0; i < MyScript::kLogos; ++i) {
    CastMemberImage* logo = script->GetLogo(i);
    EXPECT_EQ(logo->GetCast(), script->GetGameCast()) << "in front of the game";
    EXPECT_EQ(logo->GetPriority(), -20);
    EXPECT_EQ(logo->GetX(), farewell[i].x);
    EXPECT_EQ(logo->GetY(), farewell[i].y);
    EXPECT_TRUE(logo->IsVisible());
  }
  Watch(2700);
  EXPECT_EQ(When(MyScript::kFarewell) - asked, 10u);
  EXPECT_EQ(When(MyScript::kFarewellLogos) - asked, 110u);
  EXPECT_EQ(When(MyScript::kFarewellEnd) - asked, 2110u);
  // The library's quit fade then finds the stage dark already and ends at once.
  ASSERT_NE(When(SplashScript::kQuitNow), 0u);
  const unsigned int end = When(SplashScript::kQuitNow) - asked;
  EXPECT_GE(end, 2110u) << "the logos' two seconds first";
  EXPECT_LE(end, 2700u);
}

TEST_F(ScreenFlowTest, AGameGetsItsFramesOnlyWithTheFocusAndARunningClock) {
  Ready();
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  int frames = game->Frames();
  Run(100);
  EXPECT_GT(game->Frames(), frames);
  app.focus = false;
  frames = game->Frames();
  Run(100);
  EXPECT_EQ(game->Frames(), frames) << "no focus";
  app.focus = true;
  stage->GetClock()->Stop();
  Run(100);
  EXPECT_EQ(game->Frames(), frames) << "the clock stopped";
  stage->GetClock()->Start();
  Run(100);
  EXPECT_GT(game->Frames(), frames);
  EXPECT_TRUE(RunUntilState(MyScript::kPlaying)) << "the game's fade-in moved the flow to 101";
}

// The console's g works from a game too: the game in play goes and the
// asked one is built in its place.
TEST_F(ScreenFlowTest, TheConsolesGFromAGameReplacesIt) {
  Ready();
  TestGame* first = Play(1);
  ASSERT_NE(first, nullptr);
  const int built = TestGame::built;
  const int alive = TestGame::alive;
  EXPECT_TRUE(script->OnCheatCode(u'g', 1, u"1"));
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  Run(100);
  EXPECT_EQ(TestGame::built, built + 1);
  ASSERT_NE(TestGame::live, nullptr);
  EXPECT_EQ(script->GetCurrentGame(), TestGame::live);
  EXPECT_EQ(script->GetGameVariant(), 1);
  EXPECT_EQ(TestGame::alive, alive) << "the game in play went before the new one was built";
}

TEST_F(ScreenFlowTest, ScriptedWinOfAPuzzleMarksItSolved) {
  Ready();
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Key(SDLK_w);  // the first key raises the level to Tester, then wins
  EXPECT_EQ(flowkit::CallNames().back(), "PuzzleSolved");
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "c");
}

TEST_F(ScreenFlowTest, ScriptedWinOfATwoStepQuestCompletesIt) {
  Ready();
  app.options->_gameOptions[GameOption::kHelpScenes] = false;  // no help scenes
  script->ChoosePuzzle(1);
  ASSERT_NE(Play(3), nullptr);
  Key(SDLK_w);
  ASSERT_TRUE(RunUntilState(MyScript::kRebuild));
  Run(100);
  ASSERT_NE(TestGame::live, nullptr);
  EXPECT_EQ(script->GetFlow().gamePuzzle, 2);
  EXPECT_EQ(Stored(u"game3", u"gameAt"), "2");
  Key(SDLK_w);
  ASSERT_TRUE(RunUntilState(MyScript::kBackToPage));
  EXPECT_EQ(Option(u"pram4"), "1");
  EXPECT_EQ(Option(u"menuUnlock"), "17");
  EXPECT_EQ(Stored(u"game3", u"gameAt"), "1");
  EXPECT_EQ(Stored(u"game3", u"stats").substr(0, 2), "cc") << "both steps solved";
}

// A close of the window (the close box, or the session's end) that comes
// while the flow goes back to the menu and holds off every other state is
// kept until the flow can take it: the quit states run, and the menu is not
// built again.
TEST_F(ScreenFlowTest, ACloseWhileTheMenuComesBackIsKeptUntilTheQuitStatesRun) {
  Frame();  // the logos are made with the splash
  Ready();
  app.options->_gameOptions[GameOption::kHelpScenes] = false;  // no help scenes
  app.SetScript(script.get());
  script->ChoosePuzzle(1);
  ASSERT_NE(Play(3), nullptr);
  Key(SDLK_w);
  ASSERT_TRUE(RunUntilState(MyScript::kRebuild));
  Run(100);
  Key(SDLK_w);
  ASSERT_TRUE(RunUntilState(MyScript::kBackToPage));
  ASSERT_TRUE(script->StateLocked()) << "the way back holds off other states";
  SDL_Event close{};
  close.type = SDL_QUIT;
  EXPECT_FALSE(app.OnWindowEvent(close));
  const size_t from = script->states.size();
  EXPECT_TRUE(RunUntilState(SplashScript::kQuitNow)) << "the close was lost";
  const std::vector<int> after(script->states.begin() + static_cast<std::ptrdiff_t>(from), script->states.end());
  EXPECT_EQ(std::count(after.begin(), after.end(), SplashScript::kQuit), 1);
  EXPECT_EQ(std::count(after.begin(), after.end(), MainMenuScript::kBuild), 0) << "no menu built again";
  EXPECT_TRUE(Application::IsQuitting());
  app.SetScript(nullptr);
}

}  // namespace
