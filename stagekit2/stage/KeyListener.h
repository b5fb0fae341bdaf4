#pragma once
// Told by a text-entry member of the keys it handled. Defaults do nothing.
#include <SDL.h>

#include <string>

class CastMember;

class KeyListener {
 public:
  virtual ~KeyListener() = default;

  // Return was pressed; text is the member's current text.
  virtual void OnEnterKey(CastMember* member, std::u16string text) {}
  // Any other handled key; text is the text after the key.
  virtual void OnKeyDown(CastMember* member, SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric,
                         std::u16string text) {}
};
