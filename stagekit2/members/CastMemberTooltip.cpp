/*
 * Draws lines of text into a boxed picture and keeps it beside a point on the stage. The
 * constructors fill the fields from their arguments or from a configuration, then Init draws the
 * sheet and starts the fade-in. CreateImage draws from the current fields and can run again after
 * a change, which several setters do when asked to rebuild. The box is placed above its point by
 * its own height, so Anchor and MoveWithOffsets both depend on the height of the last drawing.
 */
#include "stagekit2/members/CastMemberTooltip.h"

#include <algorithm>
#include <memory>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/members/MemberFont.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/MemberCast.h"
#include "stagekit2/stage/TextSurface.h"

namespace {

// Replaces a box side that works out below 1 pixel, which negative margins or spacing can cause.
constexpr int kEmptyBoxSize = 8;
const Color kBackColor(255, 255, 225, 255);
const Color kBordersColor(0, 0, 0, 255);
const Color kFontColor(0, 0, 128, 255);

// Members that rest under the pointer make their tooltips of this kind.
HoverTooltip* MakeForHover(MemberCast* cast, int x, int y, ConfigFile* config) {
  return new CastMemberTooltip(cast, u"", x, y, 1, config);
}

// The call runs during static initialization; the comma expression gives it a value, so it can
// initialize a constant.
const bool s_registered = (HoverTooltip::SetMaker(&MakeForHover), true);

}  // namespace

// Has no lines yet, so Init returns at once: there is no sheet and no fade until lines are set and
// CreateImage is called.
CastMemberTooltip::CastMemberTooltip() : CastMemberImage() {
  SetName(u"CastMemberTooltip");
  Init();
}

CastMemberTooltip::CastMemberTooltip(MemberCast* cast, std::u16string text, Font* font, Color& fontColor, int x, int y,
                                     int priority, int spacing, int spacingVert)
    : CastMemberImage(cast) {
  SetName(u"CastMemberTooltip");
  // Stores the bare point. _placed is still false, so the first CreateImage takes this position as
  // the anchor and then applies the offsets and the box height.
  Move(x, y, true);
  SetPriority(priority, false);
  _fontColor = fontColor;
  _backColor = kBackColor;
  _bordersColor = kBordersColor;
  _font = MemberFont::OrDefault(font, *this);
  _lines = {std::move(text)};
  _spacing = spacing;
  _spacingVert = spacingVert;
  // CreateImage treats 0 as left-aligned. With zero offsets the box ends at y: for y = 200 and a
  // height of 30 its top is at 170.
  _alignment = 0;
  _cursorOffsetX = _cursorOffsetY = 0;
  Init();
}

CastMemberTooltip::CastMemberTooltip(MemberCast* cast, const std::u16string& path, int x, int y, int priority,
                                     ConfigFile* config)
    : CastMemberImage(cast) {
  SetName(u"CastMemberTooltip");
  Move(x, y, true);
  SetPriority(priority, false);
  if (!path.empty()) {
    // The file object lives only for this load, and config is ignored when a path is given.
    ConfigFile own(path, false, false, false, false);
    LoadFromConfig(&own);
  } else {
    LoadFromConfig(config);
  }
  Init();
}

// The sheet belongs to the image that shows it, which the image member deletes.
CastMemberTooltip::~CastMemberTooltip() { _sheet = nullptr; }

int CastMemberTooltip::GetClassMemberType() { return kTypeCode; }

void CastMemberTooltip::LoadFromConfig(ConfigFile* config) {
  // Without a configuration the fields keep their defaults and there are no lines, so Init then
  // draws nothing.
  if (!config) {
    DebugVar2(-1, u"LoadFromConfig : NULL parameter.");
    return;
  }
  _backColor = ConfigRange::Colour(config, u"background", u"backcolor", kBackColor);
  _bordersColor = ConfigRange::Colour(config, u"background", u"borderscolor", kBordersColor);
  _font = MemberFont::Named(ConfigRange::Text(config, u"font", u"font", ConfigFile::kNoDefault), *this);
  _fontColor = ConfigRange::Colour(config, u"font", u"fontcolor", kFontColor);
  _spacing = ConfigRange::Whole(config, u"font", u"spacing", 0);
  _spacingVert = ConfigRange::Whole(config, u"font", u"spacingvert", 0);
  _marginLeft = ConfigRange::Whole(config, u"margins", u"left", 5);
  _marginRight = ConfigRange::Whole(config, u"margins", u"right", 5);
  _marginTop = ConfigRange::Whole(config, u"margins", u"top", 5);
  _marginBottom = ConfigRange::Whole(config, u"margins", u"bottom", 5);
  _fadeInSpeed = ConfigRange::Whole(config, u"appearance", u"fadein", 250);
  _fadeOutSpeed = ConfigRange::Whole(config, u"appearance", u"fadeout", 250);
  _fadeAlphaMax = ConfigRange::Whole(config, u"appearance", u"fadealphamax", 255);
  _alignment = ConfigRange::Whole(config, u"appearance", u"alignment", 2);
  _cursorOffsetX = ConfigRange::Whole(config, u"appearance", u"cursoroffsetx", 5);
  _cursorOffsetY = ConfigRange::Whole(config, u"appearance", u"cursoroffsety", 5);
  _lines.clear();
  for (const std::u16string& key : config->GetKeysInSection(u"bodytext"))
    _lines.push_back(ConfigRange::Text(config, u"bodytext", key, u""));
  // Guarantees at least one line, so a loaded tooltip gets a box even from an empty "bodytext"
  // section.
  if (_lines.empty()) _lines.push_back(u"!!! YOU FORGET TO ADD TOOLTIP TEXT !!!");
}

// Alpha goes to 0 before the fade so that the new box starts invisible. A negative fade time
// counts as 0, since the cast to unsigned would turn it into a huge one.
void CastMemberTooltip::Init() {
  if (_lines.empty()) return;
  CreateImage();
  SetAlpha(0);
  FadeIn(_fadeAlphaMax, static_cast<unsigned int>(std::max(_fadeInSpeed, 0)), nullptr);
}

// Undoes MoveWithOffsets. With offsets of 5 and a height of 30, the point (100, 200) puts the box
// at (105, 175), and from there this gives (100, 200) again. Before the first placement the
// position is itself the point.
Pt CastMemberTooltip::Anchor() {
  if (!_placed) return Pt(GetX(), GetY());
  return Pt(GetX() - _cursorOffsetX, GetY() - _cursorOffsetY + _imageH);
}

void CastMemberTooltip::MoveWithOffsets(int x, int y) {
  Move(x + _cursorOffsetX, y + _cursorOffsetY - _imageH, true);
  _placed = true;
}

// Renders the lines first because the sheet's size depends on them, then fills, outlines and
// blits. With no lines it returns early and any earlier picture stays.
void CastMemberTooltip::CreateImage() {
  if (_lines.empty()) return;
  std::vector<std::unique_ptr<TextSurface>> rendered;
  int widest = 0, sumH = 0;
  size_t longest = 0;
  for (size_t i = 0; i < _lines.size(); ++i) {
    rendered.push_back(std::make_unique<TextSurface>(_lines[i], _font, _fontColor, 255, _spacing));
    widest = std::max(widest, rendered.back()->GetW());
    sumH += rendered.back()->GetH();
    // Picks the line with the most characters, the first one on a tie. It serves only the text
    // size reported by GetTextW and GetTextH; the box uses the widest rendering.
    if (_lines[i].size() > _lines[longest].size()) longest = i;
  }
  const int count = static_cast<int>(_lines.size());
  int w = widest + _marginLeft + _marginRight;
  // Vertical spacing goes between lines only: two lines of 12 with margins of 5 and a spacing of 2
  // give 24 + 10 + 2 = 36.
  int h = sumH + _marginTop + _marginBottom + (count - 1) * _spacingVert;
  if (w < 1) w = kEmptyBoxSize;
  if (h < 1) h = kEmptyBoxSize;

  // The sheet is the box: a box narrower than the last one leaves no strip
  // of the old size behind it.
  auto* sheet = new ImageResource(1, 1, w, h, nullptr, false);
  sheet->SetName(u"TextImage Resource: " + _lines[0]);
  const std::u16string& longestLine = _lines[longest];
  _textSize = StringUtils::TextDim(longestLine, _font);
  // Adds the gaps between characters: 4 characters at spacing 2 add 6. An empty line is left out
  // because its unsigned size minus one would wrap around.
  if (!longestLine.empty()) _textSize.w += static_cast<int>(longestLine.size() - 1) * _spacing;

  const Rectangle box(0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h));
  sheet->FillRect(box, _backColor);
  sheet->DrawRect(box, _bordersColor);
  int y = _marginTop;
  for (size_t i = 0; i < _lines.size(); ++i) {
    const int chars = static_cast<int>(_lines[i].size());
    const int m = StringUtils::TextDim(_lines[i], _font).w;
    int x = _marginLeft;
    // 2 centres the line, gaps included: a box of 100 with 5 characters, spacing 2 and a measured
    // width of 40 gives (100 - 8 - 40) / 2 = 26. 3 aligns to the right margin; other values stay
    // at the left margin.
    if (_alignment == 2) x = (w - std::max(chars - 1, 0) * _spacing - m) / 2;
    if (_alignment == 3) x = w - m - _marginRight;
    rendered[i]->Blit(sheet, std::max(x, 0), y);
    y += rendered[i]->GetH() + _spacingVert;
  }

  // Must be read before _imageH changes below, as the present position was computed with the old
  // height.
  const Pt anchor = Anchor();
  _sheet = sheet;
  const bool keep = _keepGivenImage;
  // Set for this one call only, then put back to what it was.
  _keepGivenImage = true;
  SetImageResource(sheet, 0, 0, false);
  _keepGivenImage = keep;
  if (_image && _image->GetCanvas()) _image->GetCanvas()->ClearColorKey();
  _imageW = w;
  _imageH = h;
  // Placed from its anchor, not from where it stands: rebuilding never drifts.
  MoveWithOffsets(anchor.x, anchor.y);
  Repaint();
  // Applies the current alpha again now that the picture is a new one.
  SetAlpha(GetAlpha());
}

// Passing false for rebuild lets several changes be gathered and drawn together by one later
// CreateImage.
void CastMemberTooltip::SetColorBackground(Color& color, bool rebuild) {
  _backColor = color;
  if (rebuild) CreateImage();
}

void CastMemberTooltip::SetColorBorders(Color& color, bool rebuild) {
  _bordersColor = color;
  if (rebuild) CreateImage();
}

void CastMemberTooltip::SetColorFont(Color& color, bool rebuild) {
  _fontColor = color;
  if (rebuild) CreateImage();
}

// The member keeps the height of its box: cut to the text's height it would
// lose its margins and lower outline.
void CastMemberTooltip::SetFont(Font* font) {
  _font = MemberFont::OrDefault(font, *this);
  CreateImage();
}

void CastMemberTooltip::SetSpacing(int spacing, bool rebuild) {
  // An unchanged value returns before the rebuild, so repeating it with rebuild true does not draw
  // changes gathered earlier.
  if (spacing == _spacing) return;
  _spacing = spacing;
  if (rebuild) CreateImage();
}

void CastMemberTooltip::SetSpacingVert(int spacing, bool rebuild) {
  if (spacing == _spacingVert) return;
  _spacingVert = spacing;
  if (rebuild) CreateImage();
}

void CastMemberTooltip::SetFadeOutSpeed(int ms) { _fadeOutSpeed = ms; }
// The constructors have already started their fade-in with the earlier speed, so a new value does
// not alter that fade.
void CastMemberTooltip::SetFadeInSpeed(int ms) { _fadeInSpeed = ms; }
void CastMemberTooltip::SetFadeAlphaMax(int alpha) { _fadeAlphaMax = alpha; }
int CastMemberTooltip::GetFadeOutSpeed() { return _fadeOutSpeed; }
int CastMemberTooltip::GetFadeInSpeed() { return _fadeInSpeed; }
int CastMemberTooltip::GetFadeAlphaMax() { return _fadeAlphaMax; }
Color CastMemberTooltip::GetColorBackground() { return _backColor; }
Color CastMemberTooltip::GetColorBorders() { return _bordersColor; }
// Measured by the last CreateImage; changing a line does not update it until the next one.
int CastMemberTooltip::GetTextW() { return _textSize.w; }
int CastMemberTooltip::GetTextH() { return _textSize.h; }
int CastMemberTooltip::GetSpacing() { return _spacing; }
int CastMemberTooltip::GetSpacingVert() { return _spacingVert; }
int CastMemberTooltip::GetTextLinesCount() { return static_cast<int>(_lines.size()); }

std::u16string CastMemberTooltip::GetTextLine(int i) {
  return i >= 0 && i < GetTextLinesCount() ? _lines[static_cast<size_t>(i)] : std::u16string();
}

void CastMemberTooltip::SetTextLine(const std::u16string& text, int i) {
  if (i >= 0 && i < GetTextLinesCount()) _lines[static_cast<size_t>(i)] = text;
}

// Added lines are empty and a negative count becomes 0. The box on show stays as it is until
// CreateImage runs with at least one line.
void CastMemberTooltip::SetTextLinesCount(int n) { _lines.resize(static_cast<size_t>(std::max(n, 0))); }

// Calls CastMember's version directly, bypassing any override in CastMemberImage.
void CastMemberTooltip::SetDropShadow(int dx, int dy, Color colour, int alpha) {
  CastMember::SetDropShadow(dx, dy, colour, alpha);
}
