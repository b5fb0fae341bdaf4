/*
 * Runs a stage frame in two halves: DoIt advances time, switches casts and steps timers, fades,
 * input, animation and script; Render gathers the dirty rectangles, paints the cast and presents
 * the result. Painting goes to GetPaintCanvas, which is the stage itself or, for a primary
 * full-screen stage with double buffering, a separate buffer. Changes of cast, screen mode and
 * transition are only noted when asked for and carried out at a fixed point of a frame. RepaintAll
 * replaces the list of rectangles by the whole stage until that frame has been rendered.
 */
#include "stagekit2/stage/AnimationManager.h"

#include <algorithm>

#include "stagekit2/base/Dimension.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/DirtyRectIndex.h"
#include "stagekit2/stage/Event.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/ScreenTransition.h"
#include "stagekit2/stage/Script.h"
#include "stagekit2/stage/SplashScript.h"
#include "stagekit2/stage/StageHost.h"
#include "stagekit2/stage/Timer.h"
#include "stagekit2/stage/Tracker.h"

namespace {

ConfigFileGame* Options() {
  AppGame* app = RunningApp::Game();
  return app ? app->GetGameOptions() : nullptr;
}

int WindowsDelay() {
  ConfigFileGame* options = Options();
  // Without an application or its options the pause is 1 ms.
  return options ? options->_windowsDelay : 1;
}

bool PaintAll() {
  ConfigFileGame* options = Options();
  return options && options->_paintAll != 0;
}

int TestSlow() {
  ConfigFileGame* options = Options();
  return options ? options->_testSlow : 0;
}

// SDL copies a row fast when it is a whole number of 8-byte words, and
// several times slower per pixel otherwise: the columns a dirty rectangle
// covers are widened to that step (in pixels; 1 leaves them alone).
int FastColumnStep(const SDL_Surface* surface) {
  if (!surface) return 1;
  switch (surface->format->BytesPerPixel) {
    case 4: return 2;
    case 2: return 4;
    default: return 1;
  }
}

// step is a power of two (FastColumnStep): a mask rounds down, below 0 too,
// without a division for each of a frame's hundred rectangles.
void WidenColumns(Rectangle& r, int step) {
  if (step <= 1 || r.w <= 0) return;
  // With a step of 4, x 5 and width 6 the left edge goes down to 4 and the right edge from 11 up
  // to 12, giving a width of 8. An x of -3 goes to -4, so the area never shrinks.
  const int mask = ~(step - 1);
  const int left = r.x & mask;
  const int wideRight = (r.x + r.w + step - 1) & mask;
  r.x = static_cast<int16_t>(left);
  r.w = static_cast<int16_t>(wideRight - left);
}

}  // namespace

// ---------------------------------------------------------------- lifetime

AnimationManager::AnimationManager(SDL_Surface* surface, bool fullScreen, bool primary)
    : Canvas(surface), _primary(primary), _fullScreen(fullScreen) {
  SetName(u"AnimationManager");
  _clock = new GameTime(TestSlow());
  Application* app = Application::GetApplication();
  _doubleBuffered = !(app && app->IsEmbeddedInQuarl3Host());
  // The size must exist before CreateFadeCanvas, which reads it.
  _size = new Dimension(GetW(), GetH());
  _fadeCanvas = CreateFadeCanvas(255);
  _ownCast = _currentCast = new Cast(this, _fadeCanvas);
  _ownCast->SetName(primary ? u"GameCast" : u"SecondaryGameCast");
  RepaintAll();
  _now = _clock->Time();
}

AnimationManager::~AnimationManager() {
  DiscardQueuedInput();
  // A cast shown here but owned elsewhere must not keep the fade canvas deleted below.
  if (_currentCast && _currentCast != _ownCast) _currentCast->SetFadeCanvas(nullptr);
  _currentCast = nullptr;
  // The own cast goes before the fade canvas it was built with.
  delete _ownCast;
  _ownCast = nullptr;
  // Casts made for this stage may outlive it (a screen's cast held by value).
  Cast::StageGone(this);
  delete _size;
  delete _fadeCanvas;
  delete _screenBuffer;
  _screenBuffer = nullptr;
  delete _clock;
}

void AnimationManager::ForgetCast(Cast* cast) {
  // The own cast is never forgotten, since it is what the stage falls back on below.
  if (!cast || cast == _ownCast) return;
  // A cast still waiting for its turn must be dropped too, or the next DoIt would switch to it.
  if (_pendingCast == cast) _pendingCast = nullptr;
  if (_currentCast != cast) return;
  _currentCast = _ownCast;
  if (_currentCast) RepaintAll();
}

SDL_PixelFormat* AnimationManager::GetStagePixelFormat() {
  Canvas* paint = GetPaintCanvas();
  return paint && paint->GetSurface() ? paint->GetSurface()->format : nullptr;
}

Canvas* AnimationManager::CreateFadeCanvas(int alpha) {
  SDL_Surface* stage = GetSurface();
  if (!stage) return nullptr;
  const SDL_PixelFormat* f = stage->format;
  SDL_Surface* surface = SDL_VideoWrapper::SDL_CreateRGBSurface(0, _size->w, _size->h, f->BitsPerPixel, f->Rmask,
                                                                f->Gmask, f->Bmask, f->Amask);
  if (!surface) return nullptr;
  Canvas* canvas = new Canvas(surface);
  canvas->SetName(u"fadeCanvas");
  canvas->Clear(Color(0, 0, 0, 255));
  // The surface's alpha is the reverse of the stage's: at 255 the black canvas is fully
  // transparent, at 0 it covers everything.
  SDL_SetAlpha(surface, SDL_SRCALPHA, static_cast<Uint8>(255 - std::clamp(alpha, 0, 255)));
  return canvas;
}

void AnimationManager::RemoveFadeCanvas() {
  delete _fadeCanvas;
  _fadeCanvas = nullptr;
  if (_currentCast) _currentCast->SetFadeCanvas(nullptr);
}

// ---------------------------------------------------------------- a frame

void AnimationManager::SetHostMember(CastMember* host) {
  _hostMember = host;
  // Null when the host is not a StageHost; Render then skips its SceneRendered call.
  _stageHost = dynamic_cast<StageHost*>(host);
}

bool AnimationManager::HostStageTooYoung() {
  if (!_hostMember) return false;
  AnimationManager* host = _hostMember->GetAnimationManager();
  // A hosted stage stands still until its host has counted a fourth frame. A stage without a host
  // runs at once.
  return host && host->GetFrameCount() <= 3;
}

bool AnimationManager::AllowedToRun() { return !HostStageTooYoung(); }

void AnimationManager::DoIt() {
  if (HostStageTooYoung()) return;
  ++_frameCount;
  CountFrame(Ticks::Now());
  if (_primary) {
    _now = _clock->Time();
  } else if (AnimationManager* host = _hostMember ? _hostMember->GetAnimationManager() : nullptr) {
    // A hosted stage takes its host's time instead of reading a clock, so both animate by the same
    // moment.
    _now = host->GetNow();
  }
  if (_warpCountdown > 0 && --_warpCountdown == 0) _warpX = _warpY = -1;
  // Called for its side effect: the separate buffer is created or dropped here, before the frame's
  // work asks for it.
  GetPaintCanvas();

  Cast* pending = _pendingCast;
  // Cleared before Stop and Start, so that a cast requested from within them is kept for the next
  // frame.
  _pendingCast = nullptr;
  if (pending && pending != _currentCast) {
    _currentCast->Stop();
    _hovering = false;
    _currentCast = pending;
    _currentCast->Start();
    RepaintAll();
    // Input queued up to now was meant for the cast just left.
    DiscardQueuedInput();
  }

  DoTimers();
  DoFades();
  ProcessJoystickEvents();
  ProcessMouseEvents();

  AppScreen* app = RunningApp::Screen();
  // The frames-per-second text follows the framework's switch once there is a
  // font to show it in (looked up only while the text is, or is to be, shown).
  if (_primary && app && (app->ShowFPS() || _currentCast->ShowingFPS()))
    if (Font* font = Resources::GetFont(u"FONT_DEFAULT")) _currentCast->ShowFPS(app->ShowFPS(), font);
  const int fps = _currentCast->Animate(_now, _paused, app ? app->GetMovingAverageFPS() : 0);
  if (_primary && fps > 0 && app) app->SetFPS(fps);
  if (_script) _script->DoScript(_now);
}

void AnimationManager::CountFrame(uint32_t now) {
  constexpr uint32_t kWindowMs = 1000;
  // The new frame goes in before old ones are dropped, so the list cannot run empty: its own age
  // is 0. A frame 999 ms old still counts, one of 1000 ms does not. The unsigned difference also
  // holds when the tick counter wraps round.
  _recentFrames.push_back(now);
  while (now - _recentFrames.front() >= kWindowMs) _recentFrames.pop_front();
}

void AnimationManager::Render() {
  if (HostStageTooYoung()) return;
  Canvas* paint = GetPaintCanvas();
  const bool separate = paint != this;
  Cast* cast = _currentCast;
  // The cursor's areas must be on the cast's list before ProcessDirtyRects collects it.
  if (_primary) cast->AddCursorDirty();
  ProcessDirtyRects(separate);

  std::vector<Rectangle*>& list = paint->GetDirtyRects();
  // One index of the frame's rectangles serves the marking and the members' paint.
  const DirtyRectIndex index(list);
  cast->MarkMoreDirty(index);
  const bool alpha = !_primary && paint->GetSurface() && (paint->GetSurface()->flags & SDL_SRCALPHA);
  for (Rectangle* r : list)
    if (r) cast->PaintBackground(paint, r, alpha);

  const bool movie = cast->MovieOn();
  // While a movie runs, the members are painted only from FLASH_LEVEL_ALL up.
  if (!movie || cast->GetMovieLevel() >= FLASH_LEVEL_ALL) PaintMembers(paint, index);
  if (_primary && !(movie && cast->GetMovieLevel() == FLASH_LEVEL_NOTHING)) cast->PaintCursor(paint, separate);
  if (!_primary && !movie && _stageHost) _stageHost->SceneRendered();

  Present(paint, separate);
  // The platform's pause ends no earlier than a 60-Hz frame after the frame
  // began, so a still window rests there as well; a longer rest on top would
  // only cost frames.
  Pause(static_cast<unsigned int>(std::max(WindowsDelay(), 0)));
  cast->EndAnimationCycle();
  // Cleared only after presenting: until then AddDirtyRect refuses further rectangles, as the
  // whole stage is already listed.
  _repaintedAll = false;
  if (PaintAll()) {
    RepaintAll();
  } else if (_repaintCountdown > 0) {
    // RepaintAll sets the countdown back to 2 on a full-screen stage, so the lowered value is put
    // back after the call. Otherwise the repaints would never end.
    const int countdown = _repaintCountdown - 1;
    RepaintAll();
    _repaintCountdown = countdown;
  }
  // Sounds that ended since the last frame are reported here, on the main
  // thread, once per frame of the main stage.
  if (_primary) Channel::CheckSoundEndCues();
  // Left to the very end because it replaces the surface this frame was painted on.
  if (_screenModePending) SetScreenModeNow();
}

void AnimationManager::PaintMembers(Canvas* paint, const DirtyRectIndex& index) {
  Cast* cast = _currentCast;
  // A scheduled transition begins in the middle of painting, once no fade is running. Members with
  // priorities above the fade priority are painted before it starts and the rest after it; the two
  // ranges meet without overlap, so no member is painted twice.
  if (_transitionScheduled && !_fadingIn && !_fadingOut) {
    cast->Paint(paint, _repaintedAll, cast->GetFadePriority() + 1, 2147483647, index);
    // The transition may change the list: the rest finds its rectangles anew.
    StartScreenTransition();
    cast->Paint(paint, _repaintedAll, -2147483647 - 1, cast->GetFadePriority(), DirtyRectIndex(paint->GetDirtyRects()));
    return;
  }
  cast->Paint(paint, _repaintedAll, -2147483647 - 1, 2147483647, index);
}

void AnimationManager::Present(Canvas* paint, bool separate) {
  if (separate) {
    if (GetDoubleBuffered()) {
      for (Rectangle* r : paint->GetDirtyRects()) {
        if (!r) continue;
        // Only the destination is shifted, by the offset of the picture on the screen. The source
        // keeps the buffer's own coordinates.
        SDL_Rect dst = *r->SdlRect();
        dst.x = static_cast<Sint16>(dst.x + SDL_VideoWrapper::GetOffsetX());
        dst.y = static_cast<Sint16>(dst.y + SDL_VideoWrapper::GetOffsetY());
        SDL_VideoWrapper::SDL_UpperBlit(paint->GetSurface(), r->SdlRect(), GetSurface(), &dst);
      }
    }
    Flip();
    paint->ClearDirtyRects();
  } else if (_primary) {
    UpdateRects();
    Pause(static_cast<unsigned int>(std::max(WindowsDelay(), 0)));
  } else {
    // A secondary stage does not show itself on the window; it only starts the next frame with an
    // empty list.
    ClearDirtyRects();
  }
}

void AnimationManager::Pause(unsigned int ms) {
  if (ms > 0) Ticks::FramePause(ms);
}

// ---------------------------------------------------------------- dirty rectangles

bool AnimationManager::MainStageDoubleBuffered() {
  AppStages* app = RunningApp::Stages();
  AnimationManager* main = app ? app->GetAnimationManager() : nullptr;
  // The main stage decides for the others as well; without one this stage answers for itself.
  return (main ? main : this)->GetDoubleBuffered();
}

void AnimationManager::ProcessDirtyRects(bool) {
  Cast* cast = _currentCast;
  const bool dbl = MainStageDoubleBuffered();
  AppScreen* app = RunningApp::Screen();
  const int appW = app ? app->GetAppWidth() : GetW();
  const int appH = app ? app->GetAppHeight() : GetH();
  // The main stage paints the window: its rectangles take whole words of
  // each row (the canvas keeps them inside itself).
  Canvas* paint = GetPaintCanvas();
  const int step = _primary ? FastColumnStep(paint->GetSurface()) : 1;
  // Most offers end inside another: they are merged as values, and only
  // what is left takes a place on the list.
  std::vector<Rectangle>& offers = _offers;
  offers.clear();
  const int paintW = paint->GetW(), paintH = paint->GetH();
  const bool offscreenKept = paint->OffscreenDirtyRectsEnabled();
  auto offer = [=, &offers](const Rectangle& r, bool force) {
    Rectangle copy(r);
    WidenColumns(copy, step);
    // FitInto decides whether anything of the rectangle is left to paint. The cast's own rectangle
    // stays untouched, since widening and fitting work on a copy.
    if (Canvas::FitInto(copy, paintW, paintH, offscreenKept || force)) offers.push_back(copy);
  };

  // After a full repaint the whole stage is already on the list, so nothing is offered, though the
  // members below still need their flags and second-buffer rectangles.
  if (!_repaintedAll) {
    for (Rectangle* r : cast->GetDirtyRects()) {
      if (!r) continue;
      if (_primary) {
        if (r->OnScreen()) offer(*r, false);
      } else if (OffscreenDirtyRectsEnabled()) {
        offer(*r, true);
      } else if (r->x < _size->w && r->y < _size->h && r->x + _xOffset < appW && r->y + _yOffset < appH &&
                 r->x + r->w > 0 && r->y + r->h > 0 && r->x + r->w + _xOffset > 0 && r->y + r->h + _yOffset > 0 &&
                 r->w > 0 && r->h > 0) {
        offer(*r, true);
      }
    }
  }

  for (CastMember* m : cast->GetCastMembers()) {
    if (m->DirtyRectQueued() || !m->IsDirty()) continue;
    // Marks the member as handled, so the check above passes over it until the flag is cleared.
    m->SetDirtyRectQueued(true);
    const Rectangle copy(m->GetDirtyRect());
    if (!OffscreenDirtyRectsEnabled() && !copy.OnScreen()) continue;
    if (dbl) {
      // The same area again on the next frame, for the other buffer.
      Rectangle* again = new Rectangle(copy);
      // A refused rectangle still belongs to the caller and is deleted here; an accepted one
      // belongs to the cast.
      if (!cast->AddDirtyRect(again, false)) delete again;
    }
    if (!_repaintedAll) offer(copy, false);
  }

  cast->ClearDirtyRects(!dbl);
  paint->MergeDirtyRects(offers);
}

bool AnimationManager::AddDirtyRect(Rectangle* r, bool force) {
  // False leaves the rectangle with the caller, who has to delete it.
  if (_repaintedAll) return false;
  Canvas* paint = GetPaintCanvas();
  // The base class is named outright when the stage is its own paint canvas; a plain call would
  // come back here without end.
  return paint == this ? Canvas::AddDirtyRect(r, force) : paint->AddDirtyRect(r, force);
}

void AnimationManager::ClearDirtyRects() {
  Canvas* paint = GetPaintCanvas();
  if (paint == this)
    Canvas::ClearDirtyRects();
  else
    paint->ClearDirtyRects();
}

void AnimationManager::RepaintAll(bool) {
  // A full-screen stage is repainted in full on the two following frames as well.
  if (_fullScreen) _repaintCountdown = 2;
  if (!_repaintedAll) {
    ClearDirtyRects();
    Rectangle* all = new Rectangle(0, 0, static_cast<int16_t>(GetW()), static_cast<int16_t>(GetH()));
    if (!AddDirtyRect(all, false)) delete all;
    // Set only after the rectangle is added, because AddDirtyRect turns everything away once the
    // flag is up.
    _repaintedAll = true;
  }
  if (GetDoubleBuffered()) {
    SDL_VideoWrapper::RenderBorders(GetSurface());
    SDL_VideoWrapper::RenderBorders(GetPaintCanvas()->GetSurface());
  }
}

bool AnimationManager::GetDoubleBuffered() {
  // The wide-screen format switches double buffering on and stores it, so it stays on after this
  // call.
  if (SDL_VideoWrapper::_isWideScreenFormat) _doubleBuffered = true;
  return _doubleBuffered;
}

Canvas* AnimationManager::GetPaintCanvas() {
  if (_fullScreen && GetDoubleBuffered() && _primary) {
    // The buffer is made on first need with the stage's pixel format. If that fails, the stage
    // itself is painted on and the next call tries again.
    if (!_screenBuffer && GetSurface()) {
      const SDL_PixelFormat* f = GetSurface()->format;
      SDL_Surface* surface =
          SDL_VideoWrapper::SDL_CreateRGBSurface(0, SDL_VideoWrapper::_desiredScreenX, SDL_VideoWrapper::_desiredScreenY,
                                                 f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
      if (surface) {
        _screenBuffer = new Canvas(surface);
        _screenBuffer->SetName(u"_screenBuffer");
      }
    }
    if (_screenBuffer) return _screenBuffer;
    return this;
  }
  // Leaving full screen or double buffering frees the buffer, so a canvas from an earlier call
  // must not be kept across such a change.
  delete _screenBuffer;
  _screenBuffer = nullptr;
  return this;
}

// ---------------------------------------------------------------- screen mode

void AnimationManager::SetScreenMode(bool full) {
  if (full == _fullScreen) return;
  AppScreen* app = RunningApp::Screen();
  if (!full && _resetScreenMode && app) app->IconifyWindow();
  _requestedFullScreen = full;
  // The change is only noted; Render carries it out after its frame.
  _screenModePending = true;
}

// Asks for full screen again although the stage is already in it, a request SetScreenMode would
// ignore as no change.
void AnimationManager::ResetScreenMode() {
  if (!_fullScreen || !_primary) return;
  _resetScreenMode = true;
  _requestedFullScreen = true;
  _screenModePending = true;
}

void AnimationManager::SetScreenModeNow() {
  if (!_primary) return;
  AppServices* app = AppServices::Get();
  if (GetDebugFlag()) DebugVar2(1, u"SET SCREEN MODE %d", _requestedFullScreen ? 1 : 0);
  const SDL_VideoInfo* info = SDL_VideoWrapper::SDL_GetVideoInfo();
  // An embedded stage always uses a single buffer, and so does full screen with too little video
  // memory. Otherwise the application must both allow double buffering and be set to high detail;
  // without an application it is on.
  if (app && app->IsEmbeddedInQuarl3Host()) {
    _doubleBuffered = false;
  } else if (_requestedFullScreen && info && SDL_VideoWrapper::VideoMemoryKnownBelow(_videoMemoryThreshold)) {
    if (GetDebugFlag())
      DebugVar2(1, u"Not enough video memory -- using single buffering: %d", static_cast<int>(info->video_mem));
    _doubleBuffered = false;
  } else {
    _doubleBuffered = app ? app->AllowDoubleBufferMode() && app->GetHighDetail() : true;
  }
  SDL_VideoWrapper::_isDoubleBuffered = _doubleBuffered;
  _fullScreen = _requestedFullScreen;
  const Uint32 flags = _fullScreen ? (SDL_FULLSCREEN | SDL_HWSURFACE) : SDL_HWSURFACE;
  if (_script) _script->PositionCursor();

  const int w = app ? app->GetAppWidth() : GetW();
  const int h = app ? app->GetAppHeight() : GetH();
  // The canvases stay locked while the surface underneath them is exchanged.
  Canvas::LockAll();
  SDL_VideoWrapper::SDL_FreeSurface(SDL_VideoWrapper::SDL_GetVideoSurface());
  SDL_Surface* surface = SDL_VideoWrapper::SDL_SetVideoModeWrapper(_fullScreen, w, h, 32, flags);
  SetSurface(surface);
  if (app) Canvas::SetDefaultPixelFormat(app->GetSWPixelFormat());
  if (app && app->GetAppBytesPerPixel() == 16) {
    SDL_VideoWrapper::SDL_FreeSurface(SDL_VideoWrapper::SDL_GetVideoSurface());
    SetSurface(SDL_VideoWrapper::SDL_SetVideoModeWrapper(_fullScreen, w, h, 16, flags));
  }
  Canvas::UnlockAll();

  if (_script) _script->PositionCursor();
  // The new surface holds nothing of the old picture.
  RepaintAll();
  _screenModePending = false;
  if (_script) _script->PositionCursor();
  if (app) {
    app->ShowCursor();
    if (_fullScreen) app->OnInputFocus();
  }
}

// ---------------------------------------------------------------- stage fade

bool AnimationManager::PreventFades() const { return _transitionScheduled || _transition; }

bool AnimationManager::StartFade(int target, unsigned int ms, CueListener* listener, bool force, int cueAtOnce) {
  if (!force && PreventFades()) return false;
  // Starts from the current alpha, so a fade begun in the middle of another one continues without
  // a jump.
  _fadeStartAlpha = _masterAlpha;
  _fadePauseAdjustment = 0;
  _fadeStart = _clock->Time();
  _fadeTargetAlpha = std::clamp(target, 0, 255);
  _fadeListener = listener;
  // DoFades divides by the duration, so zero becomes 1 ms.
  _fadeDuration = ms == 0 ? 1 : ms;
  if (_fadeTargetAlpha > _masterAlpha) {
    _fadingIn = true;
    _fadingOut = false;
  } else if (_fadeTargetAlpha < _masterAlpha) {
    _fadingOut = true;
    _fadingIn = false;
  } else {
    // Already there: one cue now, and no fade left running that would send a second one.
    _fadingIn = _fadingOut = false;
    if (listener) listener->Cue(nullptr, cueAtOnce, 0);
  }
  return true;
}

bool AnimationManager::FadeIn(unsigned int ms, CueListener* listener, bool force) {
  return StartFade(255, ms, listener, force, CUE_FADED_IN);
}

bool AnimationManager::FadeOut(unsigned int ms, CueListener* listener, bool force) {
  return StartFade(0, ms, listener, force, CUE_FADED_OUT);
}

bool AnimationManager::FadeTo(int alpha, unsigned int ms, CueListener* listener, bool force) {
  return StartFade(alpha, ms, listener, force, CUE_FADED_TO);
}

bool AnimationManager::IsFullFade() const {
  return (_fadeTargetAlpha == 0 && _fadeStartAlpha == 255) || (_fadeTargetAlpha == 255 && _fadeStartAlpha == 0);
}

double AnimationManager::GetFadePercentage() {
  if (!_fadingIn && !_fadingOut) return 0.0;
  const double f = static_cast<double>(static_cast<float>(_now - _fadeStart) / static_cast<float>(_fadeDuration));
  return std::clamp(f, 0.0, 1.0);
}

// The alpha stays where the fade had brought it, and the listener gets no cue.
void AnimationManager::CancelFades() {
  _fadingIn = false;
  _fadingOut = false;
}

void AnimationManager::DoFades() {
  if (_paused || (!_fadingIn && !_fadingOut)) return;
  const int before = _masterAlpha;
  if (_fadePauseAdjustment != 0) {
    // Moves the start on by the length of the pause: a fade begun at 1000 and paused for 500 ms
    // counts from 1500 and goes on where it stopped.
    _fadeStart += _fadePauseAdjustment;
    _fadePauseAdjustment = 0;
  }
  const float f = std::min(static_cast<float>(_now - _fadeStart) / static_cast<float>(_fadeDuration), 1.0f);
  // From 255 to 0 over 1000 ms, 250 ms in: a quarter of 255, cut to 63, leaves an alpha of 192.
  // The share is capped at 1, so a late frame cannot overshoot the target.
  const int d = static_cast<int>(f * static_cast<float>(std::abs(_fadeStartAlpha - _fadeTargetAlpha)));
  CueListener* listener = _fadeListener;
  if (_fadingIn) {
    _masterAlpha = _fadeStartAlpha + d;
    if (_masterAlpha >= _fadeTargetAlpha) {
      _masterAlpha = _fadeTargetAlpha;
      if (listener) listener->Cue(nullptr, _fadeTargetAlpha == 255 ? CUE_FADED_IN : CUE_FADED_TO, 0);
      _fadingIn = false;
    }
  } else if (_fadingOut) {
    _masterAlpha = _fadeStartAlpha - d;
    if (_masterAlpha <= _fadeTargetAlpha) {
      _masterAlpha = _fadeTargetAlpha;
      if (listener) listener->Cue(nullptr, _fadeTargetAlpha == 0 ? CUE_FADED_OUT : CUE_FADED_TO, 0);
      _fadingOut = false;
      if (ScreenTransition* ended = _transition) {
        // Cleared before the call, so that a transition scheduled from within TransitionEnded is
        // not wiped out afterwards.
        _transition = nullptr;
        ended->TransitionEnded();
      }
    }
  }
  if (_transition && !_transitionScheduled) _transition->StartAnimationCycle();
  // The stored alpha, not the one computed above: a transition's end (or a
  // listener) may have set it meanwhile, and the cast must show that one.
  if (_masterAlpha != before) {
    RepaintAll();
    _currentCast->AdjustAlpha(_masterAlpha);
  }
}

void AnimationManager::SetMasterAlpha(int alpha) {
  // Takes effect at once but does not stop a running fade, whose next step sets its own value
  // again.
  _masterAlpha = std::clamp(alpha, 0, 255);
  _currentCast->AdjustAlpha(_masterAlpha);
  RepaintAll();
}

void AnimationManager::SetFadePriority(int priority) {
  _currentCast->SetFadePriority(priority);
  RepaintAll();
}

void AnimationManager::SetFadeColor(const Color& colour) {
  _currentCast->SetFadeColor(colour);
  RepaintAll();
}

void AnimationManager::ScheduleScreenTransition(ScreenTransition* transition) {
  _transition = transition;
  // From here on unforced fades are refused. The transition itself waits for PaintMembers to start
  // it.
  _transitionScheduled = true;
}

void AnimationManager::StartScreenTransition() {
  _transitionScheduled = false;
  if (!_transition) return;
  // The fade is forced because PreventFades holds while _transition is set. Its end in DoFades is
  // what ends the transition.
  FadeOut(static_cast<unsigned int>(std::max(_transition->GetTime(), 0)), _transition->GetListener(), true);
  _transition->TransitionBegin();
}

// ---------------------------------------------------------------- pause and timers

void AnimationManager::PauseMode(bool pause, bool byButton) {
  if (pause == _paused) {
    _paused = pause;
    return;
  }
  if (pause) {
    _currentCast->OnPause();
    ReportPauseToTracker(true);
    _pauseStart = _now;
    _fadePauseAdjustment = 0;
    _pauseButton = byButton;
    _paused = true;
    return;
  }
  _currentCast->OnResume();
  // A stage paused at 2000 and resumed at 5000 hands 3000 ms to the script and the cast, so that
  // their times do not run on through the pause. The fade's share is stored and applied by the
  // next DoFades.
  const unsigned int d = _now - _pauseStart;
  _fadePauseAdjustment = d;
  if (_script) _script->AdjustPauseTime(d);
  ReportPauseToTracker(false);
  _currentCast->AdjustPauseTimes(d);
  _pauseButton = false;
  _paused = false;
}

void AnimationManager::ReportPauseToTracker(bool paused) {
  // Only a primary stage running a splash script has a tracker to tell; other stages report
  // nothing.
  auto* splash = _primary ? dynamic_cast<SplashScript*>(_script) : nullptr;
  if (Tracker* tracker = splash ? splash->GetTracker() : nullptr) tracker->TrackerLevelPaused(paused);
}

unsigned int AnimationManager::GetElapsedTimePaused() const { return _paused ? _now - _pauseStart : 0; }

void AnimationManager::AttachTimer(Timer* timer) {
  // A timer is listed at most once, so attaching it again does not make it step twice a frame.
  if (timer && std::find(_timers.begin(), _timers.end(), timer) == _timers.end()) _timers.push_back(timer);
}

void AnimationManager::DetachTimer(Timer* timer) {
  auto it = std::find(_timers.begin(), _timers.end(), timer);
  if (it != _timers.end()) _timers.erase(it);
}

void AnimationManager::DoTimers() {
  // At most one timer is detached per frame; others that are ready wait for the next ones.
  auto detachable = std::find_if(_timers.begin(), _timers.end(), [](Timer* t) { return t->CanDetach(); });
  if (detachable != _timers.end()) {
    Timer* timer = *detachable;
    // Taken off the list before it is told, so the list no longer holds the timer whatever
    // Detached does with it.
    _timers.erase(detachable);
    timer->Detached();
  }
  // A timer's listener may start or stop timers: step the ones attached now.
  const std::vector<Timer*> timers = _timers;
  for (Timer* timer : timers)
    if (std::find(_timers.begin(), _timers.end(), timer) != _timers.end()) timer->DoIt();
}
