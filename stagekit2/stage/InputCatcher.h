#pragma once
// Sees the input that reaches a cast whether a member took it or not, and is
// asked last for keys. "taken" is true when a member or dialog took the input.
#include <SDL.h>

class CastMember;

class InputCatcher {
 public:
  virtual ~InputCatcher() = default;

  virtual void MouseDown(int x, int y, int button, bool taken) {}
  virtual void MouseUp(int x, int y, int button, bool taken) {}
  virtual void MouseDrag(int x, int y, bool taken) {}
  virtual void MouseMove(int x, int y, bool taken) {}
  virtual void MouseHover(int x, int y, bool overMember) {}
  virtual void MouseHoverEnded(int x, int y, bool taken) {}
  virtual void MouseWheelDown(int x, int y, bool taken) {}
  virtual void MouseWheelUp(int x, int y, bool taken) {}
  virtual void JoystickButtonDown(int x, int y, int button, bool taken) {}
  virtual void JoystickButtonUp(int x, int y, int button, bool taken) {}
  virtual void JoystickTriggerMove(int x, int button, bool taken) {}
  virtual void JoystickMove(int x, int y, int joyData, int button, bool taken) {}
  // Asked only for keys no member took; true consumes the key.
  virtual bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) { return false; }
  virtual bool KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) { return false; }
  // A drop or click found no receiver that accepts the member; anyContained is
  // true when some receiver held the point but refused.
  virtual void NoReceiverAccepts(CastMember* member, bool isDrop, bool anyContained) {}
};
