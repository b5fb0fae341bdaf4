#pragma once
// Text as an image member: the text is rendered with a font and a colour into
// a one-frame sheet of the member's own, which it then shows like any image
// (moves, fades, scaling, animation states). It offers letter spacing, word
// wrapping within a line width with "@" as an optional line break, left,
// centred or right alignment, extra space between wrapped lines, automatic
// sizing, and pinning the text's anchor to an x. Animation states change its
// text, colour and spacing through the commands Text, FontCol and Spacing.
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/members/CastMemberImage.h"

class Font;
class ImageResource;
class MemberCast;
class TextSurface;

class CastMemberTextImage : public CastMemberImage {
 public:
  static constexpr int kTypeCode = 11;

  // Joins the default cast, without text.
  CastMemberTextImage();
  // width 0 (or below) sizes the member to its text.
  CastMemberTextImage(MemberCast* cast, std::u16string text, Font* font, const Color& color, int x, int y, int priority,
                      int width, int spacing);
  // A member of an animation configuration; the configuration's Init section
  // gives text, font, colour and the rest.
  CastMemberTextImage(const std::u16string& name, ConfigFile* config, CueListener* owner,
                      RemoveListener* removeListener);
  ~CastMemberTextImage() override;
  // Its text is drawn again into the picture: never taken for clear, only
  // for off its stage.
  bool ShowsNothing() override { return OffStage(); }

  // Renders the text into a new sheet and shows it.
  virtual void CreateImage();
  virtual Color GetColor();
  virtual std::u16string GetText();
  virtual void SetAutoSize(bool on);
  virtual void SetColor(Color& color, bool rebuild);
  // Without a font the one registered as "FONT_DEFAULT"; renders.
  virtual void SetFont(Font* font);
  // With resize the member is measured afresh; an empty text shows one blank.
  virtual void SetText(const std::u16string& text, bool resize);
  virtual void SetTextNumber(int n, bool grouped);
  virtual int GetTextW();
  virtual void SetSpacing(int spacing, bool rebuild);
  virtual void SetUseAtAsLineBreak(bool on);
  virtual void SetWrap(bool on);
  virtual void SetBump(int bump);
  // Keeps the text's anchor (left edge, centre or right edge) at x.
  virtual void Pin(int x);

  int GetClassMemberType() override;
  void SetDropShadow(int dx, int dy, Color colour, int alpha) override;
  void TrySetText() override;
  void TrySetSpacing() override;
  void Init(std::u16string text, Font* font, const Color& colour, int width, int spacing) override;
  // 1 left, 2 centred, 3 right.
  void Justify(int justification, bool rebuild) override;

  // What callers and tests read.
  Font* GetFont() const { return _font; }
  int GetJustification() const { return _justification; }
  int GetSpacing() const { return _spacing; }
  bool GetAutoSize() const { return _autoSize != 0; }
  Dimension GetTextSize() const { return _textSize; }
  ImageResource* GetSheet() const { return _sheet; }

 private:
  // The text's width in the font with the spacing after every character but
  // the last; 0 for an empty text.
  int SpacedWidth(const std::u16string& text);
  // The width the wrapping measures a piece of text by: the spacing after
  // every character.
  int MeasuredWidth(const std::u16string& text);
  void RenderOneLine();
  void RenderWrapped();
  // A blank, fully transparent one-frame sheet with an alpha channel.
  ImageResource* NewSheet(int w, int h);
  // Where a line of width lineW starts within width w, by the justification.
  int AlignedX(int w, int lineW) const;
  // The new sheet takes the old one's place on the member.
  void ShowSheet(ImageResource* sheet);

  int _autoSize = 1;
  Color _color{0, 0, 0, 255};
  Font* _font = nullptr;
  int _justification = 2;
  ImageResource* _sheet = nullptr;
  std::u16string _text;
  Dimension _textSize;
  int _textWidth = 0;
  int _spacing = 0;
  bool _useAtAsLineBreak = false;
  bool _wrap = false;
  int _bump = 0;
};
