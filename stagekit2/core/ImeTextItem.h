#pragma once
// What the input-method handler needs of the text item that takes composed
// text: a dialog's text item implements it. Positions are screen positions;
// the cast is the one the item's dialog lies on.
#include <string>

class Cast;

class ImeTextItem {
 public:
  virtual ~ImeTextItem() = default;

  // The owner dialog's position plus the item's offset within it.
  virtual int GetScreenX() = 0;
  virtual int GetScreenY() = 0;
  virtual std::u16string GetText() = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual Cast* GetCast() = 0;
};
