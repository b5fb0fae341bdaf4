#pragma once
// The main menu on the shell's stage: the game's own menu layout
// (content/cfg/mainmenu-screen.cfg) over fixture pictures in plain colours
// (tests/fixtures/gamemenu/make-pictures.py), the fixture catalogue, the
// content's colours, fonts under the names the layout uses, and the screen
// flow with the settings and members a test sets or reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "stagekit2/dialogs/ConfigFileMenu.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/GloamPiece.h"
#include "tests/shell/FlowKit.h"

namespace menukit {

// The flow with the menu's settings reachable.
class MenuScript : public flowkit::FlowScript {
 public:
  using FlowScript::FlowScript;
  void SetOpeningStep(int step) { openingStep = step; }
  void SetForceGame(int game, int step) {
    forceGame = game;
    forceStep = step;
  }
  void SetFileConvert(int n) { fileconvert = n; }
  void FinishOpening() {
    openingStep = 1000;
    openingFinished = true;
    menuInteractive = true;
  }
  void StartFarewell() { farewellStarted = true; }
  void SetGameRunning(MiniGame* game) { currentGame = game; }
  void MakeVeilAndLogos() { MakeSplashFurniture(); }
  const std::u16string& PlayerName() const { return playerName; }
  // The library's part of the menu as state 20 builds it over the layout:
  // its (hidden) name text tells whether a player is chosen.
  void MakeLibraryMenu(ConfigFileMenu* layout) {
    menuLayout = layout;
    welcomeText = u"Welcome";
    CreateMenuObjects();
  }
};

// The catalogue's and the menu's fixture pictures, drawn once per process.
inline void DrawMenuPictures() {
  static bool made = false;
  if (made) return;
  ASSERT_TRUE(sktest::DrawFixturePictures("gamemenu", sktest::WorkDir())) << "the fixture pictures could not be drawn";
  made = true;
}

class MenuStage : public flowkit::FlowStage {
 protected:
  static void SetUpTestSuite() {
    FlowStage::SetUpTestSuite();
    DrawMenuPictures();
  }

  explicit MenuStage(const std::string& gameLines = "firstCheck=1\n") : FlowStage(gameLines) {
    for (const char16_t* font : {u"FONT_MENU_NAME", u"FONT_TEXT", u"FONT_SMALL"})
      Resources::RegisterFontName(font, shellkit::kSansBold + u",14");
    for (const char16_t* font : {u"FONT_HEADING", u"FONT_WELCOME"})
      Resources::RegisterFontName(font, shellkit::kSansBold + u",24");
    Resources::RegisterCfgName(u"CFG_COLORS", Text::Widen(sktest::Content("cfg/colors.cfg")));
    Resources::RegisterCfgName(u"CFG_SMART_MAIN_MENU", Text::Widen(sktest::Content("cfg/mainmenu-screen.cfg")));
    Resources::RegisterCfgName(u"CFG_GAME_OBJECTS", Text::Widen(sktest::Fixture("gamemenu/cfg/gameobjects.cfg")));
    Resources::RegisterCfgName(u"CFG_POPUP", Text::Widen(sktest::Fixture("gamemenu/cfg/popup.cfg")));
    Resources::RegisterCfgName(u"CFG_RADIO", Text::Widen(sktest::Fixture("gamemenu/cfg/radio.cfg")));
    Resources::RegisterCfgName(u"CFG_MENUDIALOG", Text::Widen(sktest::Content("cfg/menudialog.cfg")));
    // The dialogs' button: the menu's fixture button.
    Resources::PurgeImageResource(u"IMG_T_BUTTON");
    Resources::CreateNewImageResource(u"IMG_T_BUTTON", u"images/interface/MainMenu/play.png,4,1,perpixel");
    // The flow again, now that its catalogue and layouts are there.
    auto fresh = std::make_unique<MenuScript>(stage->GetClock(), flowkit::TestTable());
    menu = fresh.get();
    script = std::move(fresh);
    stage->SetScript(script.get());
    script->ChangeState(MyScript::kPlaying, 1);
  }

  ~MenuStage() override {
    script.reset();
    // The dialogs wear the fixture button: it goes with the stage that holds them.
    sheetsOfTheStage.push_back(u"IMG_T_BUTTON");
    for (const char16_t* font :
         {u"FONT_MENU_NAME", u"FONT_TEXT", u"FONT_SMALL", u"FONT_HEADING", u"FONT_WELCOME"})
      Resources::PurgeFont(font);
  }

  // The menu's screen as state 20 makes it, the splash over and the sounds in.
  void BuildMenu() {
    Ready();
    stage->SetCast(menu->GetMenuCast());
    Frame();
    menu->BuildMenuScreen();
    Frame();
  }
  // The opening from its first step to its end, the pictures preloaded first.
  void RunOpening() {
    while (!menu->ArePicturesPreloaded()) Frame(1);
    script->ChangeState(MainMenuScript::kWaiting, 1);
    for (int i = 0; i < 2000 && !menu->IsOpeningFinished(); ++i) Frame(kCoarseMs);
    ASSERT_TRUE(menu->IsOpeningFinished());
    Run(1000, kCoarseMs);
  }

  // Frames of the long animations: coarse steps keep the runs short.
  static constexpr unsigned int kCoarseMs = 100;

  GloamPiece* Entry(int n) { return menu->GetEntry(n); }
  const MenuScreenMembers& Members() { return menu->GetMenuMembers(); }
  // An entry shows when it is visible at full strength.
  bool Shows(int n) { return Entry(n)->IsVisible() && Entry(n)->GetAlpha() == 255; }

  MenuScript* menu = nullptr;
};

}  // namespace menukit
