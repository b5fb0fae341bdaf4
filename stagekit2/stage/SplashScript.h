#pragma once
// The application's top script: the splash pages of "CFG_SPLASH", then the
// wait for the main menu's fonts, sounds, music and pictures (loaded on the
// loader thread behind a loading animation), then the hand-over to the
// subclass (the main menu). It owns the menu's Cast, made the main stage's
// Cast at construction, and the quit sequence: states 90 to 92 fade the stage
// out and end the program with 0.
//
// Further scripts can be attached; they are stepped, and hear keys and
// pauses, before this one.
#include <span>
#include <string>
#include <vector>

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/QueuedResources.h"
#include "stagekit2/stage/Script.h"

class AppGame;
class AppScreen;
class AppSound;
class AppStages;
class CastMember;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class Image;
class Music;
class Tracker;

class SplashScript : public Script, public CueListener {
 public:
  // The states of the base; a subclass numbers its own from 20 on.
  enum State {
    kStart = 0,
    kNextPage = 1,
    kShowPage = 2,
    kPageShown = 3,
    kLeavePage = 4,
    kPageLeft = 5,
    kWaitForMenu = 6,
    kHandOver = 20,
    kQuit = 90,
    kQuitFade = 91,
    kQuitNow = 92,
    kIdle = 100,
  };
  static constexpr unsigned int kQuitFadeMs = 500;
  // How often state 6 asks whether the menu groups have loaded.
  static constexpr int kLoadPollMs = 100;

  // A group of resources the main menu needs before it can show: a section
  // of a registered configuration file.
  struct MenuGroup {
    ResourceType type;
    const char16_t* config;
    const char16_t* section;
  };
  // Queued at the start and awaited in this order.
  static std::span<const MenuGroup> MenuGroups();
  // Once the configuration files are read: what the menu's first screens
  // cannot do without and the working folder lacks, empty when nothing. The
  // menu's groups of fonts and pictures each need one of their files there (a
  // picture's scrambled copy beside it will do): a group of which none is
  // there shows the folder is not the game's content. A group the
  // configuration does not name is not checked.
  static std::u16string FirstScreensLack();

  // Made for the running application (none in some tests).
  explicit SplashScript(GameTime* time);
  // Starts decoding the first page's picture (unless options bypass the
  // pages), for a start-up that can ask for it before the window opens.
  static void PrefetchFirstPage(const ConfigFileGame* options);
  ~SplashScript() override;

  void DoState(int state) override;
  void DoScript(unsigned int time) override;
  bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) override;
  bool KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) override;
  void AdjustPauseTime(unsigned int ms) override;

  virtual void SetFullScreen(bool full);
  virtual void OptionsChanged() {}
  // The main stage's current Cast.
  virtual Cast* GetCast();
  // The main stage's Cast when the script was made.
  virtual Cast* GetGameCast() { return _gameCast; }
  virtual Cast* GetMenuCast() { return &_menuCast; }
  virtual void ShowLoadingImage();
  virtual void EndLoadingImage();
  // Null unless the game option "betatracker" is set; made on first use.
  virtual Tracker* GetTracker();
  virtual bool UsingMainMenu() { return false; }
  virtual void InitGame() {}
  virtual void DestroyGame() {}
  virtual void ShowURL(std::u16string url);
  virtual void AttachSubScript(Script* script);
  // Removes the script's first occurrence and deletes it.
  virtual void DestroySubScript(Script* script);
  virtual void DestroySubScripts();
  virtual void DetachSubScript(Script* script);
  virtual void DetachSubScripts();

  void Cue(CastMember* member, int type, std::u16string name) override {}
  // The stage fades end the page and quit states.
  void Cue(CastMember* member, int type, int value) override;

  int GetPageNumber() const { return _pageNumber; }
  void SetSkipPages(bool skip) { _skipPages = skip; }

 protected:
  // A fade the stage refused (a screen transition holds it) must not stop
  // the script: it goes on to the state the fade's cue would have started.
  void FadeStageOrGoOn(bool in, unsigned int ms, int stateAfter, bool force = false);
  void ReadPage();
  void ShowPage();

  // The running application's parts, as they were at the script's making;
  // each null without one.
  AppScreen* _screen;
  AppStages* _stages;
  AppGame* _game;
  AppSound* _sound;
  Cast _menuCast;
  Image* _pagePicture = nullptr;
  Tracker* _tracker = nullptr;
  bool _skipPages = false;
  std::u16string _pageImage;
  int _pageDisplayTime = 2000;
  int _pageFadeTime = 700;
  std::u16string _pageMusicName;
  Music* _pageMusic = nullptr;
  CastMember* _menuLoading = nullptr;
  CastMember* _gameLoading = nullptr;
  bool _loadingShown = false;
  ConfigFilePlayers* _players = nullptr;
  ConfigFileGame* _gameOptions = nullptr;
  ConfigFile* _loadingConfig = nullptr;
  std::vector<Script*> _attached;
  int _pageNumber = 1;
  Cast* _currentCast;

 private:
  bool MenuGroupsLoaded();
  // False, which font on standard error and in the log, when not one of the
  // menu's loaded fonts opened, or one could not for want of files.
  bool MenuFontsOpen();
  void QueueMenuGroups();
  // Makes (once) and starts the loading animation of one Cast.
  void StartLoading(CastMember*& member, Cast* cast);
  bool _waitLogged = false;
  // A state run again (a poll) is logged only the first time.
  int _lastLoggedState = -1;
};
