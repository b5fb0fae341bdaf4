#pragma once
// Input-method composition for dialog text items. Idle until an application
// stores one in its IME slot (Application::SetIme); the main loop then asks it
// once per pass and offers it every key first.
//
// This is the start of the class: with no composition under way every key is
// delivered and a check does nothing; the composition itself joins it later.
#include <SDL.h>

#include "stagekit2/core/Debug.h"

class ImeHandler : public Debug {
 public:
  ImeHandler();
  ~ImeHandler() override;

  // Handles one input-method event.
  void ImeCheck();
  // 0 withholds the key from the application, 1 delivers it.
  int OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode);
  int OnKeyUp(SDLKey key, SDLMod mod, char16_t unicode);
};
