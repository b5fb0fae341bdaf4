#pragma once
// A tooltip: lines of text on a filled box with a one-pixel outline, shown
// beside the pointer and faded in and out. A member with a tooltip
// configuration makes one when the pointer rests on it and fades it out when
// the pointer leaves (see CastMember::OnMouseHover).
//
// The configuration's sections: "background" (backcolor, borderscolor),
// "font" (font, fontcolor, spacing, spacingvert), "margins" (left, right,
// top, bottom), "appearance" (fadein, fadeout, fadealphamax, alignment,
// cursoroffsetx, cursoroffsety) and "bodytext", one line per key in the order
// of the keys.
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/HoverTooltip.h"

class ConfigFile;
class Font;
class ImageResource;
class MemberCast;

class CastMemberTooltip : public CastMemberImage, public HoverTooltip {
 public:
  static constexpr int kTypeCode = 14;

  CastMemberTooltip();
  // One line of text; left-aligned, beside nothing (no pointer offsets).
  CastMemberTooltip(MemberCast* cast, std::u16string text, Font* font, Color& fontColor, int x, int y, int priority,
                    int spacing, int spacingVert);
  // At the pointer position (x, y), read from the file at path when it is
  // not empty, else from config (which stays the caller's).
  CastMemberTooltip(MemberCast* cast, const std::u16string& path, int x, int y, int priority, ConfigFile* config);
  ~CastMemberTooltip() override;

  // Draws the box and its lines into a new sheet and shows it beside the
  // point it was placed for.
  virtual void CreateImage();
  virtual Color GetColorBackground();
  virtual Color GetColorBorders();
  virtual std::u16string GetTextLine(int i);
  virtual int GetTextLinesCount();
  virtual int GetTextW();
  virtual int GetTextH();
  virtual int GetSpacing();
  virtual int GetSpacingVert();
  int GetFadeOutSpeed() override;
  int GetFadeInSpeed() override;
  int GetFadeAlphaMax() override;
  virtual void SetColorBackground(Color& color, bool rebuild);
  virtual void SetColorBorders(Color& color, bool rebuild);
  virtual void SetColorFont(Color& color, bool rebuild);
  virtual void SetFont(Font* font);
  virtual void SetSpacing(int spacing, bool rebuild);
  virtual void SetSpacingVert(int spacing, bool rebuild);
  virtual void SetFadeOutSpeed(int ms);
  virtual void SetFadeInSpeed(int ms);
  virtual void SetFadeAlphaMax(int alpha);
  // Places the box beside the pointer position (x, y).
  void MoveWithOffsets(int x, int y) override;
  // Lines outside 0 .. count - 1 are ignored. Nothing is redrawn.
  virtual void SetTextLine(const std::u16string& text, int i);
  virtual void SetTextLinesCount(int n);

  int GetClassMemberType() override;
  void SetDropShadow(int dx, int dy, Color colour, int alpha) override;
  CastMember* AsMember() override { return this; }

  int GetAlignment() const { return _alignment; }
  Pt GetCursorOffset() const { return Pt(_cursorOffsetX, _cursorOffsetY); }
  Dimension GetBoxSize() const { return Dimension(_imageW, _imageH); }
  Font* GetFont() const { return _font; }

 private:
  void LoadFromConfig(ConfigFile* config);
  // The box's own set-up. It hides the text set-up of a picture member: the
  // box draws its lines itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  void Init();
#pragma GCC diagnostic pop
  // The point the box is placed beside: where it was put, less the offsets
  // and the height it was given when it was last placed.
  Pt Anchor();

  Color _backColor{0, 0, 0, 255};
  Color _bordersColor{0, 0, 0, 255};
  Color _fontColor{0, 0, 0, 255};
  Font* _font = nullptr;
  ImageResource* _sheet = nullptr;
  std::vector<std::u16string> _lines;
  Dimension _textSize;
  int _imageW = 0;
  int _imageH = 0;
  int _spacing = 0;
  int _spacingVert = 0;
  int _fadeInSpeed = 250;
  int _fadeOutSpeed = 250;
  int _fadeAlphaMax = 255;
  int _alignment = 2;
  int _marginLeft = 5;
  int _marginRight = 5;
  int _marginTop = 5;
  int _marginBottom = 5;
  int _cursorOffsetX = 5;
  int _cursorOffsetY = 5;
  bool _placed = false;
};
