#pragma once
// What the main-menu tests share: an application with a players file of the
// test's own, a small stage on a clock the test steps, DejaVu registered as
// the menu's font, button pictures registered by name (each frame in its own
// colour), the menu's layout written where the menu reads it, and a menu
// screen that records its states and the game it starts.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/dialogs/MainMenuScript.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Resources.h"
#include "tests/members/ImageKit.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace mainmenukit {

inline const std::u16string kSans = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The players file of a test: two players, Ann the current one.
inline const char kTwoPlayers[] =
    "[info]\nn=3\ncurplayer=Ann\ncurplayerid=11\n[players]\nAnn=1\nBo=2\n[playerid]\nAnn=11\nBo=12\n";

// A layout on the test's 160 x 120 stage with every section the menu reads;
// extra is appended (a later key of the same name wins).
inline std::string Layout(const std::string& extra = "") {
  return "[location]\nuselocation=0\n"
         "[background]\nimg=IMG_BACK\nmusic=\nfadetime=200\nslidersound=AU_SLIDER\nnumstartbuttons=2\n"
         "[welcome]\npos=0,0\nwidth=160\njustify=2\nfont=FONT_MENU\npri=5\n"
         "[alttext1]\ntext=Free one\nfont=FONT_MENU\npos=0,100\n"
         "[alttext2]\ntext=\nfont=FONT_MENU\n"
         "[startbutton1]\nimg=IMG_START\npos=10,30\npri=10\n"
         "[startbutton2]\nimg=IMG_START\npos=90,30\npri=10\n"
         "[playerbutton]\nimg=IMG_SMALL\npos=10,70\npri=10\nalpha=255\n"
         "[optionsbutton]\nimg=IMG_SMALL\npos=50,70\npri=10\nalpha=255\n"
         "[rulesbutton]\nimg=IMG_SMALL\npos=90,70\npri=10\nalpha=255\n"
         "[quitbutton]\nimg=IMG_SMALL\npos=130,70\npri=10\nalpha=200\n"
         "[animations]\nnum=0\n"
         "[rating]\npos=0,20\npri=6\n" +
         extra;
}

// The application object with a players file of its own: each test process
// may run many tests, and a file once written lives on in the data folder,
// so every players file gets a new absolute name.
class MenuApp : public TestApp {
 public:
  explicit MenuApp(const std::string& players) {
    static int serial = 0;
    path = sktest::WorkDir() + "/players-" + std::to_string(++serial) + ".cfg";
    sktest::WriteText(path, players);
    playersFile = std::make_unique<ConfigFilePlayers>(Text::Widen(path));
    _players = playersFile.get();
  }
  ~MenuApp() override { _players = nullptr; }
  void SetPlayers(ConfigFilePlayers* players) { _players = players; }
  std::unique_ptr<ConfigFilePlayers> playersFile;
  std::string path;
};

// The menu screen, recording what a game would see.
class RecordingMenu : public MainMenuScript {
 public:
  using MainMenuScript::MainMenuScript;
  void DoState(int state) override {
    states.push_back(state);
    MainMenuScript::DoState(state);
  }
  void InitGame() override { startedVariants.push_back(gameVariant); }
  void DestroyGame() override { ++gamesDestroyed; }
  bool HandleOptionalStartButtonBehavior() override { return takeStartClicks; }
  int DetermineModeToEnterOnSaveGame(std::u16string mode) override {
    modesAsked.push_back(mode);
    return savedGameVariant;
  }
  void ButtonClickSound() override {
    ++clickSounds;
    MainMenuScript::ButtonClickSound();
  }
  void DialogButtonClickSound() override {
    ++dialogClickSounds;
    MainMenuScript::DialogButtonClickSound();
  }
  void PlayerNameChanged(std::u16string name) override {
    namesChanged.push_back(name);
    MainMenuScript::PlayerNameChanged(name);
  }
  // A game switches these before the menu is built.
  void ShowRating(bool show, bool visible) {
    showRating = show;
    ratingVisible = visible;
  }
  void UseLocation(bool use) { useLocation = use; }
  void SetWelcomeText(const std::u16string& text) { welcomeText = text; }
  void SetLayout(ConfigFileMenu* layout) { menuLayout = layout; }
  Cast* ActiveCast() const { return _currentCast; }
  CastMember* MenuLoading() const { return _menuLoading; }

  std::vector<int> states;
  std::vector<int> startedVariants;
  std::vector<std::u16string> modesAsked;
  std::vector<std::u16string> namesChanged;
  int gamesDestroyed = 0;
  int clickSounds = 0;
  int dialogClickSounds = 0;
  bool takeStartClicks = false;
  int savedGameVariant = 1;
};

// The menu on a stepped stage. The layout, images and groups are in place
// before the menu is made; the menu's pictures load once LoadMenuImages runs.
class MenuRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

  explicit MenuRun(const std::string& players = kTwoPlayers) : app(players) {
    ticks.Set(1000);
    // The layout's path is fixed: no scrambled copy may keep an earlier test's.
    ConfigFile::TurnEncryption(false);
    // The application's game options may have switched the log off.
    Debug::_AllowDebugDotText = true;
    EXPECT_EQ(TTF_Init(), 0);
    Canvas::SetDefaultPixelFormat(stage->GetSurface()->format);
    Resources::RegisterFont(new Font(kSans, 12), u"FONT_MENU");
    Register(u"IMG_BACK", TestApp::kW, TestApp::kH, 1);
    Register(u"IMG_START", 60, 30, 4);
    Register(u"IMG_SMALL", 20, 20, 4);
    ::mkdir("cfg", 0755);
    ::mkdir("cfg/mainmenu", 0755);
    sktest::WriteText("cfg/groups.cfg", "[mainmenuimages]\n[gameimages]\n[GameSounds]\n");
    Resources::RegisterCfgName(u"CFG_IMAGES", u"cfg/groups.cfg");
    Resources::RegisterCfgName(u"CFG_AUDIO", u"cfg/groups.cfg");
    // No "From": the menu then writes the word itself.
    sktest::WriteText("cfg/strings.cfg", "[text]\nWelcome=Welcome\nPlayerRating=Rating\n");
    Resources::RegisterCfgName(u"CFG_STRINGS", u"cfg/strings.cfg");
    WriteLayout(Layout());
  }

  ~MenuRun() override {
    menu.reset();
    loader.reset();
    Resources::ClearAllQueuedResources();
    Resources::ClearResourceLoadedRecords();
    // The layout's pictures view the registered sheets: they go first.
    Resources::DestroyCfgs();
    for (const std::u16string& name : sheets) Resources::PurgeImageResource(name);
    Resources::PurgeFont(u"FONT_MENU");
    Canvas::SetDefaultPixelFormat(nullptr);
    TTF_Quit();
    app.SetScript(nullptr);
    ConfigFile::TurnEncryption(encryption);
  }

  static void WriteLayout(const std::string& text) { sktest::WriteText("cfg/mainmenu/mainmenu.cfg", text); }

  void Register(const std::u16string& name, int w, int h, int frames, int rows = 1) {
    Resources::RegisterImageResource(imagekit::MakeSheet(frames, rows, w, h), name);
    sheets.push_back(name);
  }

  // The menu made and sent to its build state.
  RecordingMenu& MakeMenu() {
    entered.clear();
    menu = std::make_unique<RecordingMenu>(stage->GetClock());
    stage->SetScript(menu.get());
    menu->ChangeState(MainMenuScript::kBuild);
    return *menu;
  }

  // The menu's pictures finish loading (the group is queued as the splash
  // pages queue it, and a loader serves it).
  void LoadMenuImages() {
    Resources::Queue(RESOURCE_IMAGES, u"CFG_IMAGES", u"mainmenuimages", nullptr, 0);
    loader = std::make_unique<Resources>(&app);
    ASSERT_TRUE(WaitUntil([] { return Resources::ResourcesLoadedInQueue(u"CFG_IMAGES", u"mainmenuimages"); }));
  }

  void Frame(uint32_t ms = 10) {
    ticks.Advance(ms);
    stage->DoIt();
    stage->Render();
  }

  // Frames of 10 ms until the menu enters the state (from now on), at most a
  // minute; entered notes the clock at every state entered meanwhile.
  bool RunUntil(int state) {
    const size_t from = menu->states.size();
    for (int i = 0; i < 6000; ++i) {
      while (entered.size() < menu->states.size()) entered.push_back(Now());
      if (menu->states.size() > from && menu->states.back() == state) return true;
      Frame(10);
    }
    return false;
  }
  // The clock when the menu last entered the state; 0 when it never did
  // while RunUntil watched.
  unsigned int EnteredAt(int state) const {
    for (size_t i = entered.size(); i-- > 0;)
      if (menu->states[i] == state) return entered[i];
    return 0;
  }

  // The menu built and waiting for clicks.
  RecordingMenu& ReadyMenu() {
    MakeMenu();
    LoadMenuImages();
    EXPECT_TRUE(RunUntil(MainMenuScript::kWaiting));
    return *menu;
  }

  // The states entered from index from on.
  std::vector<int> StatesFrom(size_t from) const {
    return std::vector<int>(menu->states.begin() + static_cast<long>(from), menu->states.end());
  }

  unsigned int Now() { return stage->GetClock()->Time(); }

  bool encryption = ConfigFile::GetEncryption();
  SteppedTicks ticks;
  MenuApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  std::unique_ptr<RecordingMenu> menu;
  std::unique_ptr<Resources> loader;
  std::vector<std::u16string> sheets;
  std::vector<unsigned int> entered;
};

}  // namespace mainmenukit
