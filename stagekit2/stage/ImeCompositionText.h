#pragma once
// The member that shows the text an input method is composing, in one colour
// and one line, over the item that will receive it. It joins its cast shown.
// The input-method handler below the stage makes it through the maker this
// file registers, and drives it as an ImeComposition.
#include <functional>
#include <string>
#include <utility>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/ImeComposition.h"
#include "stagekit2/stage/CastMember.h"

class Font;
class MemberCast;
class TextSurface;

class ImeCompositionText : public CastMember, public ImeComposition {
 public:
  // The box is width wide and one line of the font high.
  ImeCompositionText(MemberCast* cast, Font* font, const Color& colour, int width, int x, int y, int priority);
  ~ImeCompositionText() override;

  // Called from the destructor, so whoever refers to the member can forget it
  // when its cast deletes it.
  void SetGoneHandler(std::function<void()> gone) override { _gone = std::move(gone); }
  void SetText(const std::u16string& text) override;
  std::u16string GetText() const override { return _text; }
  void Hide() override { CastMember::Hide(); }
  void Discard() override;
  ImeCompositionText* Member() override { return this; }
  void Paint(Canvas* canvas, Rectangle* rect) override;

 private:
  Font* _font;
  Color _colour;
  std::u16string _text;
  TextSurface* _rendered = nullptr;
  std::function<void()> _gone;
};
