/*
 * Text is rendered ahead into surfaces, and Paint copies them to the canvas. Init stores text and
 * colours, then goes through SetFont and SetText, which measure the text, size the member and
 * build the three surfaces; the colour setters later rebuild just the ones they affect.
 * _shownSurface owns nothing: it points at the normal or the highlight surface, the pointer
 * handlers switch it, and a rebuild of either one sets it back to the normal surface.
 * Justification, shadow distance and shadow flags are plain values that Paint reads.
 */
#include "stagekit2/members/CastMemberText.h"

#include <cstdlib>
#include <locale>

#include "stagekit2/core/Font.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/MemberFont.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/TextSurface.h"

CastMemberText::CastMemberText() : CastMember() { SetName(u"CastMemberText"); }

CastMemberText::CastMemberText(MemberCast* cast, std::u16string text, Font* font, const Color& color,
                               const Color& color2, const Color& shadowColor, int width, int x, int y, int priority)
    : CastMember(cast, x, y, priority) {
  SetName(u"CastMemberText");
  Init(std::move(text), font, color, color2, shadowColor, width);
}

// _shownSurface is left out because it points at one of the first two surfaces; deleting it too
// would free that one twice.
CastMemberText::~CastMemberText() {
  delete _surface1;
  delete _surface1Hi;
  delete _surface2;
}

// Init may run again on a member that already shows text, so the old surfaces are freed here. The
// first run relies on the null initialisers in the class, since delete on null does nothing.
void CastMemberText::ResetDefaults() {
  _justification = 1;
  _shadowDist = 1;
  _font = nullptr;
  _buttonListener = nullptr;
  _extraShadow = false;
  _noShadow = false;
  delete _surface1;
  delete _surface1Hi;
  delete _surface2;
  // The pointers must be null before SetFont runs, because each refresh deletes the surface it
  // replaces.
  _surface1 = _surface1Hi = _surface2 = _shownSurface = nullptr;
}

void CastMemberText::Init(std::u16string text, Font* font, const Color& color, const Color& color2,
                          const Color& shadowColor, int width) {
  ResetDefaults();
  _text = std::move(text);
  _textWidth = width < 1 ? 1 : width;
  _color = color;
  _color2 = color2;
  _shadowColor = shadowColor;
  SetFont(font);
  if (_color != _color2) {
    AllowInput(true);
    AllowClicks(true);
  }
}

void CastMemberText::ResizeToText() {
  // The shadow needs the same room on whichever side it falls: width 100, text height 12 and a
  // distance of -2 give 102 by 14.
  const int d = std::abs(_shadowDist);
  SetDimensions(_textWidth + d, _textSize.h + d);
}

void CastMemberText::SetFont(Font* font) {
  Repaint();
  _font = MemberFont::OrDefault(font, *this);
  SetText(_text);
  ResizeToText();
  Repaint();
}

// The text is measured before the member is resized, with a Repaint on either side of the change.
// A highlight being shown gives way to the normal colour until the next pointer event.
void CastMemberText::SetText(const std::u16string& text) {
  Repaint();
  _text = text;
  _textSize = StringUtils::TextDim(_text, _font);
  ResizeToText();
  RefreshSurface2();
  RefreshSurface1();
  RefreshSurface1Hi();
  Repaint();
}

void CastMemberText::SetTextNumber(int n, bool grouped) {
  SetText(grouped ? StringUtils::FormatNum(n, std::locale()) : Text::Format(u"%d", n));
}

std::u16string CastMemberText::GetText() { return _text; }
int CastMemberText::GetTextW() { return _textSize.w; }
int CastMemberText::GetActualWidth() { return _surface1 ? _surface1->GetW() : 0; }

// At the member's alpha: a faded text stays faded when its text or a colour changes.
TextSurface* CastMemberText::Render(Color& colour) { return new TextSurface(_text, _font, colour, GetAlpha(), 0); }

void CastMemberText::RefreshSurface1() {
  delete _surface1;
  _surface1 = Render(_color);
  _shownSurface = _surface1;
}

void CastMemberText::RefreshSurface1Hi() {
  delete _surface1Hi;
  _surface1Hi = Render(_color2);
  // _shownSurface may still point at the surface just deleted, so it goes back to the normal one.
  _shownSurface = _surface1;
}

void CastMemberText::RefreshSurface2() {
  delete _surface2;
  _surface2 = Render(_shadowColor);
}

void CastMemberText::SetColor(Color& color) {
  _color = color;
  RefreshSurface1();
  Repaint();
}

// Switches input on without comparing the colours, unlike Init, since the highlight appears only
// through pointer events.
void CastMemberText::SetColor2(Color& color) {
  _color2 = color;
  RefreshSurface1Hi();
  AllowInput(true);
  AllowClicks(true);
  Repaint();
}

void CastMemberText::SetColorBoth(Color& color) {
  _color = color;
  _color2 = color;
  RefreshSurface1();
  RefreshSurface1Hi();
  Repaint();
}

void CastMemberText::SetShadowColor(Color& color) {
  _shadowColor = color;
  RefreshSurface2();
  Repaint();
}

void CastMemberText::Justify(int justification, bool) { _justification = justification; }
void CastMemberText::SetShadowDist(int distance) { _shadowDist = distance; }
void CastMemberText::SetExtraShadow(bool on) { _extraShadow = on; }
void CastMemberText::SetNoShadow(bool on) { _noShadow = on; }
void CastMemberText::SetButtonListener(ButtonListener* listener) { _buttonListener = listener; }
int CastMemberText::GetClassMemberType() { return kTypeCode; }

// With a member 102 wide, a shadow distance of 2 and text 40 wide, centred text starts at 31 and
// right-aligned text at 60. Text wider than the member gives a negative offset, and Paint cuts off
// what sticks out.
int CastMemberText::JustifyOffset() {
  switch (_justification) {
    case 2:
      return (GetW() - _textSize.w) / 2;
    case 3:
      // The shadow takes |distance| on one side or the other: the text ends
      // at the right edge either way.
      return GetW() - std::abs(_shadowDist) - _textSize.w;
    default:
      return 0;
  }
}

// For left-aligned text a distance of -3 moves the text 3 right and down, and the shadow, drawn at
// -3 from there, lands back on the member's corner.
int CastMemberText::TextShift() const { return _shadowDist < 0 ? -_shadowDist : 0; }

bool CastMemberText::Clicked(Receiver*, int button) {
  if (_buttonListener) _buttonListener->ButtonClicked(GetID(), button);
  return false;
}

void CastMemberText::ShowSurface(TextSurface* surface) {
  if (surface == _shownSurface) return;
  _shownSurface = surface;
  Repaint();
}

void CastMemberText::OnMouseEnter(int, int) { ShowSurface(_surface1Hi); }
void CastMemberText::OnMouseDown(int, int, int) { ShowSurface(_surface1Hi); }
void CastMemberText::OnMouseExit(int, int) { ShowSurface(_surface1); }
void CastMemberText::OnMouseUp(int, int, int) { ShowSurface(_surface1); }

void CastMemberText::OnMouseOver(int, int, bool inside) {
  _shownSurface = inside ? _surface1Hi : _surface1;
  Repaint();
}

void CastMemberText::OnAlpha(int) {
  for (TextSurface* s : {_surface1, _surface1Hi, _surface2})
    if (s && s->GetSurface()) s->SetAlpha(GetAlpha());
  Repaint();
}

void CastMemberText::CheckDropShadow() {
  // The drop shadow is made once per shadow surface, on the first paint that needs it; later
  // paints leave here.
  if (!ShowDropShadow() || !_surface2 || _surface2->GetDropShadow()) return;
  Color colour = GetShadowColor();
  // The shadow is made at full strength and a text surface fades only when
  // its alpha changes: back to full first, then both down to the member's.
  _surface2->SetAlpha(255);
  _surface2->CreateDropShadow(colour, GetShadowAlpha());
  _surface2->SetAlpha(GetAlpha());
}

bool CastMemberText::ShowsNothing() {
  const Rectangle& area = GetTotalScreenRect();
  return OutsideStage(area.x, area.y, area.x + area.w, area.y + area.h);
}

void CastMemberText::Paint(Canvas* canvas, Rectangle* clip) {
  if (!canvas) return;
  CheckDropShadow();
  // Nothing of the member reaches outside the area it marks dirty, or its
  // pixels would stay behind after it moves.
  Rectangle area(GetTotalScreenRect());
  if (clip) area.Intersect(*clip);
  if (area.IsEmpty()) return;
  // A named object, so it lives until Paint returns and spans each blit below; a temporary would
  // end on this line.
  const CanvasClip clipped(canvas, &area);

  const int x = GetX() + JustifyOffset() + TextShift();
  const int y = GetY() + TextShift();
  if (ShowDropShadow() && _surface2 && _surface2->GetDropShadow()) {
    const Pt offset = GetShadowPos();
    // The offset follows the member's scale: 4 at a scale of 0.5 becomes 2. SDL takes only x and y
    // from the target rectangle and writes the clipped result back into it, hence a local one.
    SDL_Rect at{static_cast<Sint16>(x + static_cast<int>(offset.x * GetScaleX())),
                static_cast<Sint16>(y + static_cast<int>(offset.y * GetScaleY())), 0, 0};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(_surface2->GetDropShadow(), nullptr, canvas->GetSurface(), &at);
  }
  if (!_noShadow && _surface2) {
    _surface2->Blit(canvas, x + _shadowDist, y + _shadowDist);
    if (_extraShadow) _surface2->Blit(canvas, x + _shadowDist + 1, y + _shadowDist + 1);
  }
  if (_shownSurface) _shownSurface->Blit(canvas, x, y);
}
