#pragma once
// What the stage, the members, the dialogs and the smart objects ask of the
// running application, in small interfaces by need: the screen and detail
// level, input and focus, the stages and the script, the game's options and
// player, the sound. The application object (Framework, a layer above)
// implements them all through AppServices; they live here so that these
// layers reach the application without including it.
//
// The application is registered once, by core's Application; RunningApp
// hands out the interface a caller needs, null while no application runs.
#include <SDL.h>

#include <string>

#include "stagekit2/core/EventHandler.h"

class AnimationManager;
class Cast;
class CastMember;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class PlayerIdentity;
class PlayerTitles;
class Script;
struct SDL_PixelFormat;
struct SDL_Surface;

// The screen and the window, the detail level and frame rate, the pointer,
// pictures loaded by address.
class AppScreen {
 public:
  virtual int GetAppWidth() = 0;
  virtual int GetAppHeight() = 0;
  virtual int GetAppBytesPerPixel() = 0;
  virtual bool AllowDoubleBufferMode() = 0;
  virtual SDL_PixelFormat* GetSWPixelFormat() = 0;
  virtual bool Quarl3HostOverridesCursor() = 0;
  virtual void IconifyWindow() = 0;
  virtual void SetMyTitle(std::u16string text) = 0;

  virtual void SetHighDetail(bool on) = 0;
  virtual bool GetHighDetail() = 0;
  virtual void DoCPUCheck() = 0;
  virtual void ShowFPS(bool show) = 0;
  virtual bool ShowFPS() = 0;
  virtual void SetFPS(int fps) = 0;
  virtual int GetMovingAverageFPS() = 0;

  virtual void CreateCursors(ConfigFile* cfg, Cast* cast) = 0;
  virtual void ShowCursor() = 0;
  virtual CastMember* GetCursorMember() const = 0;

  virtual bool IsValidForLoadURI(const std::u16string& uri) = 0;
  virtual SDL_Surface* LoadURIAsSDLSurface(const std::u16string& uri) = 0;

 protected:
  ~AppScreen() = default;
};

// The input focus, the keys the application handles itself, the pads'
// pointer, the access level.
class AppInput {
 public:
  // Access levels, in increasing order; Super User enables the image drops.
  enum AccessLevel { kPlayer = 0, kTester = 1, kCheater = 2, kSuperUser = 99 };

  virtual bool HasInputFocus() = 0;
  virtual void OnInputFocus() = 0;
  virtual void OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode) = 0;
  virtual void OnKeyUp(SDLKey key, SDLMod mod, char16_t unicode) = 0;
  virtual int JoystickXToMouseX(int value) = 0;
  virtual int JoystickYToMouseY(int value) = 0;

  virtual int GetAccessLevel() const = 0;
  virtual void SetAccessLevel(int level) = 0;

 protected:
  ~AppInput() = default;
};

// The main and secondary stages, the script, the cut scenes.
class AppStages {
 public:
  // The main stage; null until it is made.
  virtual AnimationManager* GetAnimationManager() const = 0;
  virtual void RegisterSecondaryAnimationManager(AnimationManager* stage, bool add) = 0;
  virtual void SetScript(Script* script) = 0;
  virtual Script* GetScript() = 0;
  virtual void CutSceneStarted() = 0;
  virtual void CutSceneEnded() = 0;

 protected:
  ~AppStages() = default;
};

// The game's options, its players and the current one, its services.
class AppGame {
 public:
  virtual ConfigFileGame* GetGameOptions() const = 0;
  virtual ConfigFilePlayers* GetPlayers() const = 0;
  virtual ConfigFile* GetThemeConfig() = 0;
  virtual int GetSessionId() = 0;
  virtual void CreateNewWebUpdater(int kind, std::u16string first, std::u16string second) = 0;

  // The current player's names and progress file; the main menu sets them.
  virtual PlayerIdentity& CurrentPlayer() = 0;
  virtual void SetPlayerLocation(std::u16string location) = 0;
  virtual void SetPlayerRating(int rating) = 0;
  virtual PlayerTitles& GetPlayerTitles() = 0;

  // The saved game named on the command line; the main menu empties it.
  virtual std::u16string& SaveGameToLaunch() = 0;

 protected:
  ~AppGame() = default;
};

// The volumes.
class AppSound {
 public:
  virtual int SetVolumeSounds(int volume) = 0;
  virtual int SetVolumeMusic(int volume) = 0;

 protected:
  ~AppSound() = default;
};

// The application as the layers above core's see it: all of the above, and
// the application object itself (its log lines carry its name).
class AppServices : public EventHandler,
                    public AppScreen,
                    public AppInput,
                    public AppStages,
                    public AppGame,
                    public AppSound {
 public:
  using AppInput::OnInputFocus;
  using AppInput::OnKeyDown;
  using AppInput::OnKeyUp;

  // The running application, or null when there is none.
  static AppServices* Get();

  bool ServesLayersAbove() const final { return true; }
  Debug& AppLog() { return *this; }

 protected:
  AppServices() = default;
  ~AppServices() override = default;
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
};

// The running application through the interface a caller needs; each null
// while none runs.
namespace RunningApp {
AppScreen* Screen();
AppInput* Input();
AppStages* Stages();
AppGame* Game();
AppSound* Sound();
// Its detail level and input focus; without one, high detail and the focus held.
bool HighDetail();
bool HasInputFocus();
}  // namespace RunningApp
