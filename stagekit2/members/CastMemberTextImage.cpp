/*
 * Renders text into a sheet and hands it to the image member it derives from, which does the
 * showing. A new text or font, or a setter called with rebuild, leads to CreateImage, which lays
 * the text out on one line or wrapped; both ways end in ShowSheet, which replaces the previous
 * picture. Values set without a rebuild wait for the next CreateImage. The last part registers
 * functions with MemberKinds during static initialisation, through which the stage makes and
 * updates its text and animation members.
 */
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/core/ConfigRange.h"

#include <algorithm>
#include <locale>
#include <memory>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/MemberFont.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/MemberKinds.h"
#include "stagekit2/stage/TextSurface.h"

namespace {

// Room a line keeps free when an over-long word is cut into pieces.
constexpr int kCutWordMargin = 25;
// The size a sheet takes when its text measured nothing.
constexpr int kEmptySheetSize = 8;

// Copies the rendered text's pixels, alpha included, onto the sheet: the
// sheet is transparent, and blending onto it would keep its zero alpha.
void CopyInto(TextSurface& line, SDL_Surface* sheet, int x, int y) {
  SDL_Surface* src = line.GetSurface();
  if (!src || !sheet) return;
  // Clearing the alpha flag makes SDL copy the alpha channel along with the colours. The flag
  // stays cleared on the source, which both callers discard afterwards.
  SDL_SetAlpha(src, 0, 255);
  SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_BlitSurface(src, nullptr, sheet, &at);
}

}  // namespace

CastMemberTextImage::CastMemberTextImage() : CastMemberImage() { SetName(u"CastMemberTextImage"); }

CastMemberTextImage::CastMemberTextImage(MemberCast* cast, std::u16string text, Font* font, const Color& color, int x,
                                         int y, int priority, int width, int spacing)
    : CastMemberImage(cast) {
  SetName(u"CastMemberTextImage");
  Move(x, y, true);
  SetPriority(priority, false);
  Init(std::move(text), font, color, width, spacing);
}

CastMemberTextImage::CastMemberTextImage(const std::u16string& name, ConfigFile* config, CueListener* owner,
                                         RemoveListener* removeListener)
    : CastMemberImage(name, config, owner, removeListener) {
  SetName(u"CastMemberTextImage");
}

// The sheet belongs to the image that shows it, which the image member deletes.
CastMemberTextImage::~CastMemberTextImage() { _sheet = nullptr; }

int CastMemberTextImage::GetClassMemberType() { return kTypeCode; }

void CastMemberTextImage::Init(std::u16string text, Font* font, const Color& colour, int width, int spacing) {
  _buttonListener = nullptr;
  _font = nullptr;
  _bump = 0;
  _justification = 2;
  _text = std::move(text);
  if (width < 0) {
    // A member of negative width shows nothing: the text is fitted instead.
    DebugVar2(-1, u"Text %ls: width %d is taken as 0, the width of the text", _text.c_str(), width);
    width = 0;
  }
  // A width of 0 turns automatic sizing on; any other width is put back by ShowSheet after each
  // render.
  _autoSize = width == 0 ? 1 : 0;
  _color = colour;
  _spacing = spacing;
  _textWidth = width;
  SetDimensions(width, GetH());
  // Renders through SetText and CreateImage, so colour, spacing and width have to be in place by
  // now. It leaves the member one pixel taller than the text, which the last lines here set back
  // to the text height.
  SetFont(font);
  _textSize = StringUtils::TextDim(_text, _font);
  _textSize.w = SpacedWidth(_text);
  SetDimensions(GetW(), _textSize.h);
}

void CastMemberTextImage::SetFont(Font* font) {
  _font = MemberFont::OrDefault(font, *this);
  SetText(_text, false);
  SetDimensions(GetW(), _textSize.h + 1);
}

void CastMemberTextImage::SetText(const std::u16string& text, bool resize) {
  // At width 0 the old size no longer acts as a minimum for the new sheet.
  if (resize) SetDimensions(0, 0);
  _text = text.empty() ? std::u16string(u" ") : text;
  CreateImage();
}

void CastMemberTextImage::SetTextNumber(int n, bool grouped) {
  SetText(grouped ? StringUtils::FormatNum(n, std::locale()) : Text::Format(u"%d", n), false);
}

void CastMemberTextImage::SetSpacing(int spacing, bool rebuild) {
  // The same value returns early even with rebuild set, so after a call without rebuild the
  // picture changes through CreateImage or another setter that renders.
  if (spacing == _spacing) return;
  _spacing = spacing;
  if (rebuild) CreateImage();
}

void CastMemberTextImage::Justify(int justification, bool rebuild) {
  if (justification == _justification) return;
  _justification = justification;
  if (rebuild) CreateImage();
}

void CastMemberTextImage::SetColor(Color& color, bool rebuild) {
  _color = color;
  if (rebuild) CreateImage();
}

void CastMemberTextImage::SetAutoSize(bool on) { _autoSize = on ? 1 : 0; }
void CastMemberTextImage::SetUseAtAsLineBreak(bool on) { _useAtAsLineBreak = on; }
void CastMemberTextImage::SetWrap(bool on) { _wrap = on; }
void CastMemberTextImage::SetBump(int bump) { _bump = bump; }
Color CastMemberTextImage::GetColor() { return _color; }
std::u16string CastMemberTextImage::GetText() { return _text; }
int CastMemberTextImage::GetTextW() { return _textSize.w; }

void CastMemberTextImage::SetDropShadow(int dx, int dy, Color colour, int alpha) {
  CastMember::SetDropShadow(dx, dy, colour, alpha);
}

// With a member 80 wide and x at 200 the left edge goes to 200, 160 or 120 for left, centred and
// right. It is worked out once from the current width, so a text of another width needs a new
// call.
void CastMemberTextImage::Pin(int x) {
  switch (_justification) {
    case 1:
      Move(x, GetY(), true);
      break;
    case 2:
      Move(x - GetW() / 2, GetY(), true);
      break;
    case 3:
      Move(x - GetW(), GetY(), true);
      break;
    default:
      break;
  }
}

void CastMemberTextImage::TrySetText() {
  if (_isImageMember) return;
  const std::u16string text = ReadString(GetStateSection(), u"Text", u"");
  // An empty result counts as no new text. The colour below defaults to the current one, so a
  // state without FontCol compares equal and does not render again.
  if (!text.empty()) SetText(text, false);
  Color colour = ReadColor(GetStateSection(), u"FontCol", GetColor());
  if (!colour.Equals(_color)) SetColor(colour, true);
}

void CastMemberTextImage::TrySetSpacing() {
  if (_isImageMember) return;
  const int spacing = ReadInt(GetStateSection(), u"Spacing", kNotSet);
  if (spacing != kNotSet && spacing != _spacing) SetSpacing(spacing, true);
}

// ---------------------------------------------------------------- rendering

int CastMemberTextImage::SpacedWidth(const std::u16string& text) {
  // Three characters measuring 30 with spacing 2 give 34. The early return also keeps size() - 1
  // from wrapping around on an empty text.
  if (text.empty()) return 0;
  return StringUtils::TextDim(text, _font).w + static_cast<int>(text.size() - 1) * _spacing;
}

int CastMemberTextImage::MeasuredWidth(const std::u16string& text) {
  // The same three characters count 36 here, since another word may follow on the line.
  if (text.empty()) return 0;
  return StringUtils::TextDim(text, _font).w + static_cast<int>(text.size()) * _spacing;
}

int CastMemberTextImage::AlignedX(int w, int lineW) const {
  int x = 0;
  if (_justification == 2) x = (w - lineW) / 2;
  if (_justification == 3) x = w - lineW;
  return std::max(x, 0);
}

ImageResource* CastMemberTextImage::NewSheet(int w, int h) {
  auto* sheet = new ImageResource(1, 1, w, h, Canvas::kOwnPixelFormat, false);
  if (SDL_Surface* s = sheet->GetSurface()) SDL_FillRect(s, nullptr, 0);
  sheet->SetName(u"TextImage Resource: " + _text);
  return sheet;
}

void CastMemberTextImage::CreateImage() {
  if (_wrap)
    RenderWrapped();
  else
    RenderOneLine();
}

void CastMemberTextImage::RenderOneLine() {
  TextSurface line(_text, _font, _color, 255, _spacing);
  int h = line.GetH();
  int d = line.GetW();
  if (h < 1) h = kEmptySheetSize;
  if (d < 1) d = kEmptySheetSize;
  const int memberW = GetW();
  // The sheet is at least as wide as the member: text 60 wide in a member 200 wide gets a sheet of
  // 200 and, centred, starts at 70. A member of width 0 gets a sheet of the text's own width.
  ImageResource* sheet = NewSheet(std::max(memberW, d), h);
  _textSize = StringUtils::TextDim(_text, _font);
  _textSize.w = SpacedWidth(_text);
  CopyInto(line, sheet->GetSurface(), AlignedX(memberW, _textSize.w), 0);
  ShowSheet(sheet);
}

// Collects words into current until one no longer fits; then finish renders that line and stores
// it with its measured width. The sheet can be made only after the last line, when the total
// height is known. The line surfaces are freed when the function returns.
void CastMemberTextImage::RenderWrapped() {
  struct Line {
    std::unique_ptr<TextSurface> surface;
    int width;
  };
  std::vector<Line> lines;
  int totalH = 0;
  std::u16string current;
  int currentW = 0;
  const int w = _textWidth;
  // Empty lines are never rendered: a line holds at least one character.
  auto finish = [&]() {
    if (!current.empty()) {
      auto surface = std::make_unique<TextSurface>(current, _font, _color, 255, _spacing);
      totalH += surface->GetH();
      lines.push_back(Line{std::move(surface), currentW});
    }
    current.clear();
    currentW = 0;
  };

  std::vector<std::u16string> paragraphs;
  if (_useAtAsLineBreak)
    StringUtils::SplitString(_text, u"@", paragraphs, false);
  else
    paragraphs.push_back(_text);
  for (std::u16string& paragraph : paragraphs) {
    // Appended, not assigned: GCC 12 at -O3 warns falsely (-Wrestrict) on the assignment of a literal here.
    if (paragraph.empty()) paragraph.push_back(u' ');
    std::vector<std::u16string> words;
    StringUtils::SplitString(paragraph, u" ", words, true);
    for (const std::u16string& word : words) {
      const int b = MeasuredWidth(word);
      if (b > w) {
        // A word longer than a line is cut between characters; a piece keeps
        // at least one character however narrow the line.
        finish();
        std::u16string piece;
        for (char16_t c : word) {
          const std::u16string grown = piece + c;
          // For a line width of 100 a piece grows while its measured width is at most 75.
          if (piece.empty() || MeasuredWidth(grown) + kCutWordMargin <= w) {
            piece = grown;
          } else {
            finish();
            piece = std::u16string(1, c);
          }
          // Keeping current equal to the piece lets finish render it, and leaves the last piece
          // open for the words that follow.
          current = piece;
          currentW = MeasuredWidth(piece);
        }
      } else if (b + currentW <= w) {
        current += word;
        currentW += b;
      } else {
        finish();
        // The word fits a line by itself, so this branch needs a line already begun: the word is
        // not the paragraph's first, and the character dropped is the blank in front of it.
        current = word.substr(1);
        currentW = SpacedWidth(current);
      }
    }
    finish();
  }

  int sheetW = 0;
  if (lines.size() >= 2) sheetW = w;
  if (lines.size() == 1) sheetW = lines[0].surface->GetW() + static_cast<int>(_text.size() - 1) * _spacing;
  // Extra room between lines makes the text taller: the sheet keeps the last
  // line whole. Less room leaves the height of the lines themselves.
  int sheetH = totalH + std::max(static_cast<int>(lines.size()) - 1, 0) * std::max(_bump, 0);
  if (sheetW < 1) sheetW = kEmptySheetSize;
  if (sheetH < 1) sheetH = kEmptySheetSize;
  const int memberW = GetW();
  ImageResource* sheet = NewSheet(std::max(memberW, sheetW), sheetH);
  _textSize = Dimension(sheetW, sheetH);
  int y = 0;
  for (Line& line : lines) {
    CopyInto(*line.surface, sheet->GetSurface(), AlignedX(memberW, line.width), y);
    y += line.surface->GetH() + _bump;
  }
  ShowSheet(sheet);
}

void CastMemberTextImage::ShowSheet(ImageResource* sheet) {
  // The image made for the sheet owns it: the previous sheet goes with the
  // previous image.
  _sheet = sheet;
  const bool keep = _keepGivenImage;
  _keepGivenImage = true;
  SetImageResource(sheet, 0, 0, true);
  _keepGivenImage = keep;
  // Comes after the image is set, as a fixed-width member must keep its width even when the sheet
  // is wider.
  if (!_autoSize) SetDimensions(_textWidth, GetH());
  if (_image && _image->GetCanvas()) _image->GetCanvas()->ClearColorKey();
  Repaint();
  // The alpha is set again because the image was just replaced.
  SetAlpha(GetAlpha());
}

// ---------------------------------------------------------------- the kinds the stage makes

namespace {

CastMember* MakeStageText(MemberCast* cast, const std::u16string& text, Font* font, const Color& colour, int x, int y,
                          int width, int justification) {
  // Init renders the text centred, so Justify draws it a second time for left or right and does
  // nothing for centred.
  auto* member = new CastMemberTextImage(cast, text, font, colour, x, y, 0, width, 0);
  member->Justify(justification, true);
  return member;
}

void SetStageText(CastMember* member, const std::u16string& text) {
  // A member of another kind, or null, is left alone.
  if (auto* textImage = dynamic_cast<CastMemberTextImage*>(member)) textImage->SetText(text, false);
}

// Without a picture file the animation is a text.
CastMember* MakeStageAnimation(ConfigFile* config) {
  const std::u16string file = ConfigRange::Text(config, u"Init", u"ImageFile", u"");
  if (file.empty()) return new CastMemberTextImage(u"", config, nullptr, nullptr);
  return new CastMemberImage(u"", config, nullptr, nullptr);
}

void StartStageAnimation(CastMember* member) {
  // Matches both kinds made above, since the text image derives from the image member.
  if (auto* image = dynamic_cast<CastMemberImage*>(member)) image->StartAnimation(0, false);
}

// The stage makes its frame-rate text and loading animation with these.
const bool s_stageMemberKindsRegistered =
    (MemberKinds::RegisterText({&MakeStageText, &SetStageText}),
     MemberKinds::RegisterAnimation({&MakeStageAnimation, &StartStageAnimation}), true);

}  // namespace
