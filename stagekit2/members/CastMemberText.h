#pragma once
// A light text member: one line of TrueType text kept as up to three
// prepared surfaces (the normal colour, a second colour shown while the
// pointer is over it or a button is held on it, and an offset shadow copy)
// that it draws itself, justified within a fixed width. It derives the plain
// cast member, not the image member, so it costs no sprite sheet.
#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/stage/CastMember.h"

class ButtonListener;
class Font;
class TextSurface;

class CastMemberText : public CastMember {
 public:
  static constexpr int kTypeCode = 3;

  CastMemberText();
  CastMemberText(MemberCast* cast, std::u16string text, Font* font, const Color& color, const Color& color2,
                 const Color& shadowColor, int width, int x, int y, int priority);
  ~CastMemberText() override;

  virtual void Init(std::u16string text, Font* font, const Color& color, const Color& color2,
                    const Color& shadowColor, int width);
  virtual void SetExtraShadow(bool on);
  virtual void SetNoShadow(bool on);
  virtual void SetColor(Color& color);
  virtual void SetColor2(Color& color);
  virtual void SetColorBoth(Color& color);
  virtual void SetShadowColor(Color& color);
  // 1 left, 2 centred, 3 right; takes effect at the next paint.
  virtual void Justify(int justification, bool unused);
  // Where the text starts right of the member's x.
  virtual int JustifyOffset();
  // Offset of the shadow copy in x and y; the size follows at the next SetText.
  virtual void SetShadowDist(int distance);
  // Without a font the one registered as "FONT_DEFAULT"; with neither no text is shown.
  virtual void SetFont(Font* font);
  virtual void SetText(const std::u16string& text);
  virtual void SetTextNumber(int n, bool grouped);
  virtual std::u16string GetText();
  virtual void RefreshSurface1();
  virtual void RefreshSurface1Hi();
  virtual void RefreshSurface2();
  virtual void SetButtonListener(ButtonListener* listener);
  virtual void CheckDropShadow();
  // The rendered width of the text in its normal colour.
  virtual int GetActualWidth();
  // The measured width of the text.
  virtual int GetTextW();

  int GetClassMemberType() override;
  void OnMouseEnter(int x, int y) override;
  void OnMouseExit(int x, int y) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseOver(int x, int y, bool inside) override;
  bool Clicked(Receiver* receiver, int button) override;
  void Paint(Canvas* canvas, Rectangle* clip) override;
  // It paints only within the area it marks dirty: nothing while that lies off its stage.
  bool ShowsNothing() override;
  void OnAlpha(int alpha) override;

  // What the tests and callers read.
  int GetJustification() const { return _justification; }
  int GetShadowDist() const { return _shadowDist; }
  Font* GetFont() const { return _font; }
  bool ShowsHighlight() const { return _shownSurface && _shownSurface == _surface1Hi; }

 private:
  void ResetDefaults();
  TextSurface* Render(Color& colour);
  void ResizeToText();
  // Shows surface, repainting when that changes what is shown.
  void ShowSurface(TextSurface* surface);
  // Where the text sits right of and below the member's corner: a negative
  // shadow distance moves the text so that its shadow stays inside too.
  int TextShift() const;

  std::u16string _text;
  Dimension _textSize;
  int _justification = 1;
  int _shadowDist = 1;
  Font* _font = nullptr;
  int _textWidth = 1;
  Color _color{0, 0, 0, 255};
  Color _color2{0, 0, 0, 255};
  Color _shadowColor{0, 0, 0, 255};
  ButtonListener* _buttonListener = nullptr;
  bool _extraShadow = false;
  bool _noShadow = false;
  TextSurface* _surface1 = nullptr;
  TextSurface* _surface1Hi = nullptr;
  TextSurface* _surface2 = nullptr;
  TextSurface* _shownSurface = nullptr;
};
