#pragma once
// Turns each SDL event, and each event the pad readers make, into a call of
// one virtual handler. Every handler does nothing by default; the framework
// and the game override what they need.
#include <SDL.h>

#include <cstdint>

#include "stagekit2/core/Application.h"

class EventHandler : public Application {
 public:
  EventHandler();

  // Routes the event; FilterEvent answering true stops it first.
  void OnEvent(SDL_Event* event) override;

  virtual bool FilterEvent(SDL_Event* event);
  virtual void OnInputFocus();
  virtual void OnInputBlur();
  virtual void OnMouseFocus();
  virtual void OnMouseBlur();
  virtual void ResetScreenMode();
  virtual void OnMinimize();
  virtual void OnRestore();
  virtual void OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode);
  virtual void OnKeyUp(SDLKey key, SDLMod mod, char16_t unicode);
  // fromPad: the motion was made by a game pad, with x and y 0 and the
  // stick or D-pad motion in xrel and yrel.
  virtual void OnMouseMove(uint16_t x, uint16_t y, int16_t xrel, int16_t yrel, bool left, bool right, bool middle,
                           bool fromPad);
  virtual void OnLButtonDown(uint16_t x, uint16_t y);
  virtual void OnLButtonUp(uint16_t x, uint16_t y);
  virtual void OnRButtonDown(uint16_t x, uint16_t y);
  virtual void OnRButtonUp(uint16_t x, uint16_t y);
  virtual void OnMButtonDown(uint16_t x, uint16_t y);
  virtual void OnMButtonUp(uint16_t x, uint16_t y);
  virtual void OnWheelButtonDown(uint16_t x, uint16_t y);
  virtual void OnWheelButtonUp(uint16_t x, uint16_t y);
  virtual void OnJoyAxis(uint8_t which, uint8_t axis, int16_t value);
  virtual void OnJoyButtonDown(uint8_t which, uint8_t button);
  virtual void OnJoyButtonUp(uint8_t which, uint8_t button);
  virtual void OnJoyHat(uint8_t which, uint8_t hat, uint8_t value);
  virtual void OnJoyBall(uint8_t which, uint8_t ball, int16_t xrel, int16_t yrel);
  // kind: the event type, 203 (left stick) or 204 (right stick).
  virtual void OnJoystickMove(uint8_t pad, uint8_t kind, uint8_t code, int16_t x, int16_t y);
  virtual void OnJoystickButtonDown(uint8_t pad, uint8_t code);
  virtual void OnJoystickButtonUp(uint8_t pad, uint8_t code);
  virtual void OnJoystickTrigger(uint8_t pad, uint8_t code, int16_t x, int16_t y);
  virtual void OnResize(int w, int h);
  virtual void OnExpose();
  // Every event type without a handler of its own, read as SDL's user event.
  virtual void OnUser(uint8_t type, int code, void* data1, void* data2);

  // Whether the last input event routed came from a game pad.
  bool UsedJoystick() const { return m_usedJoystick; }

 private:
  void RouteActive(const SDL_ActiveEvent& active);
  void RouteButtonDown(const SDL_MouseButtonEvent& button);
  void RouteButtonUp(const SDL_MouseButtonEvent& button);
  void RoutePadMotion(const SDL_Event& event);

  bool m_usedJoystick = false;
};
