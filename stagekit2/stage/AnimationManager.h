#pragma once
// A stage: the surface a scene is painted into (the stage is that canvas),
// the cast shown on it, the script that drives it, its clock, its input
// queues, its timers and its master fade.
//
// Once per pass the framework calls DoIt on every stage and then Render on
// every stage. DoIt advances one frame: cast switch, timers, stage fade,
// queued pad and mouse input, member animation, the script. Render paints
// what changed: merged dirty rectangles, background, members back to front,
// the cursor; it presents, pauses, and ends the cast's animation cycle
// (deleting removed members).
//
// Mouse and pad input is queued as Event records by the window's handlers
// and delivered at the next DoIt; keys go to the cast and the script at once.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/MemberStage.h"

class Cast;
class CastMember;
class Color;
class CueListener;
class Dimension;
class DirtyRectIndex;
class Event;
class GameTime;
class MouseMoveListener;
class ScreenTransition;
class Script;
class StageHost;
class Timer;

class AnimationManager : public Canvas, public MemberStage {
 public:
  static constexpr int kPadCount = 4;
  AnimationManager(SDL_Surface* surface, bool fullScreen, bool primary);
  // Deletes the queued events, its own cast, the fade canvas, the screen
  // buffer and the clock; a cast set with SetCast is its owner's.
  ~AnimationManager() override;

  // ---- what a member asks of its stage ----
  AnimationManager* AsAnimationManager() override { return this; }
  unsigned int GetNow() override { return _now; }
  int GetStageW() override { return GetW(); }
  int GetStageH() override { return GetH(); }
  SDL_PixelFormat* GetStagePixelFormat() override;
  bool StageOffscreenDirtyRectsEnabled() override { return OffscreenDirtyRectsEnabled(); }
  CastMember* GetHostMember() override { return _hostMember; }

  // ---- cast, script and geometry ----
  // Shown from the next DoIt on; null is ignored there.
  void SetCast(Cast* cast) { _pendingCast = cast; }
  Cast* GetCast() const { return _currentCast; }
  // A cast that is being destroyed: when shown or pending here, the stage
  // goes back to its own cast.
  void ForgetCast(Cast* cast);
  void SetScript(Script* script) { _script = script; }
  Script* GetScript() const { return _script; }
  Dimension* GetDimension() const { return _size; }
  void SetX(int x) { _xOffset = x; }
  void SetY(int y) { _yOffset = y; }
  void DefaultDialogDragging(bool on) { _defaultDialogDragging = on; }
  bool DefaultDialogDragging() const { return _defaultDialogDragging; }
  // Set by the nested-stage member that shows this stage; when that member is
  // a StageHost the stage's coordinate and filter hooks and the end of each
  // Render go to it.
  void SetHostMember(CastMember* host);
  bool IsPrimary() const { return _primary; }
  GameTime* GetClock() const { return _clock; }
  int GetFrameCount() const { return _frameCount; }

  // ---- per frame ----
  void DoIt();
  void Render();
  // False while the host member's stage has run 3 frames or fewer.
  bool AllowedToRun();

  // ---- input from the window (queued; each returns true) ----
  bool MouseDown(int x, int y, int button);
  bool MouseUp(int x, int y, int button);
  bool MouseMove(int x, int y);
  bool MouseDrag(int x, int y);
  // button 4 is the wheel turned up, 5 down, as SDL numbers them.
  bool MouseWheel(int x, int y, int button);
  bool JoystickTriggerMove(int pad, int button, int value1, int value2);
  bool JoystickButtonUp(int pad, int button);
  bool JoystickButtonDown(int pad, int button);
  bool JoystickMove(int pad, int joyData, int button, int x, int y);
  // Keys go to the cast and the script at once; true when consumed.
  bool KeyDown(SDLKey key, SDLMod mod, char16_t unicode);
  bool KeyUp(SDLKey key, SDLMod mod, char16_t unicode);
  // The unicode value below 128, else 127.
  char16_t TranslateKey(SDLKey key, SDLMod mod, char16_t unicode);
  bool AlphaNumeric(SDLKey key, SDLMod mod, char16_t unicode);
  // The pointer was moved there: routing uses it for the next two frames.
  void MouseWarped(int x, int y);
  void SetMasterInput(bool on) { _masterInput = on; }
  bool MasterInput() const { return _masterInput; }
  void SetMouseMoveListener(MouseMoveListener* listener) { _mouseMoveListener = listener; }
  int GetLastMouseX() const { return _lastMouseX; }
  int GetLastMouseY() const { return _lastMouseY; }
  int GetLastJoystickX() const { return _lastPadX; }
  int GetLastJoystickY() const { return _lastPadY; }
  // Window coordinates into this stage's coordinates.
  int TranslateX(int x);
  int TranslateY(int y);
  void ProcessMouseEvents();
  void ProcessJoystickEvents();
  bool Hovering() const { return _hovering; }
  bool InputBlocked() const { return _inputBlocked; }
  // Forward to the host member of a nested stage; unchanged or true without one.
  virtual void TransmogrifyCoordinates(int& x, int& y);
  virtual bool MouseEventFilter(Event* event);
  virtual bool JoystickEventFilter(Event* event);

  // ---- stage fade and transitions ----
  bool FadeIn(unsigned int ms, CueListener* listener, bool force);
  bool FadeOut(unsigned int ms, CueListener* listener, bool force);
  bool FadeTo(int alpha, unsigned int ms, CueListener* listener, bool force);
  bool FadingIn() const { return _fadingIn; }
  bool FadingOut() const { return _fadingOut; }
  double GetFadePercentage();
  virtual void CancelFades();
  void SetMasterAlpha(int alpha);
  int GetMasterAlpha() const { return _masterAlpha; }
  // A full fade (0 to 255 or 255 to 0) is what the low-detail block fade draws.
  bool IsFullFade() const;
  void SetFadePriority(int priority);
  void SetFadeColor(const Color& colour);
  Canvas* CreateFadeCanvas(int alpha);
  Canvas* GetFadeCanvas() const { return _fadeCanvas; }
  void RemoveFadeCanvas();
  void ScheduleScreenTransition(ScreenTransition* transition);
  ScreenTransition* GetScreenTransition() const { return _transition; }
  // Present and already started.
  bool TransitionRunning() const { return _transition && !_transitionScheduled; }

  // ---- screen and painting ----
  bool AddDirtyRect(Rectangle* r, bool force) override;
  void ClearDirtyRects() override;
  void RepaintAll(bool unused = false);
  bool RepaintedAll() const { return _repaintedAll; }
  Canvas* GetPaintCanvas();
  bool GetDoubleBuffered();
  bool IsFullScreen() const { return _fullScreen; }
  void SetScreenMode(bool full);
  void ResetScreenMode();
  bool AboutToSetNewScreenMode() const { return _screenModePending; }
  void SetScreenModeNow();
  void SetVideoMemoryThreshold(int kilobytes) { _videoMemoryThreshold = kilobytes; }

  // ---- pause and timers ----
  void PauseMode(bool pause, bool byButton);
  bool PauseMode() const { return _paused; }
  bool PauseButtonPressed() const { return _pauseButton; }
  unsigned int GetElapsedTimePaused() const;
  // Not owned; at most one timer that can detach is detached per frame.
  void AttachTimer(Timer* timer);
  // Forgets the timer at once (a timer being deleted).
  void DetachTimer(Timer* timer);
  // Frames stepped during the last second of real time.
  int GetFPS() const { return static_cast<int>(_recentFrames.size()); }

 private:
  void CountFrame(uint32_t now);
  void DoFades();
  void DoTimers();
  bool PreventFades() const;
  void StartScreenTransition();
  bool StartFade(int target, unsigned int ms, CueListener* listener, bool force, int cueAtOnce);
  void ProcessDirtyRects(bool separate);
  bool MainStageDoubleBuffered();
  void DiscardQueuedInput();
  void Queue(std::vector<Event*>& queue, Event* event);
  // Null when pad is not 0 to 3.
  std::vector<Event*>* PadQueue(int pad);
  void DeliverMouseEvent(Event* event);
  void DeliverPadEvent(Event* event);
  bool MainStageFaded();
  bool HostStageTooYoung();
  void Pause(unsigned int ms);
  // The script's play tracker, when it has one, hears of pauses and resumes.
  void ReportPauseToTracker(bool paused);
  void PaintMembers(Canvas* paintCanvas, const DirtyRectIndex& index);
  void Present(Canvas* paintCanvas, bool separate);

  ScreenTransition* _transition = nullptr;
  bool _transitionScheduled = false;
  CastMember* _hostMember = nullptr;
  StageHost* _stageHost = nullptr;
  bool _primary;
  Canvas* _screenBuffer = nullptr;
  Canvas* _fadeCanvas = nullptr;
  bool _fullScreen;
  bool _doubleBuffered = true;
  // Real times of the frames of the last second, oldest first.
  std::deque<uint32_t> _recentFrames;
  // The rectangles offered in a frame, before they join the list (kept for their storage).
  std::vector<Rectangle> _offers;
  int _frameCount = 0;
  Cast* _currentCast = nullptr;
  Cast* _ownCast = nullptr;
  Cast* _pendingCast = nullptr;
  Script* _script = nullptr;
  std::vector<Event*> _mouseQueue;
  std::vector<Event*> _padQueues[kPadCount];
  bool _inputBlocked = false;
  std::vector<Timer*> _timers;
  Dimension* _size = nullptr;
  bool _defaultDialogDragging = true;
  MouseMoveListener* _mouseMoveListener = nullptr;
  bool _repaintedAll = false;
  int _repaintCountdown = 0;
  // The cast's pointer as the last frame painted it.
  bool _masterInput = true;
  int _lastMouseX = 0;
  int _lastMouseY = 0;
  unsigned int _lastMouseTick = 0;
  bool _hovering = false;
  int _lastPadX = 0;
  int _lastPadY = 0;
  unsigned int _lastPadTick = 0;
  bool _fadingIn = false;
  bool _fadingOut = false;
  unsigned int _fadeDuration = 1;
  unsigned int _fadeStart = 0;
  CueListener* _fadeListener = nullptr;
  bool _requestedFullScreen = false;
  bool _screenModePending = false;
  unsigned int _fadePauseAdjustment = 0;
  bool _paused = false;
  bool _pauseButton = false;
  unsigned int _pauseStart = 0;
  int _xOffset = 0;
  int _yOffset = 0;
  int _warpX = -1;
  int _warpY = -1;
  int _warpCountdown = 0;
  int _masterAlpha = 255;
  unsigned int _now = 0;
  int _fadeTargetAlpha = 255;
  int _fadeStartAlpha = 255;
  GameTime* _clock = nullptr;
  int _videoMemoryThreshold = 4096;
  bool _resetScreenMode = false;
};
