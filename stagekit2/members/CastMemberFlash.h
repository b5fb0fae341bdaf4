#pragma once
// A Flash movie on the stage. The movie runs in a window of the Flash player
// control (FlashPlayerControl); the member copies the areas the player
// repainted into its own canvas and draws that canvas like any image member.
// It forwards the pointer and keys to the player, passes flash variables,
// answers the movie's ExternalInterface calls and calls functions in it.
// Without the control, or without a player window, every operation that
// talks to the player does nothing and answers -1, false, black or "".
#include <string>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/platform/FlashPlayerAbi.h"

class ConfigFile;

class CastMemberFlash : public CastMemberImage {
 public:
  static constexpr int kTypeCode = 15;

  // format Canvas::kOwnPixelFormat (or one with an alpha mask) gives the
  // member's canvas an alpha channel.
  CastMemberFlash(Cast* cast, int x, int y, int w, int h, int priority, SDL_PixelFormat* format);
  CastMemberFlash(Cast* cast, const std::u16string& movie, int x, int y, int w, int h, int priority,
                  SDL_PixelFormat* format);
  ~CastMemberFlash() override;
  // The movie redraws the picture: never taken for clear, only for off its
  // stage (the movie plays on in Animate).
  bool ShowsNothing() override { return OffStage(); }

  // The movie's ExternalInterface call (the request's XML); the answer goes back to it.
  virtual std::u16string OnFlashExternalInterfaceCall(std::u16string request);
  virtual void OnFlashFSCommand(std::u16string command, std::u16string arguments);

  // ---- playback ----
  void FlashPlay();
  void FlashStop();
  bool FlashIsPlaying();
  int FlashCurrentFrame();
  int FlashTotalFrames();
  void FlashGotoFrame(int frame);
  void FlashGoForward();
  void FlashGoBackward();
  void FlashRewind();
  bool FlashLoop();
  void FlashLoop(bool on);
  Color FlashBackGroundColor();
  void FlashBackGroundColor(Color colour);
  void MarkStartTime(int t) { _stepStartTime = static_cast<unsigned int>(t); }

  // ---- movie and variables ----
  void FlashLoadMovie(const std::u16string& movie);
  void FlashLoadMovieEx(const std::u16string& movie, ConfigFile* variables, const std::u16string& section);
  void SetFlashVariablesFromCfgSection(ConfigFile* config, const std::u16string& section);

  // ---- calls into the movie; "" when they fail ----
  std::u16string FlashCallFunction(const std::u16string& name, const std::u16string& a, const std::u16string& b);
  std::u16string FlashCallFunctionEx(const std::u16string& name, int count, ...);

  // ---- the picture ----
  int GetImageUpdateFrequency() const { return _updateFrequency; }
  void SetImageUpdateFrequency(int frames, bool restart);
  void ImageUpdating(bool on) { _updatesPaused = !on; }
  bool ImageUpdating() const { return !_updatesPaused; }
  void FlashUpdate();
  void AddUpdateRect(const Rectangle& r);
  // Bits of a frame of the member's size, 32-bit and bottom-up.
  void CopyUpdatedRectsFromUpsideDownDIB(void* bits);
  void CopyUpdatedRectFromFlashPlayer();
  const std::vector<Rectangle>& GetUpdateRects() const { return _updateRects; }

  // ---- CastMember ----
  int GetClassMemberType() override;
  bool MouseDown(int x, int y, int button) override;
  bool MouseUp(int x, int y, int button) override;
  bool MouseDrag(int x, int y) override;
  bool MouseMove(int x, int y, bool inside) override;
  bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) override;
  bool KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) override;
  void Animate(unsigned int time) override;

  // The player's virtual key for an SDL key; 0 for keys it is not given.
  static int SDLKeyToVirtualKey(SDLKey key);

  FlashWindow GetPlayerWindow() const { return _playerWindow; }
  bool UsesFlashAlpha() const { return _useFlashAlpha; }
  int GetCurrentFrame() const { return _currentFrame; }

 protected:
  void UpdateFrame();
  void FlashFree();
  // The member's own set-up. It hides the text set-up of a picture member,
  // which means nothing for a movie.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  void Init(int x, int y, int w, int h, int priority, SDL_PixelFormat* format);
#pragma GCC diagnostic pop

  // Frames per second of clock-driven stepping; 0: the player runs the movie itself.
  int _framesPerSecond = 0;

 private:
  static void OnFlashEventCallback(FlashWindow window, uintptr_t user, FlashNotifyHeader* header);
  void OnFlashEvent(FlashNotifyHeader* header);
  // Copies the listed areas from a frame of frameW x frameH, clipped to both.
  void CopyUpdatedRects(const uint32_t* bits, int frameW, int frameH);
  bool Ready() const { return _movieLoaded && _playerWindow; }
  void SendInput(uint32_t message, uintptr_t wParam, int x, int y);
  std::u16string Call(const std::u16string& name, const std::u16string* arguments, int count);

  int _currentFrame = -1;
  int _updateCountdown = 0;
  int _updateFrequency = 3;
  bool _updatesPaused = false;
  bool _movieLoaded = false;
  FlashWindow _playerWindow = nullptr;
  unsigned int _stepStartTime = 0;
  bool _useFlashAlpha = false;
  bool _perPixelAlpha = false;
  std::vector<Rectangle> _updateRects;
};
