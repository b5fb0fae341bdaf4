#pragma once
// The library's application object. A program derives its own class from it,
// builds exactly one with the start-up constructor before Application::Execute,
// deletes it after the loop and then calls ExitChecks.
//
// Start-up (the constructor): SDL, the resource registries and loader
// thread, "cfg/configs.cfg" with its FirstCfgs and Cfgs, the game options and
// players files, audio, fonts, the registry and the random generator. OnInit
// then reads the command line, writes the log banner, starts the pad readers,
// hooks the window's events and makes the video mode and the main stage.
//
// Split by concern: Framework.cpp (start-up, video mode, shut-down, exit
// checks, start-up checks), FrameworkInput.cpp (frame, input, window, owner
// chains), FrameworkServices.cpp (random numbers, frame rate, players and
// titles, saved games, the processor check, small services).
//
// The lower layers reach it through the small interfaces it implements
// (AppServices: the screen, input, stages, game and sound), asked of the one
// registration core's Application keeps, which also runs its loop.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/EventHandler.h"
#include "stagekit2/core/FrameRate.h"
#include "stagekit2/core/PlayerIdentity.h"
#include "stagekit2/core/PlayerTitles.h"
#include "stagekit2/core/RandomNumbers.h"
#include "stagekit2/stage/AppServices.h"

class AnimationManager;
class Cast;
class CastMember;
class CastMemberImage;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class Registry;
class Resources;
class Script;
class WebUpdater;
struct SDL_PixelFormat;
struct SDL_Surface;

// The detected system version; 0 (undefined) here. From Vista on, a start
// asks the parental controls.
enum OS_VERSION { OS_VERSION_UNDEFINED = 0, OS_VERSION_VISTA = 11 };

class Framework : public AppServices {
 public:
  enum StartUp { kStartUp };

  // The program's application object: the whole start-up sequence.
  Framework();
  // The same start-up, for programs that name it.
  explicit Framework(StartUp);
  ~Framework() override;

  // The one application object, or null before it is built.
  static Framework* GetApp();
  // After the framework is deleted: global registries, the exit report and
  // log, the message for a negative quit code, the media-centre shell.
  static void ExitChecks();
  // The message shown at exit for a quit code; empty for 0 and above.
  static std::u16string ExitMessageText(int quitCode);

  // ---- start-up checks, before any framework object exists ----
  // False means the program must end at once (another copy runs, the system
  // is too old, parental controls refuse). The program calls (-1, "", true).
  static bool OkToRun(int minimumVersion, const std::u16string& gamePath, bool singleInstance);
  // Why OkToRun refused when it was no other copy: the single-instance lock
  // could not be made (already said on standard error and in the log); the
  // program then ends with a status other than 0. Empty otherwise.
  static const std::u16string& GetStartUpFault() { return _startUpFault; }
  // What ended a start before the game ran, each said on standard error: the
  // program gives each its own exit status.
  enum class StartUpEnd { kNone, kDataFolder, kNoDisplay, kContentLacking };
  static StartUpEnd GetStartUpEnd() { return _startUpEnd; }
  // name made unique per scope: 1 desktop, 2 logon session, 3 user (host and
  // user name); any other scope leaves it unchanged.
  static std::u16string CreateExclusionName(const std::u16string& name, int scope);
  static OS_VERSION DetermineOSVersion();

  // ---- the run ----
  // False, what is missing named on standard error and in the log, when a
  // file the program cannot run without (cfg/configs.cfg, which names every
  // other) could not be read, or the content lacks the menu's fonts or
  // pictures.
  bool OnInit(int argc, char** argv) override;
  // Marks the program as exiting, then the application's exit.
  void OnExit() override;
  // One pass: secondary stages and the main stage step, then render; then
  // the image-drop polling.
  void DoIt() override;

  // ---- input and window (overrides of the event handler) ----
  void OnInputFocus() override;
  void OnInputBlur() override;
  void OnMouseFocus() override;
  void OnMouseBlur() override;
  void ResetScreenMode() override;
  void OnMinimize() override;
  void OnRestore() override;
  void OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode) override;
  void OnKeyUp(SDLKey key, SDLMod mod, char16_t unicode) override;
  void OnMouseMove(uint16_t x, uint16_t y, int16_t xrel, int16_t yrel, bool left, bool right, bool middle,
                   bool fromPad) override;
  void OnLButtonDown(uint16_t x, uint16_t y) override;
  void OnLButtonUp(uint16_t x, uint16_t y) override;
  void OnRButtonDown(uint16_t x, uint16_t y) override;
  void OnRButtonUp(uint16_t x, uint16_t y) override;
  void OnMButtonDown(uint16_t x, uint16_t y) override;
  void OnMButtonUp(uint16_t x, uint16_t y) override;
  void OnWheelButtonDown(uint16_t x, uint16_t y) override;
  void OnWheelButtonUp(uint16_t x, uint16_t y) override;
  void OnJoystickMove(uint8_t pad, uint8_t kind, uint8_t code, int16_t x, int16_t y) override;
  void OnJoystickButtonDown(uint8_t pad, uint8_t code) override;
  void OnJoystickButtonUp(uint8_t pad, uint8_t code) override;
  void OnJoystickTrigger(uint8_t pad, uint8_t code, int16_t x, int16_t y) override;
  void OnExpose() override;

  // The window's close box: with a script, the script is sent to its quit
  // state 90 and the event dropped (false); without one the program quits
  // with 0. Focus loss of a full-screen window resets the screen mode.
  // Answers whether the event goes on to the queue.
  virtual bool OnWindowEvent(const SDL_Event& event);

  // ---- the framework's own ----
  ConfigFile* GetThemeConfig() override;
  virtual bool InitAudioSystem();
  virtual bool InitFontsSystem();
  virtual std::u16string GetGameName() { return u"None"; }
  virtual AnimationManager* CreateAnimationManager(bool fullScreen);
  // Gets the index of the argument that follows "-op"; nothing here.
  virtual void ParseOPParams(int index) {}
  // Pad pointer values (thousandths) into screen coordinates.
  int JoystickXToMouseX(int value) override;
  int JoystickYToMouseY(int value) override;
  // caption and icon path as 16-bit text (the icon may be null).
  virtual void SetTitle(const char16_t* caption, const char16_t* iconPath);
  virtual void AudioFocus(bool on);
  SDL_PixelFormat* GetSWPixelFormat() override;
  // The drawn pointer from the sections "arrowcursor", "handcursor" and
  // "waitcursor" (and "background") of cfg, on cast; replaces an earlier one.
  void CreateCursors(ConfigFile* cfg, Cast* cast) override;
  void ShowCursor() override;
  virtual void HideCursor();
  virtual bool CursorVisible() { return _cursorVisible; }
  // The previous setting when it changed; on itself when it did not.
  virtual bool ToggleDropShadows(bool on);
  virtual void PauseGame(bool withAudio, bool byButton);
  virtual void UnPauseGame(bool withAudio);
  int SetVolumeSounds(int volume) override;
  int SetVolumeMusic(int volume) override;
  void SetHighDetail(bool on) override { _highDetail = on; }
  bool GetHighDetail() override { return _highDetail; }

  PlayerIdentity& CurrentPlayer() override { return _player; }
  std::u16string GetPlayerFileName() const { return _player.ProgressFile(); }
  std::u16string GetPlayerName() const { return _player.ShownName(); }
  std::u16string GetPlayerNameOnly() const { return _player.Name(); }
  virtual std::u16string GetPlayerLocation() { return _playerLocation; }
  void SetPlayerLocation(std::u16string location) override { _playerLocation = std::move(location); }
  virtual int GetPlayerRating() { return _playerRating; }
  void SetPlayerRating(int rating) override { _playerRating = rating; }
  virtual int GetTitleIndexWithRating(int rating, int offset) { return _titles.IndexWithRating(rating, offset); }
  virtual std::u16string GetPlayerTitle(int rating, int offset) { return _titles.Title(rating, offset); }
  virtual void SetPlayerTitle(int rating, std::u16string title) { _titles.SetTitle(rating, title); }
  virtual Pt GetPlayerTitleRange(int rating, int offset) { return _titles.Range(rating, offset); }
  virtual void SetPlayerTitleRange(int index, Pt range) { _titles.SetRange(index, range); }
  // The title texts and ranges, for the menu layout that fills them.
  PlayerTitles& GetPlayerTitles() override { return _titles; }

  bool HasInputFocus() override { return _hasInputFocus; }
  void ShowFPS(bool show) override { _frameRate.SetShown(show); }
  bool ShowFPS() override { return _frameRate.Shown(); }
  void SetFPS(int fps) override { _frameRate.Add(fps); }
  virtual int GetFPS() { return _frameRate.Last(); }
  int GetMovingAverageFPS() override { return _frameRate.MovingAverage(); }
  virtual void ForceMousePosition(int x, int y);
  void IconifyWindow() override;
  // Not owned.
  void SetScript(Script* script) override { _script = script; }
  Script* GetScript() override { return _script; }

  // Game options "allowdoublebuffered", "appwidth", "appheight",
  // "appbytesperpixel", "audiobuffersize", "cputhreshold".
  bool AllowDoubleBufferMode() override;
  int GetAppWidth() override;
  int GetAppHeight() override;
  int GetAppBytesPerPixel() override;
  virtual int GetAudioBufferSize();
  virtual int GetCPUThreshold();

  // Replaces the running update or tracking request (the old one is waited for).
  void CreateNewWebUpdater(int kind, std::u16string first, std::u16string second) override;
  WebUpdater* GetWebUpdater() const { return _webUpdater; }
  int GetSessionId() override { return _sessionId; }

  void RegisterSecondaryAnimationManager(AnimationManager* stage, bool add) override;
  virtual void SecondaryAnimsMouseDown(uint16_t x, uint16_t y, int button);
  virtual void SecondaryAnimsMouseUp(uint16_t x, uint16_t y, int button);
  virtual void SecondaryAnimsMouseWheel(uint16_t x, uint16_t y, int button);
  virtual void SecondaryAnimsRepaintAll();
  virtual void SecondaryAnimsGameTime(bool run);
  virtual void SetPauseOnTitleBarClick(bool on) { _pauseOnTitleBarClick = on; }
  virtual bool GetPauseOnTitleBarClick() { return _pauseOnTitleBarClick; }
  // The stage has a host member on the main stage's current cast, and the
  // host is active.
  virtual bool AnimAllowedToRun(AnimationManager* stage);
  // True while the Flash player control library is bound.
  virtual bool IsFlashAvailable();
  virtual int GetNumAudioChannels() { return 16; }
  // True when today lies in that month of that year.
  virtual bool CheckDate(int year, int month);

  // Writes folder/fileName.extension in the saved-games folder with its rich
  // header; 1 when written, 0 when not.
  virtual int WriteRichSavedGame(std::u16string fileName, std::u16string extension, std::u16string subFolder,
                                 int thumbnailOffset, std::u16string gameId, std::u16string thumbnailPath);
  // "<profile>/Saved Games/Brindlewick/<subFolder>", made on disk; into the
  // buffer of size units (zero-terminated). 1 on success, else 0.
  virtual int GetSavedGamesPath(char16_t* buffer, int size, std::u16string subFolder);
  // The game's own data after the header; nothing here. False: the write failed.
  virtual bool WriteRichSavedGameAppData(FILE* file) { return true; }
  SDL_Surface* LoadURIAsSDLSurface(const std::u16string& uri) override { return nullptr; }
  // True when the key names a resource by address ("://").
  bool IsValidForLoadURI(const std::u16string& uri) override;
  virtual bool MultiplayerGame() { return false; }
  virtual void SetTitleBarOnly(const char16_t* text);
  // The folder "game.cfg" and "players.cfg" are read from, as a prefix.
  virtual std::u16string GetSupportFolder() { return std::u16string(); }
  // With the game option "checkcpu": measures the processor and sets the
  // detail level (and double buffering) from it.
  void DoCPUCheck() override;
  virtual bool WasLaunchedFromSaveGame();
  std::u16string& SaveGameToLaunch() override { return _saveGameToLaunch; }
  bool IsEmbeddedInQuarl3Host() override { return false; }
  bool Quarl3HostOverridesCursor() override { return false; }
  virtual void SendQuarl3HostEvent(int kind, void* a, void* b) {}

  // The caption with the game's icon, unless a game locked the title.
  void SetMyTitle(std::u16string text) override;
  void LockTitle(bool locked) { _titleLocked = locked ? 1 : 0; }
  // Opens the address in the desktop's browser.
  virtual void BrowseNow(std::u16string url);
  static void ErrorMessage(const std::u16string& text);

  // Set while a cut scene plays: the game's pauses wait for its end.
  bool IsCutScenePlaying() const { return _cutScenes > 0; }
  void CutSceneStarted() override { ++_cutScenes; }
  void CutSceneEnded() override {
    if (_cutScenes > 0) --_cutScenes;
  }

  int GetAccessLevel() const override { return _accessLevel; }
  void SetAccessLevel(int level) override { _accessLevel = level; }

  // ---- random numbers (the game's long-standing names for core's draws) ----
  static int RandInt(int a, int b) { return RandomNumbers::RandInt(a, b); }
  static float RandFloat(float a, float b) { return RandomNumbers::RandFloat(a, b); }
  static unsigned int RandInt32(unsigned int a, unsigned int b) { return RandomNumbers::RandInt32(a, b); }
  static void SetSeed(unsigned int seed) { RandomNumbers::SetSeed(seed); }
  static MersenneTwister& Generator() { return RandomNumbers::Generator(); }

  static OS_VERSION GetOSVersion();
  // A host that runs its own loop reads and sets the quit flag and the idle time.
  static bool EMBED_GetLowLevelQuitStatus() { return Application::IsQuitting(); }
  static void EMBED_SetLowLevelQuitStatus(bool quit) { SetQuitFlag(quit); }
  static void EMBED_SetLowLevelIdleTime(unsigned int ms) { SetIdleTime(ms); }
  static bool IsExiting() { return _exiting; }
  static void AKeyWasPressed(bool pressed) { _keyPressed = pressed; }
  static bool WasAKeyPressed() { return _keyPressed; }

  // ---- what others read ----
  ConfigFileGame* GetGameOptions() const override { return _gameOptions; }
  ConfigFilePlayers* GetPlayers() const override { return _players; }
  Resources* GetResources() const { return _resources; }
  // The main stage; null until it is made.
  AnimationManager* GetAnimationManager() const override { return _animationManager; }
  CastMember* GetCursorMember() const override { return _cursor; }
  void SetMouseRestrictMember(CastMemberImage* member) { _mouseRestrict = member; }
  CastMemberImage* GetMouseRestrictMember() const { return _mouseRestrict; }

  // The command line as read (program first, at most ten arguments).
  static std::vector<std::u16string> _cmdLineArgList;
  static int _cmdLineNumArgs;
  static std::u16string _mutexName;
  static std::u16string _startUpFault;
  static StartUpEnd _startUpEnd;
  static std::u16string _applicationName;
  static std::u16string _OSVersionName;
  static OS_VERSION _OSVersionNum;
  // Half the application's size, set with the video mode.
  static int _winSizeWidth;
  static int _winSizeHeight;

 protected:
  // For tests only: an application object that registers itself and reads,
  // loads and opens nothing (no configuration files, loader thread, audio or
  // fonts); the test gives it the game options and stages it needs.
  struct StandIn {};
  explicit Framework(StandIn);

  static bool _mediaCenterLaunch;
  static bool _exiting;
  static bool _keyPressed;

  // Owned; cursor: the drawn pointer, set once the game makes it.
  CastMember* _cursor = nullptr;
  bool _cursorVisible = true;
  int _titleLocked = 0;
  int _cutScenes = 0;
  CastMemberImage* _mouseRestrict = nullptr;
  AnimationManager* _animationManager = nullptr;
  Resources* _resources = nullptr;
  ConfigFilePlayers* _players = nullptr;
  ConfigFileGame* _gameOptions = nullptr;
  WebUpdater* _webUpdater = nullptr;
  PlayerIdentity _player;
  std::u16string _saveGameToLaunch;
  std::u16string _playerLocation;
  int _playerRating = 1500;
  PlayerTitles _titles;
  bool _hasInputFocus = true;
  bool _focusWasLost = false;
  bool _highDetail = true;
  FrameRate _frameRate;
  Registry* _registry = nullptr;
  std::vector<AnimationManager*> _secondaryStages;
  bool _secondaryStagesChanged = false;
  bool _keyReleased = true;
  int _lastKey = 0;
  int _accessLevel = kPlayer;
  Script* _script = nullptr;
  // A close of the window was handed to the script.
  bool _closeRequested = false;
  int _sessionId = 0;
  bool _pauseOnTitleBarClick = false;

 private:
  // Every pointer move and click goes to these stages too.
  std::vector<AnimationManager*> RunningSecondaryStages();
  bool InCurrentCast(AnimationManager* stage);
  void MouseButton(uint16_t x, uint16_t y, int button, bool down);
  void PollImageDrop();
  // Flash start-up and shut-down, through the player control's binding.
  bool InitFlashPlayer();
  void FreeFlashPlayer();
  void DumpFlashVersion();
  void ReadCommandLine(const std::vector<std::u16string>& args);
  // The framework's own error lines are written only while "usedebugvar" is set.
  void ErrorLine(const char16_t* text);
  void LogDisplayFormat(SDL_Surface* screen);
  // Why the game may not open its window on the video driver SDL chose:
  // empty when it may.
  static std::u16string VideoDriverRefused();
  // Why the window did not open, SDL's words after the game's own.
  static std::u16string NoWindowReason();
  void WaitForWebUpdater();
  void StartUpSequence();

  bool _startedUp = false;
  bool _logErrors = false;
  // [game] saypointer=1: each motion the stages were handed is logged
  // ("pointer at X Y"), so that a script driving the real window presses
  // only once the program has the pointer where it aims.
  bool _sayPointer = false;
  // What the program cannot run without and lacks (a file that could not be
  // read, the menu's fonts or pictures not in the content): OnInit then says
  // what and fails, before a window opens that nothing would fill.
  std::u16string _cannotRunWithout;
};
