// The stage's input side: mouse and pad events queued by the window's
// handlers and delivered to the cast at the next frame (pads first), keys
// passed on at once, pointer warps, hover timing and nested-stage coordinates.
#include <cmath>

#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/Event.h"
#include "stagekit2/stage/MouseMoveListener.h"
#include "stagekit2/stage/Script.h"
#include "stagekit2/stage/StageHost.h"

namespace {

// Compared with the Ticks::Now difference since the last delivered mouse event; reaching exactly
// 1000 already counts as hovering.
constexpr unsigned int kHoverAfter = 1000;
constexpr int kWarpFrames = 2;
// SDL 1.2 counts the lock keys as modifiers; they say nothing about what was pressed.
constexpr int kLockBits = KMOD_NUM | KMOD_CAPS;

}  // namespace

// ---------------------------------------------------------------- queuing

void AnimationManager::Queue(std::vector<Event*>& queue, Event* event) { queue.push_back(event); }

// Callers drop the event when this gives null, so a pad number outside the array never reaches a
// queue.
std::vector<Event*>* AnimationManager::PadQueue(int pad) {
  return pad >= 0 && pad < kPadCount ? &_padQueues[pad] : nullptr;
}

// The master input flag is read here, when queuing: events already queued are still delivered
// after it is turned off. Coordinates stay in window terms until DeliverMouseEvent converts them.
bool AnimationManager::MouseDown(int x, int y, int button) {
  if (_masterInput) Queue(_mouseQueue, new Event(Event::kMouseDown, x, y, button));
  return true;
}

bool AnimationManager::MouseUp(int x, int y, int button) {
  if (_masterInput) Queue(_mouseQueue, new Event(Event::kMouseUp, x, y, button));
  return true;
}

bool AnimationManager::MouseMove(int x, int y) {
  if (_masterInput) Queue(_mouseQueue, new Event(Event::kMouseMove, x, y, 0));
  return true;
}

bool AnimationManager::MouseDrag(int x, int y) {
  if (_masterInput) Queue(_mouseQueue, new Event(Event::kMouseDrag, x, y, 0));
  return true;
}

bool AnimationManager::MouseWheel(int x, int y, int button) {
  if (_masterInput) Queue(_mouseQueue, new Event(Event::kMouseWheel, x, y, button));
  return true;
}

// The two values travel as the event's x and y. Delivery passes the first one on as the trigger
// value and also converts both into a pointer position.
bool AnimationManager::JoystickTriggerMove(int pad, int button, int value1, int value2) {
  std::vector<Event*>* queue = PadQueue(pad);
  if (_masterInput && queue) Queue(*queue, new Event(Event::kJoystickTriggerMove, value1, value2, button));
  return true;
}

bool AnimationManager::JoystickButtonUp(int pad, int button) {
  std::vector<Event*>* queue = PadQueue(pad);
  if (_masterInput && queue) Queue(*queue, new Event(Event::kJoystickButtonUp, 0, 0, button));
  return true;
}

bool AnimationManager::JoystickButtonDown(int pad, int button) {
  std::vector<Event*>* queue = PadQueue(pad);
  if (_masterInput && queue) Queue(*queue, new Event(Event::kJoystickButtonDown, 0, 0, button));
  return true;
}

bool AnimationManager::JoystickMove(int pad, int joyData, int button, int x, int y) {
  std::vector<Event*>* queue = PadQueue(pad);
  if (_masterInput && queue) Queue(*queue, new Event(Event::kJoystickMove, x, y, button, joyData));
  return true;
}

// The queues own their events, so each is deleted before the pointers are cleared.
void AnimationManager::DiscardQueuedInput() {
  for (Event* e : _mouseQueue) delete e;
  _mouseQueue.clear();
  for (std::vector<Event*>& queue : _padQueues) {
    for (Event* e : queue) delete e;
    queue.clear();
  }
}

// ---------------------------------------------------------------- delivery

bool AnimationManager::MainStageFaded() {
  // A nested stage judges by the main stage's alpha; without a running app or main stage it uses
  // its own. Any value below 255 counts, so 254 is already faded.
  AppStages* app = RunningApp::Stages();
  AnimationManager* main = app ? app->GetAnimationManager() : nullptr;
  return (main ? main : this)->GetMasterAlpha() < 255;
}

// Each event leaves the queue before it is delivered, so a handler that discards queued input
// cannot delete the one in hand. Events queued during delivery are handled in this same pass.
void AnimationManager::ProcessMouseEvents() {
  const bool wasEmpty = _mouseQueue.empty();
  while (!_mouseQueue.empty()) {
    Event* event = _mouseQueue.front();
    _mouseQueue.erase(_mouseQueue.begin());
    // Without focus, or while blocked, the whole batch is thrown away. When focus has just
    // returned, the flag turns false here but this batch is still dropped; delivery resumes with
    // the next one.
    if (!RunningApp::HasInputFocus() || _inputBlocked) {
      _inputBlocked = !RunningApp::HasInputFocus() && MainStageFaded();
      delete event;
      for (Event* rest : _mouseQueue) delete rest;
      _mouseQueue.clear();
      break;
    }
    if (MouseEventFilter(event)) DeliverMouseEvent(event);
    delete event;
  }
  // Hover timing runs only in passes that began with no mouse events.
  if (!wasEmpty) return;

  // Recomputed on idle passes too, so a block ends even when no mouse event arrives.
  _inputBlocked = !(SDL_GetAppState() & SDL_APPINPUTFOCUS) && MainStageFaded();
  const unsigned int t = Ticks::Now();
  // Zero means no mouse event has been timed yet; counting starts now, or the first idle pass
  // could report a hover at once.
  if (_lastMouseTick == 0) _lastMouseTick = t;
  if (!_hovering && t - _lastMouseTick >= kHoverAfter) {
    // Set so that MouseHover is called once per rest, not on each idle pass; DeliverMouseEvent can
    // clear it.
    _hovering = true;
    _currentCast->MouseHover(_lastMouseX, _lastMouseY);
  }
}

// Works with two positions: ex, ey is where the event happened, while _lastMouseX and _lastMouseY
// follow a pending warp. Plain moves and the listener get the first, the other cast calls the
// second. SetCast called by a handler changes only the pending cast.
void AnimationManager::DeliverMouseEvent(Event* event) {
  Cast* cast = _currentCast;
  cast->Taken().mouseDown = false;
  cast->Taken().mouseUp = false;
  int ex = TranslateX(event->GetX());
  int ey = TranslateY(event->GetY());
  TransmogrifyCoordinates(ex, ey);
  // -1 marks an axis as not warped. With a warp of (300, -1), x comes from 300 and y from the
  // event.
  if (_warpX == -1 && _warpY == -1) {
    _lastMouseX = ex;
    _lastMouseY = ey;
  } else {
    int wx = TranslateX(_warpX != -1 ? _warpX : event->GetX());
    int wy = TranslateY(_warpY != -1 ? _warpY : event->GetY());
    TransmogrifyCoordinates(wx, wy);
    _lastMouseX = wx;
    _lastMouseY = wy;
  }
  _lastMouseTick = Ticks::Now();

  const int type = event->GetType();
  switch (type) {
    case Event::kMouseDown:
      if (_script) _script->UserPress(_lastMouseX, _lastMouseY);
      cast->MouseDown(_lastMouseX, _lastMouseY, event->GetButtonNum());
      break;
    case Event::kMouseUp:
      cast->MouseUp(_lastMouseX, _lastMouseY, event->GetButtonNum());
      break;
    case Event::kMouseMove:
    case Event::kMouseDrag: {
      bool consumed = false;
      // The listener goes first and can keep the event from the cast. A drag is offered to it
      // twice, as a move and, if not consumed, as a drag.
      if (_mouseMoveListener) {
        consumed = _mouseMoveListener->MouseMoved(ex, ey);
        if (!consumed && type == Event::kMouseDrag) consumed = _mouseMoveListener->MouseDragged(ex, ey);
      }
      if (!consumed) {
        if (type == Event::kMouseMove)
          cast->MouseMove(ex, ey);
        else
          cast->MouseDrag(_lastMouseX, _lastMouseY);
      }
      break;
    }
    case Event::kMouseWheel:
      cast->MouseWheel(_lastMouseX, _lastMouseY, event->GetButtonNum());
      break;
    default:
      break;
  }
  // The cast decides whether the hover is over; while it answers true, no new MouseHover is sent.
  if (_hovering) _hovering = cast->MouseHoverEnded(_lastMouseX, _lastMouseY, type == Event::kMouseMove);
  if (_script) _script->UserActivity(_lastMouseX, _lastMouseY, _lastMouseTick);
}

// Pads are emptied one after another from 0 to 3, so the order of events between different pads is
// not kept.
void AnimationManager::ProcessJoystickEvents() {
  for (std::vector<Event*>& queue : _padQueues) {
    while (!queue.empty()) {
      Event* event = queue.front();
      queue.erase(queue.begin());
      if (JoystickEventFilter(event)) DeliverPadEvent(event);
      delete event;
    }
  }
}

void AnimationManager::DeliverPadEvent(Event* event) {
  Cast* cast = _currentCast;
  cast->Taken().padButtonDown = false;
  cast->Taken().padButtonUp = false;
  AppInput* app = RunningApp::Input();
  const int px = _warpX != -1 ? _warpX : event->GetX();
  const int py = _warpY != -1 ? _warpY : event->GetY();
  // Without an app, raw values are divided by 1000 and y is flipped: (32767, 32767) becomes (32,
  // -32), and anything under 1000 becomes 0.
  const int mx = app ? app->JoystickXToMouseX(px) : px / 1000;
  const int my = app ? app->JoystickYToMouseY(py) : -py / 1000;
  // The translated position is for the script and the getters; the cast receives mx and my.
  _lastPadX = TranslateX(mx);
  _lastPadY = TranslateY(my);
  _lastPadTick = Ticks::Now();
  const int button = event->GetButtonNum();
  switch (event->GetType()) {
    case Event::kJoystickButtonDown:
      cast->JoystickButtonDown(mx, my, button);
      break;
    case Event::kJoystickButtonUp:
      cast->JoystickButtonUp(mx, my, button);
      break;
    case Event::kJoystickTriggerMove:
      cast->JoystickTriggerMove(mx, my, event->GetX(), button);
      break;
    case Event::kJoystickMove:
      cast->JoystickMove(mx, my, event->GetX(), event->GetY(), event->GetJoyData(), button);
      break;
    default:
      break;
  }
  if (_script) _script->UserActivity(_lastPadX, _lastPadY, _lastPadTick);
}

// ---------------------------------------------------------------- keys

char16_t AnimationManager::TranslateKey(SDLKey, SDLMod, char16_t unicode) { return unicode < 128 ? unicode : 127; }

// Letters, space and underscore count whatever modifiers are held; only digits depend on them.
bool AnimationManager::AlphaNumeric(SDLKey, SDLMod mod, char16_t unicode) {
  if (unicode == u' ' || unicode == u'_') return true;
  if ((unicode >= u'A' && unicode <= u'Z') || (unicode >= u'a' && unicode <= u'z')) return true;
  if (unicode < u'0' || unicode > u'9') return false;
  const int held = mod & ~kLockBits;
  // A digit with only shift held is refused, even with caps lock on; with shift and ctrl together
  // it is accepted.
  const bool shiftOnly = held != 0 && (held & ~(KMOD_LSHIFT | KMOD_RSHIFT)) == 0;
  return !shiftOnly;
}

// Escape with a modifier other than the lock keys is refused before anyone hears it. Turning
// master input off silences the cast only; the script still gets the key.
bool AnimationManager::KeyDown(SDLKey key, SDLMod mod, char16_t unicode) {
  if (key == SDLK_ESCAPE && (mod & ~kLockBits) != 0) return false;
  const char16_t ch = TranslateKey(key, mod, unicode);
  const bool alnum = AlphaNumeric(key, mod, unicode);
  if (_masterInput && _currentCast->KeyDown(key, mod, ch, alnum)) return true;
  return _script ? _script->KeyDown(key, mod, ch, alnum) : false;
}

// Modifiers are those at release: if ctrl goes down while escape is held, the press was passed on
// but the release is not.
bool AnimationManager::KeyUp(SDLKey key, SDLMod mod, char16_t unicode) {
  if (key == SDLK_ESCAPE && (mod & ~kLockBits) != 0) return false;
  const char16_t ch = TranslateKey(key, mod, unicode);
  const bool alnum = AlphaNumeric(key, mod, unicode);
  if (_masterInput && _currentCast->KeyUp(key, mod, ch, alnum)) return true;
  return _script ? _script->KeyUp(key, mod, ch, alnum) : false;
}

// ---------------------------------------------------------------- pointer position

void AnimationManager::MouseWarped(int x, int y) {
  // Stored as given, without translation; the next delivered mouse event converts the warp
  // position.
  _lastMouseX = _lastPadX = x;
  _lastMouseY = _lastPadY = y;
  _warpX = x;
  _warpY = y;
  _warpCountdown = kWarpFrames;
}

// With the member at 100 and scale 2, x = 151 gives 25.5, cut to 25, and x = 99 gives -0.5, cut to
// 0. Adding the host stage's translation of 0 carries in the offsets of outer stages, recursively.
int AnimationManager::TranslateX(int x) {
  if (_primary || !_hostMember) return x;
  const int local = static_cast<int>(std::trunc((x - _hostMember->GetScaledX()) / static_cast<double>(_hostMember->GetScaleX())));
  AnimationManager* host = _hostMember->GetAnimationManager();
  return host ? host->TranslateX(0) + local : local;
}

int AnimationManager::TranslateY(int y) {
  if (_primary || !_hostMember) return y;
  const int local = static_cast<int>(std::trunc((y - _hostMember->GetScaledY()) / static_cast<double>(_hostMember->GetScaleY())));
  AnimationManager* host = _hostMember->GetAnimationManager();
  return host ? host->TranslateY(0) + local : local;
}

// A nested stage asks the member that shows it.
void AnimationManager::TransmogrifyCoordinates(int& x, int& y) {
  if (_stageHost) _stageHost->TransmogrifyCoordinates(x, y);
}

// A false answer makes ProcessMouseEvents delete the event undelivered.
bool AnimationManager::MouseEventFilter(Event* event) { return !_stageHost || _stageHost->MouseEventFilter(event); }

bool AnimationManager::JoystickEventFilter(Event* event) {
  return !_stageHost || _stageHost->JoystickEventFilter(event);
}
