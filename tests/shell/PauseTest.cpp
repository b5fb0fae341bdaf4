// Pause, popups, dialogs and keys over a running game, on a stepped clock:
// the "paused" popup when the window loses the focus and the stage dimmed
// behind it, Esc, the page's Play button at rest after the game, the rules
// opened on a page, a game's menu dialog, the pause menu's items, the
// pointer the options choose, a popup section without controls, the
// question before a puzzle in play is left or started over, and the shipped
// popups laid out with every key they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "stagekit2/dialogs/MenuDialog.h"
#include "stagekit2/dialogs/OptionsDialog.h"
#include "stagekit2/dialogs/RulesDialog.h"
#include "stagekit2/members/CastMemberCursor.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/shell/GameOption.h"
#include "tests/shell/MenuKit.h"

namespace {

using flowkit::TestGame;

// The menu built and past its opening, game 1 running.
class PauseTest : public menukit::MenuStage {
 protected:
  PauseTest() : MenuStage("firstCheck=1\nmenuUnlock=17\n") {
    Resources::RegisterCfgName(u"CFG_RULES", Text::Widen(sktest::Content("cfg/rules.cfg")));
    Resources::RegisterCfgName(u"CFG_OPTIONS", Text::Widen(sktest::Content("cfg/options.cfg")));
  }

  TestGame* Play() {
    BuildMenu();
    menu->FinishOpening();
    // As the entry's second click does.
    script->ChooseEntry(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kPlaying));
    Run(100);
    return TestGame::live;
  }
  int MasterAlpha() { return stage->GetMasterAlpha(); }
  Cast* GameCast() { return script->GetGameCast(); }
};

TEST_F(PauseTest, LosingTheFocusPausesBehindThePopupAndTheStageDims) {
  TestGame* game = Play();
  ASSERT_NE(game, nullptr);
  app.focus = false;
  app.OnInputBlur();
  Frame();
  CastMemberDialogResizable* popup = menu->GetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetID(), 101);
  EXPECT_EQ(popup->GetAlpha(), 223);
  EXPECT_EQ(popup->GetX() + popup->GetW() / 2, 512);
  EXPECT_EQ(popup->GetY() + popup->GetH() / 2, 325);
  EXPECT_EQ(script->GetFlow().pauseState, 1);
  // As a popup with a frame does, it fades out when it closes.
  popup->SetFadeOutTime(100);
  // 18 + (948 - t) div 4 while the clock has stood t ms, then 18, then left alone.
  for (int i = 0; i < 40; ++i) {
    Frame(25);
    const int t = stage->GetClock()->TimeSinceStopped();
    if (t <= 948)
      ASSERT_EQ(MasterAlpha(), 18 + (948 - t) / 4) << t;
    else
      ASSERT_EQ(MasterAlpha(), 18) << t;
  }
  Run(500, 25);
  ASSERT_GE(stage->GetClock()->TimeSinceStopped(), 1448);
  stage->SetMasterAlpha(90);
  Frame();
  EXPECT_EQ(MasterAlpha(), 90) << "past 1448 ms the dimming lets the stage be";
  const int frames = game->Frames();

  // The focus back: the popup goes and the stage is bright again within 500 ms.
  app.focus = true;
  app.OnInputFocus();
  Frame();
  EXPECT_EQ(script->GetFlow().pauseState, 0);
  EXPECT_EQ(GameCast()->GetDialog(), nullptr);
  Run(500);
  EXPECT_EQ(MasterAlpha(), 255);
  EXPECT_GT(game->Frames(), frames);
  EXPECT_EQ(menu->GetPopup(), nullptr) << "faded out, it left its cast";
}

// Esc reaches a dialog before the script: a dialog that Esc closes has gone
// by the time the script hears the key, which still counts as pressed over
// a dialog and leaves nothing.
TEST_F(PauseTest, EscWithADialogIsSwallowedAndWithoutOneLeavesForTheGamesPage) {
  ASSERT_NE(Play(), nullptr);
  menu->ShowMenuDialog(u"kznomoves", 999, -1, -1);
  ASSERT_NE(GameCast()->GetDialog(), nullptr);
  EXPECT_TRUE(menu->OnKey(SDLK_ESCAPE, KMOD_NONE));
  Run(100);
  EXPECT_NE(TestGame::live, nullptr) << "the game goes on behind the dialog";
  EXPECT_NE(GameCast()->GetDialog(), nullptr);
  menu->CloseDialogs();
  menu->Resume();
  Frame();

  // Keys reach the stage's dialogs, as in the game.
  stage->SetMasterInput(true);
  const struct {
    const char* name;
    std::function<void()> open;
  } closedByEsc[] = {
      {"the paused popup",
       [&] {
         app.focus = false;
         app.OnInputBlur();
         Frame();
         // Back, but the clock still stands: the popup waits for its button.
         app.focus = true;
       }},
      {"a game's menu dialog", [&] { menu->ShowMenuDialog(u"kznomoves", 999, -1, -1); }},
  };
  for (const auto& c : closedByEsc) {
    SCOPED_TRACE(c.name);
    c.open();
    // At full size: a dialog still growing takes no keys.
    Run(500);
    ASSERT_NE(GameCast()->GetDialog(), nullptr);
    const size_t statesBefore = script->states.size();
    Key(SDLK_ESCAPE, 27);
    // Past any fade-out.
    Run(1500);
    EXPECT_EQ(GameCast()->GetDialog(), nullptr) << "Esc pressed its button";
    EXPECT_NE(TestGame::live, nullptr) << "the game goes on";
    EXPECT_EQ(std::count(script->states.begin() + static_cast<std::ptrdiff_t>(statesBefore), script->states.end(),
                         static_cast<int>(MyScript::kLeaveGame)),
              0);
    EXPECT_EQ(script->GetFlow().pauseState, 0);
  }

  Key(SDLK_ESCAPE);
  ASSERT_TRUE(RunUntilState(MyScript::kBackToPage));
  Run(3100, kCoarseMs);
  EXPECT_EQ(TestGame::live, nullptr);
  EXPECT_TRUE(menu->IsInfoPageShown());
  EXPECT_EQ(menu->GetInfoEntry(), 1);
  EXPECT_EQ(Members().doorLeft->GetX(), -540) << "the doors open on the game's page";
  EXPECT_EQ(Members().doorRight->GetX(), 512 + 540);
  EXPECT_EQ(script->GetFlow().pauseState, 0);
}

// The page's Play button, pressed by the pointer to start the game, stands
// at rest on the page the game comes back to.
TEST_F(PauseTest, ThePagesPlayButtonStandsAtRestAfterTheGame) {
  BuildMenu();
  menu->FinishOpening();
  stage->SetMasterInput(true);
  menu->ButtonClicked(2, 1);
  Run(3100, kCoarseMs);
  CastMemberButton* play = Members().play;
  ASSERT_NE(play, nullptr);
  const int x = play->GetX() + play->GetW() / 2, y = play->GetY() + play->GetH() / 2;
  Click(x, y);
  ASSERT_TRUE(RunUntilState(MyScript::kPlaying));
  Run(100);
  ASSERT_NE(TestGame::live, nullptr);
  Key(SDLK_ESCAPE);
  ASSERT_TRUE(RunUntilState(MyScript::kBackToPage));
  Run(3100, kCoarseMs);
  ASSERT_TRUE(menu->IsInfoPageShown());
  app.OnMouseMove(10, 10, 0, 0, false, false, false, false);
  Run(100);
  EXPECT_EQ(play->GetFrame(), CastMemberButton::kFrameNormal);
}

TEST_F(PauseTest, TheRulesOpenOnTheAskedPage) {
  ASSERT_NE(Play(), nullptr);
  menu->ShowGameRules(3);
  RulesDialog* rules = menu->GetRulesDialog();
  ASSERT_NE(rules, nullptr);
  ASSERT_GE(rules->GetPageCount(), 3);
  EXPECT_EQ(rules->GetPage(), 3) << "page 1, then next twice";
  EXPECT_EQ(script->GetFlow().pauseState, 2);

  // A page past the last (a game's file may ask for any) opens the last, at
  // once: the dialog is not paged on past its end.
  menu->CloseDialogs();
  script->SetPauseState(FlowState::kRunning);
  menu->ShowGameRules(INT_MAX);
  rules = menu->GetRulesDialog();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->GetPage(), rules->GetPageCount());
}

TEST_F(PauseTest, AGamesMenuDialogReportsTheRadioChoiceWhicheverButtonClosedIt) {
  TestGame* game = Play();
  ASSERT_NE(game, nullptr);
  menu->ShowMenuDialog(u"kznomoves", 999, 300, 200);
  MenuDialog* dialog = menu->GetMenuDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetX(), 300);
  EXPECT_EQ(script->GetFlow().pauseState, 2);
  dialog->SetRadioSetting(2);
  flowkit::Calls().clear();
  menu->DialogButtonClicked(999, 1, 1);
  ASSERT_EQ(game->dialogAnswers.size(), 1u);
  EXPECT_EQ(game->dialogAnswers[0], 2) << "the radio setting, not the button";
  // Closed, it fades out as a framed one does and leaves its cast, which
  // deletes it (the sanitizer's leak check would find it otherwise).
  dialog->SetFadeOutTime(100);
  dialog->DetachDialog();
  Run(1000);
  EXPECT_EQ(menu->GetMenuDialog(), nullptr);
}

TEST_F(PauseTest, ThePauseMenusSixItems) {
  TestGame* game = Play();
  ASSERT_NE(game, nullptr);
  const auto choose = [&](int item) {
    ASSERT_TRUE(menu->ShowPopup(u"pausemenu", 100, false));
    menu->PlacePopup(2, -1, -1, false);
    menu->Pause();
    menu->DialogButtonClicked(100, item, 1);
  };
  // 2: the options over the game.
  choose(2);
  EXPECT_NE(menu->GetOptionsDialog(), nullptr);
  menu->CloseDialogs();
  // 3: the rules, centred and held in place.
  choose(3);
  RulesDialog* rules = menu->GetRulesDialog();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->GetX() + rules->GetW() / 2, 512);
  EXPECT_EQ(rules->GetY() + rules->GetH() / 2, 325);
  menu->CloseDialogs();
  // 4: play on.
  choose(4);
  EXPECT_EQ(script->GetFlow().pauseState, 0);
  menu->CloseDialogs();
  // Any other item does nothing.
  choose(7);
  EXPECT_EQ(script->GetFlow().pauseState, 1);
  menu->CloseDialogs();
  menu->Resume();
  // 1: to the menu; 5: quit after 500 ms.
  choose(1);
  EXPECT_EQ(script->GetNextState(), MyScript::kLeaveGame);
  menu->CloseDialogs();
  choose(5);
  EXPECT_EQ(script->GetNextState(), SplashScript::kQuit);
  EXPECT_EQ(script->GetDelay(), 500);
  EXPECT_EQ(script->GetFlow().pauseState, 0);
  menu->CloseDialogs();
  // 6: the puzzle again.
  flowkit::Calls().clear();
  choose(6);
  EXPECT_EQ(script->GetFlow().pauseState, 0);
  ASSERT_FALSE(flowkit::Calls().empty());
  EXPECT_EQ(flowkit::CallNames().front(), "Restart");
}

TEST_F(PauseTest, APopupWithoutControlsIsNeitherShownNorPaused) {
  // A popup file that forgot the "paused" section.
  RegisterText(u"CFG_POPUP", "popup-nopaused.cfg", "[nocontrols]\ntext=No controls here.\n");
  TestGame* game = Play();
  ASSERT_NE(game, nullptr);
  for (const char16_t* section : {u"nocontrols", u"paused"}) {
    EXPECT_FALSE(menu->ShowPopup(section, 101, false));
    EXPECT_EQ(menu->GetPopup(), nullptr);
  }
  // The HUD's pause and a lost focus find no popup: nothing is paused or dimmed.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(menu->ShowPausedPopup());
  app.focus = false;
  Run(100);
  EXPECT_EQ(script->GetFlow().pauseState, 0);
  EXPECT_EQ(MasterAlpha(), 255);
  app.focus = true;
  const int frames = game->Frames();
  Run(100);
  EXPECT_GT(game->Frames(), frames);
}

// Esc, the HUD's menu button and its restart over a puzzle in play ask
// first, the game held behind the question (its frames and its clock): Esc
// and No give it back as it was, a click beside the question answers
// nothing, Yes does what was asked. (With no puzzle in play Esc leaves at
// once: the test of Esc above.)
TEST_F(PauseTest, APuzzleInPlayAsksBeforeItIsLeftOrStartedOver) {
  Resources::PurgeCfg(u"CFG_POPUP");
  Resources::RegisterCfgName(u"CFG_POPUP", Text::Widen(sktest::Content("cfg/popup.cfg")));
  // The question's buttons wear the menu's fixture button.
  for (const char16_t* button : {u"IMG_DIALOG_YES", u"IMG_DIALOG_NO"}) {
    Resources::CreateNewImageResource(button, u"images/interface/MainMenu/play.png,4,1,perpixel");
    sheetsOfTheStage.push_back(button);
  }
  TestGame* game = Play();
  ASSERT_NE(game, nullptr);
  game->BeginAttempt();
  stage->SetMasterInput(true);
  const int built = TestGame::built;
  const auto asked = [&](int id) {
    CastMemberDialogResizable* popup = menu->GetPopup();
    return popup && popup->GetCast() && popup->GetID() == id &&
           script->GetFlow().pauseState == FlowState::kBehindDialog;
  };

  Key(SDLK_ESCAPE, 27);
  Run(500);
  ASSERT_TRUE(asked(102)) << "Esc asks before leaving";
  EXPECT_TRUE(stage->GetClock()->Stopped()) << "the game's clock holds";
  EXPECT_EQ(MasterAlpha(), 255) << "the board stays in sight";
  const int frames = game->Frames();
  Click(20, 740);
  Run(1000);
  EXPECT_TRUE(asked(102)) << "a click beside the question answers nothing";
  EXPECT_EQ(game->Frames(), frames) << "the game waits behind the question";
  Key(SDLK_ESCAPE, 27);
  Run(1500);
  EXPECT_EQ(script->GetFlow().pauseState, 0) << "Esc is No";
  EXPECT_EQ(GameCast()->GetDialog(), nullptr);
  EXPECT_FALSE(stage->GetClock()->Stopped());
  EXPECT_EQ(TestGame::live, game) << "the same game, not left";
  EXPECT_GT(game->Frames(), frames);

  flowkit::Calls().clear();
  menu->AskToRestart();
  Run(500);
  ASSERT_TRUE(asked(103)) << "the restart button asks first";
  EXPECT_TRUE(flowkit::Calls().empty()) << "nothing restarted before the answer";
  menu->DialogButtonClicked(103, 1, 1);
  Run(100);
  ASSERT_FALSE(flowkit::Calls().empty());
  EXPECT_EQ(flowkit::CallNames().front(), "Restart") << "Yes starts the puzzle over";
  EXPECT_EQ(script->GetFlow().pauseState, 0);

  game->BeginAttempt();
  // Asked late in a slow frame, after the frame's time was taken: the board
  // still keeps its full light behind the question.
  ticks.Advance(40);
  menu->AskToLeave();
  Run(500);
  ASSERT_TRUE(asked(102));
  EXPECT_EQ(MasterAlpha(), 255) << "the board stays in sight however late in its frame the question came";
  menu->DialogButtonClicked(102, 1, 1);
  ASSERT_TRUE(RunUntilState(MyScript::kBackToPage)) << "Yes leaves for the game's page";
  Run(3100, kCoarseMs);
  EXPECT_EQ(TestGame::live, nullptr);
  EXPECT_EQ(TestGame::built, built);
}

// Popups that lack the question (the fixture's): Esc over a puzzle in play
// leaves as it always did, and the log names what is missing.
TEST_F(PauseTest, WithoutItsQuestionEscLeavesAPuzzleInPlay) {
  TestGame* game = Play();
  ASSERT_NE(game, nullptr);
  game->BeginAttempt();
  const size_t mark = sktest::LogText().size();
  Key(SDLK_ESCAPE, 27);
  EXPECT_TRUE(RunUntilState(MyScript::kBackToPage));
  EXPECT_NE(sktest::LogText().find("Missing Popup CFG section leavepuzzle", mark), std::string::npos);
}

// The game's own popup and menu dialog files, as shipped: every one the
// game shows finds each key its layout needs (a missing one is logged).
TEST_F(PauseTest, TheShippedPopupsAndMenuDialogsMissNoKey) {
  for (const char16_t* name : {u"CFG_POPUP", u"CFG_RADIO"}) {
    Resources::PurgeCfg(name);
    const std::string file = name == std::u16string(u"CFG_POPUP") ? "popup" : "radio";
    Resources::RegisterCfgName(name, Text::Widen(sktest::Content("cfg/" + file + ".cfg")));
  }
  ASSERT_NE(Play(), nullptr);
  const size_t mark = sktest::LogText().size();
  // The "paused" popup of a lost focus, the pause menu, the plates' menu
  // dialog, and the menu-dialog form of the pause menu.
  app.focus = false;
  app.OnInputBlur();
  Frame();
  ASSERT_NE(menu->GetPopup(), nullptr);
  app.focus = true;
  app.OnInputFocus();
  Frame();
  ASSERT_TRUE(menu->ShowPopup(u"pausemenu", 100, false));
  menu->CloseDialogs();
  for (const char16_t* question : {u"leavepuzzle", u"restartpuzzle"}) {
    ASSERT_TRUE(menu->ShowPopup(question, 102, false));
    menu->CloseDialogs();
  }
  menu->ShowMenuDialog(u"kznomoves", 999, -1, -1);
  ASSERT_NE(menu->GetMenuDialog(), nullptr);
  menu->CloseDialogs();
  menu->Resume();
  ConfigFile* menus = Resources::GetCfg(u"CFG_MENUDIALOG");
  auto* pauseMenu = new MenuDialog(menus, GameCast(), 998, nullptr);
  pauseMenu->Init(menus, u"pausemenu");
  CastMemberDialog::SafeDelete(pauseMenu, GameCast());
  const std::string log = sktest::LogText().substr(mark);
  EXPECT_EQ(log.find("Missing Value"), std::string::npos) << log;
}

TEST_F(PauseTest, TheOptionsChooseThePointer) {
  BuildMenu();
  const auto picture = [] { return new Image(u"images/interface/MainMenu/play.png", nullptr); };
  auto* pointer = new CastMemberCursor(menu->GetMenuCast(), picture(), Pt(0, 0), picture(), Pt(0, 0), picture(),
                                       Pt(0, 0), 0, 0, 0, 0, 0, 0);
  menu->GetMenuCast()->SetCursor(pointer);
  for (bool option : {true, false}) {
    app.options->_gameOptions[GameOption::kArrowPointer] = option;
    menu->OptionsChanged();
    EXPECT_EQ(pointer->GetCursor(), option ? 1 : 2) << option;
  }
  menu->GetMenuCast()->SetCursor(nullptr);
  delete pointer;
}

}  // namespace
