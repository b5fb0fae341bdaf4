/*
 * Renders the composed text once per change and blits that stored surface on each paint, clipped
 * to the member's box. SetText replaces the surface and asks for a repaint. The member owns the
 * surface, and its destructor runs the gone handler last.
 */
#include "stagekit2/stage/ImeCompositionText.h"

#include <algorithm>

#include "stagekit2/core/Font.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/TextSurface.h"

namespace {
// The input-method handler below the stage makes its member through this.
const bool s_compositionMakerSet = ImeComposition::SetMaker(
    [](Cast* cast, Font* font, const Color& colour, int width, int x, int y, int priority) -> ImeComposition* {
      return new ImeCompositionText(cast, font, colour, width, x, y, priority);
    });
}  // namespace

ImeCompositionText::ImeCompositionText(MemberCast* cast, Font* font, const Color& colour, int width, int x, int y,
                                       int priority)
    : CastMember(cast, x, y, priority), _font(font), _colour(colour) {
  SetName(u"ImeCompositionText");
  // Both sizes are kept at 1 or more, even with a null font.
  SetDimensions(std::max(width, 1), std::max(font ? font->LineSkip() : 0, 1));
  Show();
}

ImeCompositionText::~ImeCompositionText() {
  delete _rendered;
  if (_gone) _gone();
}

void ImeCompositionText::Discard() {
  // The cast deletes the member at the end of the frame; without a cast it is gone when this
  // returns.
  if (Cast* cast = GetCast())
    cast->SafeDelete(this);
  else
    delete this;
}

void ImeCompositionText::SetText(const std::u16string& text) {
  if (text == _text) return;
  _text = text;
  delete _rendered;
  _rendered = nullptr;
  // Empty text leaves no surface, so Paint draws nothing and the repaint below clears the old
  // text.
  if (!_text.empty() && _font) {
    Color colour = _colour;
    _rendered = new TextSurface(_text, _font, colour, 255, 0);
  }
  Repaint();
}

void ImeCompositionText::Paint(Canvas* canvas, Rectangle* rect) {
  if (!canvas || !_rendered || !_rendered->GetSurface()) return;
  const Rectangle saved = canvas->GetClipRect();
  Rectangle clip = GetRect();
  if (rect) clip.Intersect(*rect);
  canvas->SetClipRect(clip);
  _rendered->Blit(canvas, GetX(), GetY());
  // The canvas is shared, so a clip left narrowed would cut off whatever is painted next.
  canvas->SetClipRect(saved);
}
