#pragma once
// What the stage, the members, the dialogs and the smart objects ask of the
// running application: the screen, the detail level and frame rate, the
// pointer, the input focus, the stages and the script, the game's options and
// player, the access level, the volumes and pictures loaded by address.
// The application object (Framework, a layer above) implements it; it lives
// here so that these layers reach the application without including it.
#include <SDL.h>

#include <string>

class AnimationManager;
class Cast;
class CastMember;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class Debug;
class PlayerTitles;
class Script;
struct SDL_PixelFormat;
struct SDL_Surface;

class AppServices {
 public:
  // Access levels, in increasing order; Super User enables the image drops.
  enum AccessLevel { kPlayer = 0, kTester = 1, kCheater = 2, kSuperUser = 99 };

  // The running application, or null when there is none.
  static AppServices* Get();
  // The running application's detail level and input focus; without one,
  // high detail and the focus held.
  static bool RunningHighDetail();
  static bool RunningHasInputFocus();

  // ---- the screen and the window ----
  virtual int GetAppWidth() = 0;
  virtual int GetAppHeight() = 0;
  virtual int GetAppBytesPerPixel() = 0;
  virtual bool AllowDoubleBufferMode() = 0;
  virtual SDL_PixelFormat* GetSWPixelFormat() = 0;
  virtual bool IsEmbeddedInQuarl3Host() = 0;
  virtual bool Quarl3HostOverridesCursor() = 0;
  virtual void IconifyWindow() = 0;
  virtual void SetMyTitle(std::u16string text) = 0;

  // ---- detail and frame rate ----
  virtual void SetHighDetail(bool on) = 0;
  virtual bool GetHighDetail() = 0;
  virtual void DoCPUCheck() = 0;
  virtual void ShowFPS(bool show) = 0;
  virtual bool ShowFPS() = 0;
  virtual void SetFPS(int fps) = 0;
  virtual int GetMovingAverageFPS() = 0;

  // ---- the pointer ----
  virtual void CreateCursors(ConfigFile* cfg, Cast* cast) = 0;
  virtual void ShowCursor() = 0;
  virtual CastMember* GetCursorMember() const = 0;
  virtual int JoystickXToMouseX(int value) = 0;
  virtual int JoystickYToMouseY(int value) = 0;

  // ---- input ----
  virtual bool HasInputFocus() = 0;
  virtual void OnInputFocus() = 0;
  virtual void OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode) = 0;
  virtual void OnKeyUp(SDLKey key, SDLMod mod, char16_t unicode) = 0;

  // ---- stages, script and cut scenes ----
  // The main stage; null until it is made.
  virtual AnimationManager* GetAnimationManager() const = 0;
  virtual void RegisterSecondaryAnimationManager(AnimationManager* stage, bool add) = 0;
  virtual void SetScript(Script* script) = 0;
  virtual Script* GetScript() = 0;
  virtual void CutSceneStarted() = 0;
  virtual void CutSceneEnded() = 0;

  // ---- the game, its players and its services ----
  virtual ConfigFileGame* GetGameOptions() const = 0;
  virtual ConfigFilePlayers* GetPlayers() const = 0;
  virtual ConfigFile* GetThemeConfig() = 0;
  virtual int GetSessionId() = 0;
  virtual void CreateNewWebUpdater(int kind, std::u16string first, std::u16string second) = 0;

  // ---- the current player ----
  virtual std::u16string GetPlayerNameOnly() = 0;
  virtual void SetPlayerLocation(std::u16string location) = 0;
  virtual void SetPlayerRating(int rating) = 0;
  virtual PlayerTitles& GetPlayerTitles() = 0;
  // The current player's save file name, display name and bare name; the
  // main menu assigns them.
  std::u16string _playerFileName;
  std::u16string _playerName;
  std::u16string _playerNameOnly;

  // ---- access level ----
  virtual int GetAccessLevel() const = 0;
  virtual void SetAccessLevel(int level) = 0;

  // ---- sound ----
  virtual int SetVolumeSounds(int volume) = 0;
  virtual int SetVolumeMusic(int volume) = 0;

  // ---- pictures by address ----
  virtual bool IsValidForLoadURI(const std::u16string& uri) = 0;
  virtual SDL_Surface* LoadURIAsSDLSurface(const std::u16string& uri) = 0;

  // ---- the application's own log: its lines carry the application's name ----
  virtual Debug& AppLog() = 0;

  // The saved game named on the command line; the main menu empties it.
  static std::u16string _saveGameToLaunch;

 protected:
  AppServices() = default;
  virtual ~AppServices() = default;
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
  // The application registers itself while it lives.
  static void SetRunning(AppServices* host) { _running = host; }

 private:
  static AppServices* _running;
};
