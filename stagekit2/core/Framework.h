#pragma once
// The library's application object. This is the start of the class: the
// random-number services come first because configuration lookups use them;
// start-up, the frame, input and the rest of its services join it later.
#include <cstdint>
#include <string>

#include "stagekit2/core/EventHandler.h"

class AnimationManager;
class ConfigFileGame;
class MersenneTwister;
struct SDL_PixelFormat;
struct SDL_Surface;

class Framework : public EventHandler {
 public:
  // Registers this object as the application object.
  Framework();
  ~Framework() override;

  // The one application object, or null before it is built.
  static Framework* GetApp();

  // Draws from the shared runtime-style generator (0..32767 underneath).
  static int RandInt(int a, int b);
  static float RandFloat(float a, float b);
  // Draws from the MT19937 generator over the whole unsigned range.
  static unsigned int RandInt32(unsigned int a, unsigned int b);
  static void SetSeed(unsigned int seed);

  // The framework's MT19937 generator; made on first use when no framework
  // object has seeded it yet.
  static MersenneTwister& Generator();

  // Host hooks: the library's defaults; a host build of the game overrides them.
  virtual bool IsEmbeddedInQuarl3Host() { return false; }
  // True when the key names a resource by address ("://").
  virtual bool IsValidForLoadURI(const std::u16string& uri);
  virtual SDL_Surface* LoadURIAsSDLSurface(const std::u16string& uri) { return nullptr; }

  // The game options ("game.cfg"); null until start-up has read them.
  ConfigFileGame* GetGameOptions() const { return _gameOptions; }

  // ---- what the stages ask of the application: the library's defaults
  // until start-up, the window and the services fill them in ----
  // The main stage; null until it is made.
  AnimationManager* GetAnimationManager() const { return _animationManager; }
  virtual bool HasInputFocus() { return _hasInputFocus; }
  virtual void SetHighDetail(bool on) { _highDetail = on; }
  virtual bool GetHighDetail() { return _highDetail; }
  virtual void ShowFPS(bool show) { _fpsShown = show; }
  virtual bool ShowFPS() { return _fpsShown; }
  virtual void SetFPS(int fps) { _lastFps = fps; }
  virtual int GetFPS() { return _lastFps; }
  virtual int GetMovingAverageFPS() { return 0; }
  virtual int GetAppWidth() { return 800; }
  virtual int GetAppHeight() { return 600; }
  // Pad pointer values (thousandths) into screen coordinates.
  virtual int JoystickXToMouseX(int value) { return value / 1000; }
  virtual int JoystickYToMouseY(int value) { return -value / 1000; }
  virtual bool Quarl3HostOverridesCursor() { return false; }
  virtual void IconifyWindow() {}
  virtual bool AllowDoubleBufferMode() { return true; }
  virtual int GetAppBytesPerPixel() { return 32; }
  virtual SDL_PixelFormat* GetSWPixelFormat() { return nullptr; }
  virtual void ShowCursor() {}

  // True while the Flash player control library is bound.
  bool IsFlashAvailable();

 protected:
  static Framework* _theApp;
  ConfigFileGame* _gameOptions = nullptr;
  AnimationManager* _animationManager = nullptr;
  bool _hasInputFocus = true;
  bool _highDetail = true;
  bool _fpsShown = false;
  int _lastFps = 0;

 private:
  // Flash start-up and shut-down, through the player control's binding.
  bool InitFlashPlayer();
  void FreeFlashPlayer();
  void DumpFlashVersion();
};
