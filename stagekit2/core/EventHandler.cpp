/*
 * Sorts each SDL event by its type and hands it on to virtual handlers whose default bodies do
 * nothing, so a subclass overrides only what it needs. OnEvent is the way in: it asks FilterEvent
 * first, offers keys to the input method handler, and leaves focus, button and pad motion events
 * to small routing methods. Pad presses arrive in SDL's button layout and share the mouse routers.
 * Where m_usedJoystick changes, it does so before the handler runs, so UsedJoystick already
 * answers for the event in hand.
 */
#include "stagekit2/core/EventHandler.h"

#include "stagekit2/core/ImeHandler.h"
#include "stagekit2/core/JoystickXInput.h"

EventHandler::EventHandler() { SetName(u"EventHandler"); }

void EventHandler::OnEvent(SDL_Event* event) {
  // A filtered event changes nothing here, not even m_usedJoystick.
  if (!event || FilterEvent(event)) return;
  switch (event->type) {
    case SDL_ACTIVEEVENT:
      RouteActive(event->active);
      break;
    case SDL_KEYDOWN: {
      // The flag changes before the input method is asked, so a key it swallows still counts as
      // keyboard use.
      m_usedJoystick = false;
      const SDL_keysym& k = event->key.keysym;
      ImeHandler* ime = GetIme();
      // An answer of 0 means the input method has used the key, and OnKeyDown is not called. With
      // no input method handler, or any other answer, the key goes on as usual.
      if (ime && ime->OnKeyDown(k.sym, k.mod, k.unicode) == 0) break;
      OnKeyDown(k.sym, k.mod, k.unicode);
      break;
    }
    case SDL_KEYUP: {
      m_usedJoystick = false;
      const SDL_keysym& k = event->key.keysym;
      ImeHandler* ime = GetIme();
      if (ime && ime->OnKeyUp(k.sym, k.mod, k.unicode) == 0) break;
      OnKeyUp(k.sym, k.mod, k.unicode);
      break;
    }
    // m_usedJoystick stays as it is: moving the mouse alone does not end pad use, while a click or
    // a key does.
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event->motion;
      OnMouseMove(m.x, m.y, m.xrel, m.yrel, m.state & SDL_BUTTON_LMASK, m.state & SDL_BUTTON_RMASK,
                  m.state & SDL_BUTTON_MMASK, false);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      m_usedJoystick = false;
      RouteButtonDown(event->button);
      break;
    case PadEvent::kMouseDown:
      m_usedJoystick = true;
      RouteButtonDown(event->button);
      break;
    case SDL_MOUSEBUTTONUP:
      m_usedJoystick = false;
      RouteButtonUp(event->button);
      break;
    case PadEvent::kMouseUp:
      m_usedJoystick = true;
      RouteButtonUp(event->button);
      break;
    case SDL_JOYAXISMOTION:
      m_usedJoystick = true;
      OnJoyAxis(event->jaxis.which, event->jaxis.axis, event->jaxis.value);
      break;
    case SDL_JOYBALLMOTION:
      m_usedJoystick = true;
      OnJoyBall(event->jball.which, event->jball.ball, event->jball.xrel, event->jball.yrel);
      break;
    case SDL_JOYHATMOTION:
      m_usedJoystick = true;
      OnJoyHat(event->jhat.which, event->jhat.hat, event->jhat.value);
      break;
    case SDL_JOYBUTTONDOWN:
      m_usedJoystick = true;
      OnJoyButtonDown(event->jbutton.which, event->jbutton.button);
      break;
    case SDL_JOYBUTTONUP:
      m_usedJoystick = true;
      OnJoyButtonUp(event->jbutton.which, event->jbutton.button);
      break;
    // Listed so that they end here; without these labels they would fall to the default case and
    // reach OnUser.
    case SDL_QUIT:
    case SDL_SYSWMEVENT:
      break;
    case SDL_VIDEORESIZE:
      OnResize(event->resize.w, event->resize.h);
      break;
    case SDL_VIDEOEXPOSE:
      OnExpose();
      break;
    case PadEvent::kTriggers:
      m_usedJoystick = true;
      OnJoystickTrigger(PadEvent::Pad(*event), PadEvent::Code(*event), PadEvent::Value1(*event),
                        PadEvent::Value2(*event));
      break;
    case PadEvent::kButtonDown:
      m_usedJoystick = true;
      OnJoystickButtonDown(PadEvent::Pad(*event), PadEvent::Code(*event));
      break;
    case PadEvent::kButtonUp:
      m_usedJoystick = true;
      OnJoystickButtonUp(PadEvent::Pad(*event), PadEvent::Code(*event));
      break;
    case PadEvent::kLeftStick:
    case PadEvent::kRightStick:
      m_usedJoystick = true;
      OnJoystickMove(PadEvent::Pad(*event), event->type, PadEvent::Code(*event), PadEvent::Value1(*event),
                     PadEvent::Value2(*event));
      break;
    case PadEvent::kMouseMove:
      m_usedJoystick = true;
      RoutePadMotion(*event);
      break;
    // The user fields are read whatever the type is, so an OnUser override must check type before
    // it relies on code, data1 or data2.
    default:
      OnUser(event->type, event->user.code, event->user.data1, event->user.data2);
      break;
  }
}

// Several state bits can come in one event, so each is tested on its own instead of in a switch.
// For example, SDL_APPMOUSEFOCUS and SDL_APPINPUTFOCUS together with gain 0 call OnMouseBlur and
// then OnInputBlur.
void EventHandler::RouteActive(const SDL_ActiveEvent& active) {
  if (active.state & SDL_APPMOUSEFOCUS) {
    if (active.gain)
      OnMouseFocus();
    else
      OnMouseBlur();
  }
  if (active.state & SDL_APPINPUTFOCUS) {
    if (active.gain)
      OnInputFocus();
    else
      OnInputBlur();
  }
  if (active.state & SDL_APPACTIVE) {
    if (active.gain) {
      // The order matters to overrides: OnRestore can count on ResetScreenMode having run.
      ResetScreenMode();
      OnRestore();
    } else {
      OnMinimize();
    }
  }
}

// SDL 1.2 reports a wheel step as a press of its own button number, which is why the wheel sits
// among the presses. Other button numbers are ignored.
void EventHandler::RouteButtonDown(const SDL_MouseButtonEvent& b) {
  switch (b.button) {
    case SDL_BUTTON_LEFT: OnLButtonDown(b.x, b.y); break;
    case SDL_BUTTON_MIDDLE: OnMButtonDown(b.x, b.y); break;
    case SDL_BUTTON_RIGHT: OnRButtonDown(b.x, b.y); break;
    case SDL_BUTTON_WHEELUP: OnWheelButtonUp(b.x, b.y); break;
    case SDL_BUTTON_WHEELDOWN: OnWheelButtonDown(b.x, b.y); break;
    default: break;
  }
}

void EventHandler::RouteButtonUp(const SDL_MouseButtonEvent& b) {
  switch (b.button) {
    case SDL_BUTTON_LEFT: OnLButtonUp(b.x, b.y); break;
    case SDL_BUTTON_MIDDLE: OnMButtonUp(b.x, b.y); break;
    case SDL_BUTTON_RIGHT: OnRButtonUp(b.x, b.y); break;
    default: break;  // a wheel "release" means nothing
  }
}

void EventHandler::RoutePadMotion(const SDL_Event& event) {
  // The held buttons come from pad 0; with no pad there, nothing is held.
  const JoystickXInput* pad = GetJoystick(0);
  // The numbers follow SDL's order, 1 left, 2 middle, 3 right, while OnMouseMove takes left,
  // right, middle; hence 3 is asked before 2.
  const bool left = pad && pad->IsMouseButtonDown(1);
  const bool right = pad && pad->IsMouseButtonDown(3);
  const bool middle = pad && pad->IsMouseButtonDown(2);
  const SDL_MouseMotionEvent& m = event.motion;
  OnMouseMove(m.x, m.y, m.xrel, m.yrel, left, right, middle, true);
}

bool EventHandler::FilterEvent(SDL_Event*) { return false; }
void EventHandler::OnInputFocus() {}
void EventHandler::OnInputBlur() {}
void EventHandler::OnMouseFocus() {}
void EventHandler::OnMouseBlur() {}
void EventHandler::ResetScreenMode() {}
void EventHandler::OnMinimize() {}
void EventHandler::OnRestore() {}
void EventHandler::OnKeyDown(SDLKey, SDLMod, char16_t) {}
void EventHandler::OnKeyUp(SDLKey, SDLMod, char16_t) {}
void EventHandler::OnMouseMove(uint16_t, uint16_t, int16_t, int16_t, bool, bool, bool, bool) {}
void EventHandler::OnLButtonDown(uint16_t, uint16_t) {}
void EventHandler::OnLButtonUp(uint16_t, uint16_t) {}
void EventHandler::OnRButtonDown(uint16_t, uint16_t) {}
void EventHandler::OnRButtonUp(uint16_t, uint16_t) {}
void EventHandler::OnMButtonDown(uint16_t, uint16_t) {}
void EventHandler::OnMButtonUp(uint16_t, uint16_t) {}
void EventHandler::OnWheelButtonDown(uint16_t, uint16_t) {}
void EventHandler::OnWheelButtonUp(uint16_t, uint16_t) {}
void EventHandler::OnJoyAxis(uint8_t, uint8_t, int16_t) {}
void EventHandler::OnJoyButtonDown(uint8_t, uint8_t) {}
void EventHandler::OnJoyButtonUp(uint8_t, uint8_t) {}
void EventHandler::OnJoyHat(uint8_t, uint8_t, uint8_t) {}
void EventHandler::OnJoyBall(uint8_t, uint8_t, int16_t, int16_t) {}
void EventHandler::OnJoystickMove(uint8_t, uint8_t, uint8_t, int16_t, int16_t) {}
void EventHandler::OnJoystickButtonDown(uint8_t, uint8_t) {}
void EventHandler::OnJoystickButtonUp(uint8_t, uint8_t) {}
void EventHandler::OnJoystickTrigger(uint8_t, uint8_t, int16_t, int16_t) {}
void EventHandler::OnResize(int, int) {}
void EventHandler::OnExpose() {}
void EventHandler::OnUser(uint8_t, int, void*, void*) {}
