#pragma once
// What the player, name-entry and options dialog tests share: the control
// stage with the extra pictures the fixtures under tests/fixtures/dialogs/
// players name (slider tracks and knob), those fixtures registered under
// the names the dialogs look up, a players file of the test's own, and a
// main menu that is never built but has the player texts when a test wants
// them and records what the dialogs ask of it.
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/dialogs/ConfigFileMenu.h"
#include "stagekit2/dialogs/EnterNameDialog.h"
#include "stagekit2/dialogs/MainMenuScript.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Resources.h"
#include "tests/dialogs/ControlKit.h"
#include "tests/support/TestSupport.h"

namespace playerkit {

using dialogkit::ControlStage;

// The menu the dialogs call back; start buttons and deletions are only noted.
class TestMenu : public MainMenuScript {
 public:
  TestMenu(GameTime* time, ConfigFilePlayers* players) : MainMenuScript(time) { _players = players; }
  void ButtonClicked(int id, int button) override {
    clicked.push_back(id);
    if (id > kMaxStartButtons) MainMenuScript::ButtonClicked(id, button);
  }
  void DeletedPlayer(std::u16string name) override { deleted.push_back(Text::Narrow(name)); }
  void SetFullScreen(bool full) override {
    screenModes.push_back(full);
    MainMenuScript::SetFullScreen(full);
  }
  void OptionsChanged() override { ++optionsChanged; }

  void UseLocation(bool on) { useLocation = on; }
  void ShowRating(bool on) { showRating = on; }
  // The player's name and rating on the menu, as a built menu has them.
  void MakePlayerTexts(Font* font, const std::u16string& shown) {
    welcomeText = u"Welcome";
    playerNameText = new CastMemberTextImage(GetMenuCast(), shown, font, Color(255, 255, 255, 255), 0, 0, 5, 0, 0);
    ratingText = new CastMemberTextImage(GetMenuCast(), u"Rating 1620", font, Color(255, 255, 255, 255), 0, 20, 5, 0, 0);
  }
  void UseLayout(ConfigFileMenu* layout) { menuLayout = layout; }

  std::vector<int> clicked;
  std::vector<std::string> deleted;
  std::vector<bool> screenModes;
  int optionsChanged = 0;
};

struct PlayerDialogStage : ControlStage {
  PlayerDialogStage() {
    Register(u"IMG_T_TRACK", 1, 1, 100, 10, true);
    Register(u"IMG_T_VTRACK", 1, 1, 10, 60, true);
    Register(u"IMG_T_KNOB", 1, 1, 10, 10, true);
    // Copies: tests change keys in memory, and a changed file is written back when it goes.
    for (const char* name : {"playas", "entername", "options", "highdetail"})
      fixtures.push_back(Definition(sktest::ReadText(sktest::Fixture("dialogs/players/" + std::string(name) + ".cfg")))
                             .release());
    Resources::RegisterCfg(fixtures[0], u"CFG_PLAYAS");
    Resources::RegisterCfg(fixtures[1], u"CFG_ENTERNAME");
    Resources::RegisterCfg(fixtures[2], u"CFG_OPTIONS");
    Resources::RegisterCfg(fixtures[3], u"CFG_HIGHDETAIL");
  }
  ~PlayerDialogStage() override {
    menu.reset();
    stage.reset();
    for (const char16_t* name : {u"CFG_PLAYAS", u"CFG_ENTERNAME", u"CFG_OPTIONS", u"CFG_HIGHDETAIL"})
      Resources::PurgeCfg(name);
    for (const char16_t* name : {u"IMG_T_TRACK", u"IMG_T_VTRACK", u"IMG_T_KNOB"}) Resources::PurgeImageResource(name);
  }

  ConfigFile* PlayAsConfig() { return fixtures[0]; }
  ConfigFile* EnterNameConfig() { return fixtures[1]; }
  ConfigFile* OptionsConfig() { return fixtures[2]; }
  ConfigFile* HighDetailConfig() { return fixtures[3]; }

  // A players file of the test's own (each under a name never used before).
  ConfigFilePlayers& Players(const std::string& text) {
    static int serial = 0;
    const std::string path = sktest::WorkDir() + "/dialog-players-" + std::to_string(++serial) + ".cfg";
    sktest::WriteText(path, text);
    players = std::make_unique<ConfigFilePlayers>(Text::Widen(path));
    playersPath = path;
    return *players;
  }

  // The menu on this stage, its cast the stage's from the next frame on.
  TestMenu& Menu() {
    if (!players) Players("[info]\nn=2\n");
    menu = std::make_unique<TestMenu>(stage->GetClock(), players.get());
    Frame();
    return *menu;
  }
  Cast* MenuCast() { return menu->GetMenuCast(); }

  // A name entry dialog shown on its own, as the player dialog shows it.
  EnterNameDialog* ShownEntry(std::vector<std::u16string> taken, bool location = false,
                              DialogListener* listener = nullptr) {
    ConfigFile* config = EnterNameConfig();
    auto* entry = location ? new EnterNameDialog(config, cast, 2, u"", taken, u"", listener)
                           : new EnterNameDialog(config, cast, 2, u"", taken, listener);
    entry->Init(config, u"dialog");
    entry->Show(0, 0, -1, -1, false, 200);
    PastPressLock();
    return entry;
  }

  // Types a text into the dialog that has the keys, one key at a time.
  void Type(const std::string& text) {
    for (char c : text) Key(static_cast<SDLKey>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), KMOD_NONE,
                            static_cast<char16_t>(c));
  }

  std::vector<ConfigFile*> fixtures;
  std::unique_ptr<ConfigFilePlayers> players;
  std::string playersPath;
  std::unique_ptr<TestMenu> menu;
};

}  // namespace playerkit
