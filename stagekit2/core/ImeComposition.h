#pragma once
// What the input-method handler (ImeHandler) needs of the member that shows
// the text being composed over the item that will receive it. That member is
// a cast member, so it lives with the stage (ImeCompositionText), which
// registers how one is made when the library loads: core knows no cast.
#include <functional>
#include <string>

class Cast;
class Color;
class Font;
class ImeCompositionText;

class ImeComposition {
 public:
  // A new composition shown in the cast at (x, y), width wide and one line
  // of the font high.
  using Maker = ImeComposition* (*)(Cast* cast, Font* font, const Color& colour, int width, int x, int y,
                                    int priority);
  // True, so that a constant of the registering file can set it.
  static bool SetMaker(Maker maker);
  // Null when no maker is registered.
  static ImeComposition* Make(Cast* cast, Font* font, const Color& colour, int width, int x, int y, int priority);

  virtual ~ImeComposition() = default;

  // Called from the destructor, so whoever refers to the composition can
  // forget it when its cast deletes it.
  virtual void SetGoneHandler(std::function<void()> gone) = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual std::u16string GetText() const = 0;
  virtual void Hide() = 0;
  // Deleted through its cast at the end of a frame; outside a cast at once.
  virtual void Discard() = 0;
  // The member itself, for the text item that draws its caret after it.
  virtual ImeCompositionText* Member() = 0;
};
