// The HUD every game screen shares, from the shipped layout over plain-colour
// pictures: what is bound and shown in free play and in a quest, the hover
// boxes of the buttons, the buttons' answers, the hint counter and button,
// both clocks on a stepped clock, the score and total, RandomBetween,
// the flashlight overlay with its spot, and the hover label gone in a pause.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/GameOption.h"
#include "tests/shell/PartsKit.h"

namespace {

using partskit::PartsGame;
using flowkit::Calls;
using partskit::Rgba;
using shellkit::Near;

class HudTest : public partskit::PartsStage {
 protected:
  // Every test that opens the chooser loads its Close button's picture: each
  // test purges it at its end, or the registry holds it past the test (and a
  // definition left by one test would load it unpurged in the next).
  explicit HudTest(const std::string& layout = "") : PartsStage("firstCheck=1\nindevelopment=1\n", layout) {
    Resources::RegisterImageResourceName(
        u"IMG_CHOOSER_CLOSE",
        Text::Widen(sktest::Content("images/interface/HUD/chooseLevelClose.png")) + u",4,1,perpixel");
    sheetsOfTheStage.push_back(u"IMG_CHOOSER_CLOSE");
  }
  void MoveTo(int x, int y) {
    app.OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, false, false, false, false);
    Frame();
  }
  // The whole seconds of the stage clock, as the clocks count them.
  int Second() { return static_cast<int>(script->Now() / 1000); }
};

// The shipped layout without its picture steps.
std::string LayoutWithoutSteps() {
  std::string text = sktest::ReadText(sktest::Content("cfg/common.cfg"));
  for (const std::string name : {"next", "prev"}) {
    const std::string key = "whoAmI=" + name + "\n";
    text.replace(text.find(key), key.size(), "whoAmI=" + name + "Gone\n");
  }
  return text;
}

class HudWithoutSteps : public HudTest {
 protected:
  HudWithoutSteps() : HudTest(LayoutWithoutSteps()) {}
};

TEST_F(HudTest, FreePlayAndQuestShowTheirOwnObjects) {
  struct Case {
    int entry;
    bool quest;
  };
  for (const Case c : {Case{1, false}, Case{3, true}}) {
    PartsGame* game = Play(c.entry);
    ASSERT_NE(game, nullptr);
    for (const char16_t* name : {u"menu", u"help", u"hint", u"skip", u"pause", u"restart"})
      EXPECT_TRUE(Hud(game, name)->IsVisible()) << Text::Narrow(name);
    for (const char16_t* name : {u"chooseLevel", u"statusLight", u"next", u"prev"})
      EXPECT_EQ(Hud(game, name)->IsVisible(), !c.quest) << Text::Narrow(name) << " quest " << c.quest;
    for (const char16_t* name : {u"hoverText", u"flare", u"timerBonus", u"gloamTopArea", u"lowTextBox",
                                 u"description", u"descriptionFull", u"more", u"okButton", u"theTitle",
                                 u"chooseLevelDropDown", u"counter"})
      EXPECT_FALSE(Hud(game, name)->IsVisible()) << Text::Narrow(name);
    EXPECT_TRUE(game->GetHud().prevButton->GetImage()->IsMirroredHorizontally());
    EXPECT_FALSE(game->GetHud().nextButton->GetImage()->IsMirroredHorizontally());
    EXPECT_FALSE(game->GetHud().statusLight->IsHitTestable()) << "the light is deaf to the mouse";
    EXPECT_EQ(game->GetHud().statusLight->GetFrame(), 1);
    EXPECT_FLOAT_EQ(Hud(game, u"chooseLevel")->GetScaleX(), 0.8f);
    EXPECT_EQ(TextOf(game->GetHud().line0), "Hints");
    EXPECT_EQ(TextOf(game->GetHud().hintCounter), "10");
    EXPECT_EQ(game->GetHud().coinTop->GetFrame(), 0);
    // Free play: the clock at 0:00 and no score; a quest: the total, grouped.
    EXPECT_EQ(TextOf(game->GetHud().scoreTotal), c.quest ? "0" : "0:00");
    EXPECT_EQ(TextOf(game->GetHud().score), c.quest ? "0" : " ");
    // okPos is not set: the OK button waits at the centre.
    CastMemberImage* ok = Hud(game, u"okButton");
    EXPECT_EQ(ok->GetX() + ok->GetW() / 2, 512);
    script->DestroyGame();
  }
}

TEST_F(HudTest, EachButtonShowsItsOwnFrameOfTheHoverBoxBesideIt) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // Frame k for button k; pause, restart and skip show theirs one box further left.
  const struct {
    const char16_t* name;
    int frame;
    bool left;
  } cases[] = {{u"menu", 0, false}, {u"skip", 1, true},    {u"hint", 2, false},  {u"next", 3, false},
               {u"prev", 4, false}, {u"restart", 5, true}, {u"pause", 6, true}, {u"help", 7, false}};
  game->Rules().hintsAllowed = true;
  game->EnableButtons(true);
  game->GetHud().prevButton->SetEnabled(true);
  CastMemberImage* box = game->GetHud().hoverText;
  for (const auto& c : cases) {
    CastMemberImage* button = Hud(game, c.name);
    MoveTo(button->GetX() + 28, button->GetY() + 28);
    Run(900);
    const int x = button->GetX() - (c.left ? 120 : 0);
    const int y = button->GetY() + 60;
    EXPECT_TRUE(box->IsVisible()) << Text::Narrow(c.name);
    EXPECT_EQ(box->GetFrame(), c.frame) << Text::Narrow(c.name);
    EXPECT_EQ(box->GetX(), x) << Text::Narrow(c.name);
    EXPECT_EQ(box->GetY(), y) << Text::Narrow(c.name);
    EXPECT_TRUE(Near(At(x + 60, y + 18), partskit::kHover[c.frame])) << Text::Narrow(c.name);
    MoveTo(512, 400);
    Run(600);
  }
}

// A pause stops the stage's clock: the label of the button under the
// pointer must not stay over the dimmed screen.
TEST_F(HudTest, APauseTakesTheHoverLabelAway) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->EnableButtons(true);
  CastMemberImage* pause = Hud(game, u"pause");
  MoveTo(pause->GetX() + 28, pause->GetY() + 28);
  Run(900);
  ASSERT_TRUE(game->GetHud().hoverText->IsVisible());
  script->Pause();
  Run(1000);
  EXPECT_FALSE(game->GetHud().hoverText->IsVisible());
}

TEST_F(HudWithoutSteps, ALayoutWithoutPictureStepsBindsTheRest) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetHud().nextButton, nullptr);
  EXPECT_EQ(game->GetHud().prevButton, nullptr);
  game->Rules().hintsAllowed = true;
  game->EnableButtons(false);
  game->EnableButtons(true);
  EXPECT_TRUE(game->GetHud().hintButton->GetEnabled());
  CastMemberImage* menu = Hud(game, u"menu");
  MoveTo(menu->GetX() + 28, menu->GetY() + 28);
  Run(900);
  EXPECT_EQ(game->GetHud().hoverText->GetFrame(), 0) << "the other buttons keep their boxes";
}

TEST_F(HudTest, PictureStepsWrapAndPrevIsOffAtTheFirstPicture) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // lowPic 1, highPic 4 in the test game's file.
  game->Files().basePicture = 4;
  Calls().clear();
  ASSERT_TRUE(Press(game, u"next"));
  EXPECT_EQ(game->Files().basePicture, 1) << "past the last picture: the first";
  EXPECT_EQ(script->GetPlayerStats()->GetBase(), 1) << "kept in the progress";
  EXPECT_EQ(flowkit::CallNames(), (std::vector<std::string>{"Restart", "NewPuzzle"}));
  EXPECT_FALSE(game->GetHud().prevButton->GetEnabled()) << "nothing before the first picture";
  EXPECT_TRUE(game->GetHud().nextButton->GetEnabled());
  ASSERT_TRUE(Press(game, u"next"));
  EXPECT_EQ(game->Files().basePicture, 2);
  EXPECT_TRUE(game->GetHud().prevButton->GetEnabled());
  ASSERT_TRUE(Press(game, u"prev"));
  ASSERT_TRUE(Press(game, u"prev"));
  EXPECT_EQ(game->Files().basePicture, 4) << "before the first picture: the last";
}

TEST_F(HudTest, RestartAndSkipMarkTheClickForTheNextStart) {
  app.options->_gameOptions[GameOption::kHelpScenes] = false;
  for (const char16_t* name : {u"restart", u"skip"}) {
    // In a quest the puzzle is rebuilt: the mark waits for the new game's start.
    PartsGame* game = Play(3);
    ASSERT_NE(game, nullptr);
    const int builtBefore = flowkit::TestGame::built;
    ASSERT_TRUE(Press(game, name));
    EXPECT_EQ(script->GetFlow().clickPending, 1) << Text::Narrow(name);
    ASSERT_TRUE(RunUntilState(MyScript::kRebuild));
    Run(100);
    EXPECT_GT(flowkit::TestGame::built, builtBefore) << "the puzzle is rebuilt";
    EXPECT_EQ(script->GetFlow().clickPending, 0) << "the new start played the click";
    script->DestroyGame();
  }
}

TEST_F(HudTest, MenuHelpAndPauseAskTheFlow) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(Press(game, u"menu", 5, 5)) << "a state report of the button";
  EXPECT_EQ(Flow()->pauses, 0) << "is not a click";
  EXPECT_TRUE(Press(game, u"menu"));
  EXPECT_EQ(Flow()->pauses, 1);
  script->SetState(MyScript::kLeaveGame);
  EXPECT_TRUE(Press(game, u"menu"));
  EXPECT_EQ(Flow()->pauses, 1) << "already on the way to the menu";
  script->SetState(MyScript::kPlaying);

  EXPECT_TRUE(Press(game, u"help"));
  EXPECT_EQ(Flow()->rulesPages, (std::vector<int>{1})) << "the game's rulesIdx";
  EXPECT_EQ(script->GetFlow().pauseState, 2);
  script->SetPauseState(FlowState::kRunning);

  Flow()->popupShows = false;
  EXPECT_TRUE(Press(game, u"pause"));
  EXPECT_EQ(script->GetFlow().pauseState, 0);
  EXPECT_TRUE(stage->GetClock()->IsRunning());
  Flow()->popupShows = true;
  EXPECT_TRUE(Press(game, u"pause"));
  EXPECT_EQ(script->GetFlow().pauseState, 3);
  EXPECT_FALSE(stage->GetClock()->IsRunning()) << "the popup stops the stage's clock";
  stage->GetClock()->Start();
  script->SetPauseState(FlowState::kRunning);
}

TEST_F(HudTest, WhileTheChooserIsOpenOnlyItsButtonIsHeard) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Press(game, u"chooseLevel"));
  EXPECT_TRUE(game->IsChooserOpen());
  Run(1500);
  EXPECT_TRUE(Press(game, u"menu"));
  EXPECT_TRUE(Press(game, u"help"));
  EXPECT_EQ(Flow()->pauses, 0);
  EXPECT_TRUE(Flow()->rulesPages.empty());
  ASSERT_TRUE(Press(game, u"chooseLevel"));
  Run(1100);
  EXPECT_FALSE(game->IsChooserOpen()) << "pressed again, the chooser closes";
}

// The chooser drops just below the HUD's top bar, whole, and its Close
// button below the panel closes it as its HUD button does: the puzzle goes
// on where it was.
TEST_F(HudTest, TheChooserShowsWholeBelowTheTopBarAndItsCloseButtonClosesIt) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Press(game, u"chooseLevel"));
  Run(1500);
  ASSERT_NE(game->GetChooser(), nullptr);
  // The top bar (the HUD's picture) is 56 pixels high.
  EXPECT_GE(game->GetChooser()->GetPanel()->GetY(), 56) << "the panel's rim below the top bar";
  CastMemberButton* close = game->GetChooserClose();
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->IsVisible());
  const int x = close->GetX() + close->GetW() / 2, y = close->GetY() + close->GetH() / 2;
  EXPECT_LT(y, 768);
  EXPECT_GT(y, game->GetChooser()->GetPanel()->GetY() + game->GetChooser()->GetPanel()->GetH()) << "below the panel";
  const int puzzle = script->GetFlow().currentPuzzle;
  cast()->MouseDown(x, y, 1);
  cast()->MouseUp(x, y, 1);
  Run(1100);
  EXPECT_FALSE(game->IsChooserOpen()) << "closed by its Close";
  EXPECT_EQ(script->GetFlow().currentPuzzle, puzzle);
  EXPECT_EQ(script->GetCurrentGame(), game) << "the same puzzle goes on";
  EXPECT_LT(close->GetY() + close->GetH(), 0) << "gone with the panel";
}

// What the HUD shows below its top bar (the title, the countdown line, the
// picture steps) would lie over the chooser's first rows: while it is open
// they stand behind its veil, dimmed with the game; closed, they are back.
TEST_F(HudTest, TheChooserVeilsWhatStandsBelowTheTopBar) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  const std::vector<const char16_t*> below = {u"theTitle", u"line1", u"next", u"prev"};
  std::vector<int> layout;
  for (const char16_t* name : below) layout.push_back(Hud(game, name)->GetPriority());
  for (bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "closed by its button" : "closed by a level");
    ASSERT_TRUE(Press(game, u"chooseLevel"));
    Run(1500);
    const int veil = game->GetChooserVeil()->GetPriority();
    for (const char16_t* name : below) EXPECT_GT(Hud(game, name)->GetPriority(), veil) << Text::Narrow(name);
    EXPECT_LT(Hud(game, u"hintCounter")->GetPriority(), veil) << "the top bar's own texts stay in front";
    if (resume)
      ASSERT_TRUE(Press(game, u"chooseLevel"));
    else
      game->LevelSelected(2);
    Run(1100);
    ASSERT_FALSE(game->IsChooserOpen());
    for (size_t k = 0; k < below.size(); ++k)
      EXPECT_EQ(Hud(game, below[k])->GetPriority(), layout[k]) << Text::Narrow(below[k]);
  }
}

TEST_F(HudTest, TheHintCountStaysWithinItsRangeAndDecidesTheHintButton) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->Rules().hintsAllowed = true;
  game->EnableButtons(true);
  const struct {
    int set;
    const char* shown;
    bool enabled;
  } cases[] = {{1500, "999", true}, {-3, "0", false}, {5, "5", true}};
  for (const auto& c : cases) {
    game->SetHints(c.set);
    EXPECT_EQ(TextOf(game->GetHud().hintCounter), c.shown) << c.set;
    EXPECT_EQ(game->GetHud().hintButton->GetEnabled(), c.enabled) << c.set;
    EXPECT_EQ(script->GetPlayerStats()->curHints, std::stoi(c.shown));
  }
  game->Rules().hintsAllowed = false;
  game->SetHints(5);
  EXPECT_FALSE(game->GetHud().hintButton->GetEnabled()) << "the game allows no hint now";
  game->Rules().hintsAllowed = true;
  game->EnableButtons(false);
  EXPECT_FALSE(game->GetHud().hintButton->GetEnabled());
  game->SetHints(5);
  EXPECT_FALSE(game->GetHud().hintButton->GetEnabled()) << "off with the other buttons";
  game->Rules().skipDisabled = 1;
  game->EnableButtons(true);
  EXPECT_TRUE(game->GetHud().hintButton->GetEnabled());
  EXPECT_FALSE(game->GetHud().skipButton->GetEnabled()) << "the game keeps skipping off";
}

TEST_F(HudTest, AHintAddsAMinuteInFreePlayAndCostsOneUnlessFree) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->Rules().hintsAllowed = true;
  game->SetHints(3);
  game->ShowElapsed(10);
  Calls().clear();
  ASSERT_TRUE(Press(game, u"hint", 7));
  EXPECT_EQ(flowkit::CallNames(), (std::vector<std::string>{"ShowHint 7"}));
  EXPECT_EQ(TextOf(game->GetHud().scoreTotal), "1:10");
  EXPECT_EQ(TextOf(game->GetHud().hintCounter), "2");
  game->Rules().freeHints = 1;
  ASSERT_TRUE(Press(game, u"hint"));
  EXPECT_EQ(TextOf(game->GetHud().hintCounter), "2") << "a free hint";
  EXPECT_EQ(TextOf(game->GetHud().scoreTotal), "2:10");
  EXPECT_EQ(game->Clocks().hintsUsed, 2);
}

TEST_F(HudTest, TheCountUpClockTicksOnceASecondFromItsStart) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->Restart();  // the clock starts over, silently marked at the next frame
  EXPECT_EQ(TextOf(game->GetHud().scoreTotal), "0:00");
  Frame();
  const int start = Second();
  // Ticks come when the whole second passes the mark (the second after the start).
  for (int i = 0; i < 60; ++i) {
    Frame(100);
    const int expected = std::max(0, Second() - start - 1);
    ASSERT_EQ(game->Clocks().elapsed, expected) << "at " << script->Now();
  }
  const int before = game->Clocks().elapsed;
  Frame(5000);
  EXPECT_EQ(game->Clocks().elapsed, before + 1) << "a long gap counts as one second";
  game->playing = 0;
  Run(3000);
  EXPECT_EQ(game->Clocks().elapsed, before + 1) << "stopped while not playing";
  game->playing = 1;
  game->HelpState().forceHelp = true;
  game->ShowHelp(1001, 355, true);
  ASSERT_NE(game->GetHelpScene(), nullptr);
  Run(3000);
  EXPECT_EQ(game->Clocks().elapsed, before + 1) << "stopped while a help is read";
  // The help ends as by its button: its scene stays until the next help.
  game->GetHelpScene()->Destroy(true);
  Run(3000);
  ASSERT_NE(game->GetHelpScene(), nullptr);
  const int after = game->Clocks().elapsed;
  EXPECT_GE(after, before + 2) << "running again once the help has ended";
  script->SetPauseState(FlowState::kBehindDialog);
  Run(3000);
  EXPECT_EQ(game->Clocks().elapsed, after) << "stopped while a question shows over the board";
  script->SetPauseState(FlowState::kRunning);
  Run(3000);
  EXPECT_GT(game->Clocks().elapsed, after) << "and running once it is answered";
}

// In free play the next puzzle is played in place: a won puzzle's stopped
// clock must start over with it, as a restart's does.
TEST_F(HudTest, TheClockRunsAgainForThePuzzleAfterAWin) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Run(3000);
  ASSERT_GT(game->Clocks().elapsed, 0) << "the first puzzle's clock ran";
  game->PuzzleSolved();
  EXPECT_TRUE(game->IsCountUpStopped());
  Calls().clear();
  Run(1000);  // the win's end: the flow asks for the next puzzle
  ASSERT_EQ(flowkit::CallNames(), (std::vector<std::string>{"Restart", "NewPuzzle"})) << "played in place";
  EXPECT_EQ(TextOf(game->GetHud().scoreTotal), "0:00");
  Run(3000);
  EXPECT_FALSE(game->IsCountUpStopped());
  EXPECT_GE(game->Clocks().elapsed, 1) << "the second puzzle's clock ticks";
  EXPECT_EQ(TextOf(game->GetHud().scoreTotal),
            Text::Narrow(Text::Format(u"%d:%02d", game->Clocks().elapsed / 60, game->Clocks().elapsed % 60)));
}

TEST_F(HudTest, TheCountdownPulsesRunsOutOnceAndStopsAtZero) {
  PartsGame* game = Play(3);
  ASSERT_NE(game, nullptr);
  game->Rules().countdownEnabled = 1;
  game->SetTimeLeft(3);
  EXPECT_EQ(TextOf(game->GetHud().line1), "0:03");
  game->Restart();  // marks the clock to start
  game->Rules().countdownEnabled = 1;
  game->SetTimeLeft(3);
  game->playing = 1;
  float largest = 0;
  std::set<std::string> shown;
  for (int i = 0; i < 1000; ++i) {
    Frame(10);
    largest = std::max(largest, game->GetHud().line1->GetScaleX());
    shown.insert(TextOf(game->GetHud().line1));
  }
  EXPECT_GE(largest, 1.5f) << "the countdown pulsed as it started";
  EXPECT_EQ(shown, (std::set<std::string>{"0:03", "0:02", "0:01", "0:00"}));
  EXPECT_EQ(game->GetTimeLeft(), 0);
  EXPECT_EQ(game->timesUp, 1) << "time ran out once";
  EXPECT_TRUE(game->HelpState().forceHelp) << "the next help plays whatever the options";
  game->SubtractTime(5);
  EXPECT_EQ(TextOf(game->GetHud().line1), "0:00");
}

TEST_F(HudTest, ScoreAndTotalAreGroupedInAQuestOnly) {
  for (const bool quest : {true, false}) {
    PartsGame* game = Play(quest ? 3 : 1);
    ASSERT_NE(game, nullptr);
    game->SetScore(1234567);
    game->SetCounter(2500);
    EXPECT_EQ(TextOf(game->GetHud().score), quest ? "1,234,567" : " ");
    EXPECT_EQ(TextOf(game->GetHud().scoreTotal), quest ? "2,500" : "0:00");
    EXPECT_EQ(game->Clocks().scoreValue, quest ? 1234567 : 0);
    game->StartTimer(-4);
    EXPECT_EQ(game->Clocks().counterValue, 0) << "never below 0";
    script->DestroyGame();
  }
}

TEST_F(HudTest, RandomBetweenCoversItsRangeAndTakesSwappedBounds) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  RuntimeRandom::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = game->RandomBetween(45, 85);
    ASSERT_GE(v, 45);
    ASSERT_LE(v, 85);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 41u) << "every value from 45 to 85";
  EXPECT_EQ(game->RandomBetween(7, 7), 7);
  const int v = game->RandomBetween(9, 3);
  EXPECT_GE(v, 3);
  EXPECT_LE(v, 9);
  EXPECT_NE(sktest::LogText().find("RandomBetween 9, 3: the bounds are swapped"), std::string::npos);
}

TEST_F(HudTest, TheFlashlightsSpotFollowsThePointerOverItsTilesUntilRevealed) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Resources::RegisterImageResource(new ImageResource(1, 1, 200, 200, Canvas::kOwnPixelFormat, false), u"SPOT");
  game->MakeFlashlight(u"SPOT");
  ASSERT_EQ(game->GetFlashlight().tiles.size(), 200u) << "20 x 10 tiles over the screen";
  Run(20);
  EXPECT_EQ(At(900, 700), (Rgba{0, 0, 0, 255})) << "the tiles darken the screen";
  // The pointer at (400, 300): the spot glides to (300, 200) over 300 ms.
  MoveTo(400, 300);
  Run(400, 50);
  EXPECT_EQ(game->GetFlashlight().spot->GetX(), 300);
  EXPECT_EQ(game->GetFlashlight().spot->GetY(), 200);
  for (CastMemberImage* tile : game->GetFlashlight().tiles) {
    // Under the spot's middle (345..455, 245..355) the tiles are gone.
    const bool under = tile->GetX() < 455 && tile->GetX() + tile->GetW() > 345 && tile->GetY() < 355 &&
                       tile->GetY() + tile->GetH() > 245;
    EXPECT_EQ(tile->IsVisible(), !under) << tile->GetX() << "," << tile->GetY();
  }
  // Far corners keep the spot inside its range.
  MoveTo(1000, 760);
  Run(400, 50);
  EXPECT_EQ(game->GetFlashlight().spot->GetX(), 640);
  EXPECT_EQ(game->GetFlashlight().spot->GetY(), 340);
  game->MiniGame::RevealFlashlight();  // the shell's test game has a reveal of its own
  EXPECT_FALSE(game->GetFlashlight().spot->IsVisible());
  for (CastMemberImage* tile : game->GetFlashlight().tiles) ASSERT_TRUE(tile->IsVisible());
  Run(5100, 100);
  EXPECT_EQ(game->GetFlashlight().tiles.front()->GetAlpha(), 0) << "the tiles faded away";
  MoveTo(100, 100);
  Run(400, 50);
  EXPECT_EQ(game->GetFlashlight().spot->GetX(), 640) << "the spot stays once revealed";
  script->DestroyGame();
  Run(20);
  Resources::PurgeImageResource(u"SPOT");
}

}  // namespace
