/*
 * Builds the items of a dialog and holds their state: position, frames, colours, sounds, tooltip,
 * text and list box selection. The constructors share DialogItemInit and then fill in what their
 * group of kinds needs. Text passes through SetText, which measures it, cuts it to its box for
 * inputs and list boxes, and renders it into surfaces that painting later blits. Most setters mark
 * the item dirty, and many also ask the dialog to repaint. List box rows live in the dialog, so
 * the list methods combine those rows with the item's own selection and scroll position.
 */
#include "stagekit2/dialogs/DialogItem.h"

#include "stagekit2/core/ImeHandler.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/members/CastMemberTooltip.h"
#include "stagekit2/platform/Clipboard.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Sound.h"
#include "stagekit2/stage/TextSurface.h"

// ---------------------------------------------------------------- construction

DialogItem::DialogItem() : Debug(u"Dialog Item 0", 0) { DialogItemInit(nullptr, 0, 0, 0, 0, 0, 0, false); }

// Width is passed as 0, so the frame has no size until SetImage takes it from the image. Counts
// below 1 are raised to 1, which keeps the last frame index, _frameCount - 1, from going negative.
DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int frameCount, bool immediate,
                       int rowCount)
    : Debug(u"DialogItem 1", 0) {
  DialogItemInit(dialog, kind, x, y, id, 0, 0, immediate);
  _frameCount = frameCount < 1 ? 1 : frameCount;
  _rowCount = rowCount < 1 ? 1 : rowCount;
}

// The width becomes the span for justification and word wrap. The height lasts only for a text
// box, because SetText overwrites _textSize for the other kinds.
DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width,
                       bool immediate, int height, int verticalAlignment)
    : Debug(u"DialogItem 2", 0) {
  DialogItemInit(dialog, kind, x, y, id, justification, width, immediate);
  _textSize = Dimension(width, height);
  _verticalAlignment = verticalAlignment;
}

DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width,
                       int height, Color& back, int maxChars, bool immediate)
    : Debug(u"DialogItem 3", 0) {
  DialogItemInit(dialog, kind, x, y, id, justification, width, immediate);
  _boxSize = Dimension(width, height);
  _backColor = back;
  _maxChars = maxChars;
}

void DialogItem::DialogItemInit(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification,
                                int width, bool immediate) {
  _dialog = dialog;
  _kind = kind;
  _x = x;
  _y = y;
  _id = id;
  _justification = justification;
  _immediate = immediate;
  _frameW = width;
  _justificationWidth = width;
  // Without a dialog (the bare constructor) the shadow stays opaque black.
  if (dialog) _shadowColor = dialog->GetTextShadowColor();
}

// Input is ended first, while the item is still whole, so the handler is not left with a pointer
// to a dead item. Images are deleted only when the item owns them. The tooltip is just hidden
// here; FreeTooltip is what deletes one.
DialogItem::~DialogItem() {
  ReleaseIme();
  delete _hotRect;
  DeleteTextSurfaces();
  DeleteTextBoxSurfaces();
  if (_ownsImages) {
    delete _image;
    delete _sliderRight;
    delete _knob;
  }
  if (_tooltip) _tooltip->Show(false);
}

// ---------------------------------------------------------------- simple settings

void DialogItem::Move(int x, int y) {
  _x = x;
  _y = y;
  _dirty = true;
  RepaintAll();
}

// The frame set here shows for images, icons and custom buttons with fewer than three frames. For
// buttons, check boxes and radio buttons Paint replaces it with the result of ChooseFrame.
void DialogItem::SetFrame(int frame, int row) {
  _frame = frame;
  _row = row;
  _dirty = true;
  RepaintAll();
}

// The frame takes the size of the whole surface, and PinAdjust and Contains work from that size,
// so set the image before pinning. A null image gives a frame of 0 by 0.
void DialogItem::SetImage(Image* image) {
  _image = image;
  _frameW = image ? image->GetSurfaceW() : 0;
  _frameH = image ? image->GetSurfaceH() : 0;
  _dirty = true;
}

void DialogItem::SetLine(int width, int height, int extra) {
  _lineW = width;
  _lineH = height;
  _lineExtra = extra;
}

void DialogItem::SetSlider(Image* right, Image* knob, int value, bool horizontal, int margin) {
  _sliderRight = right;
  _knob = knob;
  _sliderValue = value;
  _sliderHorizontal = horizontal;
  _sliderMargin = margin;
}

int DialogItem::GetScreenX() { return (_dialog ? _dialog->GetX() : 0) + _x; }
int DialogItem::GetScreenY() { return (_dialog ? _dialog->GetY() : 0) + _y; }
Cast* DialogItem::GetCast() { return _dialog ? _dialog->GetCast() : nullptr; }

void DialogItem::SetExit(int exitCode) {
  if (_kind == DIK_BUTTON || _kind == DIK_CUSTOMBUTTON) _exitCode = exitCode;
}

void DialogItem::SetCaret(bool on) {
  _caretShown = on;
  if (_kind == DIK_TEXTINPUT) _dirty = true;
}

void DialogItem::SetVisible(bool on) {
  _visible = on;
  _dirty = true;
  RepaintAll();
}

void DialogItem::SetInactive(bool on) {
  _inactive = on;
  _dirty = true;
  RepaintAll();
}

void DialogItem::RepaintAll() {
  if (_dialog) _dialog->RepaintAll(nullptr);
}

// The colour is baked into the rendered surfaces, so the same text goes through SetText again to
// be rendered anew.
void DialogItem::SetColor(Color& colour) {
  _textColor = colour;
  SetText(_text);
}

// A list box reads the dialog's shadow colour at each paint. Other texts use the item's own copy,
// which takes effect when SetText next renders them.
void DialogItem::SetColor2(Color colour) {
  _shadowColor = colour;
  if (_dialog) _dialog->SetTextShadowColor(colour);
}

// Colour, font and shadow depth must be in place before SetText, which measures and renders with
// them.
void DialogItem::SetTextProperties(std::u16string text, Font* font, Color& colour, int shadowDepth) {
  _textColor = colour;
  _font = font;
  _shadowDepth = shadowDepth;
  SetText(text);
}

// An item without the named sound returns before the flag is set, so its next hover sound still
// plays. The flag is used up by SwapImages.
void DialogItem::PlaySound(const std::u16string& name, bool quietsHover) {
  if (name.empty()) return;
  Sound::Play(name, nullptr, -1, 1);
  if (quietsHover) _overSoundSuppressed = true;
}

void DialogItem::PlayClickSound() { PlaySound(_clickSound, true); }
void DialogItem::PlayDownSound() { PlaySound(_downSound, true); }
void DialogItem::PlayUpSound() { PlaySound(_upSound, true); }

// The rectangle is relative to the item's position, so it follows the item when it moves. Values
// are cut to 16 bits.
void DialogItem::SetHotRect(int x, int y, int w, int h) {
  delete _hotRect;
  _hotRect = new Rectangle(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                           static_cast<int16_t>(h));
}

void DialogItem::ClearHotRect() {
  delete _hotRect;
  _hotRect = nullptr;
}

// Check boxes and radio buttons appear in both groups because their label fades with their image.
// SetText builds new surfaces, so an alpha given to a text does not carry over to the next text.
void DialogItem::SetAlpha(int alpha) {
  const bool image = _kind == DIK_BUTTON || _kind == DIK_IMAGE || _kind == DIK_CUSTOMBUTTON || _kind == DIK_ICON ||
                     _kind == DIK_CHECKBOX || _kind == DIK_RADIO;
  const bool text = _kind == DIK_CHECKBOX || _kind == DIK_RADIO || _kind == DIK_TEXT;
  if (image && _image) _image->SetAlpha(alpha);
  if (text) {
    if (_textSurface) _textSurface->SetAlpha(alpha);
    if (_shadowSurface) _shadowSurface->SetAlpha(alpha);
  }
}

// Clearing the configuration also removes a tooltip already made from it; a new configuration
// leaves the present tooltip alone.
void DialogItem::SetTooltipCfg(ConfigFile* cfg) {
  if (!cfg) FreeTooltip(true);
  _tooltipCfg = cfg;
}

// Without remove the tooltip is hidden and kept for reuse. With it, a tooltip that belongs to a
// cast is deleted through that cast, and one without a cast directly. The pointer is then cleared
// so the destructor does not touch a deleted object.
void DialogItem::FreeTooltip(bool remove) {
  if (!_tooltip) return;
  _tooltip->Show(false);
  if (!remove) return;
  if (Cast* cast = _tooltip->GetCast())
    cast->SafeDelete(_tooltip);
  else
    delete _tooltip;
  _tooltip = nullptr;
}

void DialogItem::GetIme(ImeHandler* handler) {
  if (!handler) return;
  _ime = handler;
  // A handler that answers 0 has not taken the item on, so it is forgotten and ReleaseIme will not
  // end an input that never began.
  if (_ime->StartInput(this, _font) == 0) _ime = nullptr;
}

void DialogItem::ReleaseIme() {
  if (!_ime) return;
  _ime->EndInput(this);
  _ime = nullptr;
}

// ---------------------------------------------------------------- text

void DialogItem::SetText(const std::u16string& text) {
  _text = text;
  // A text box keeps the height its constructor was given, since DrawTextBox uses it as the box
  // height for vertical alignment.
  if (_kind != DIK_TEXTBOX) _textSize = StringUtils::TextDim(_text, _font);
  // Characters are dropped from the end and the rest measured again until it fits. With a box 100
  // wide and a strip of 16 the limit is 100 - 16 - 10 = 74, so a text 80 wide loses its tail. The
  // count of 500 bounds the work for one call.
  if (_kind == DIK_TEXTINPUT || _kind == DIK_LISTBOX) {
    // The text never grows wider than its box.
    for (int removed = 0; removed < 500 && !_text.empty() && _boxSize.w - _scrollStripWidth - 10 < _textSize.w;
         ++removed) {
      _text.pop_back();
      _textSize = StringUtils::TextDim(_text, _font);
    }
  }
  CheckTextSurfaces();
  CheckTextBoxSurfaces();
  // A text box takes its height as it is, while other kinds only grow: a 20 high check box image
  // with a 24 high label gets a frame of 24, a 30 high one stays at 30.
  if (_kind == DIK_TEXTBOX || _frameH < _textSize.h) _frameH = _textSize.h;
  _dirty = true;
  RepaintAll();
}

bool DialogItem::AlphaNumeric(char16_t ch) {
  return ch == u' ' || (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || ch == u'_' ||
         (ch >= u'a' && ch <= u'z');
}

// The checks all come before the text is touched, so a refusal leaves it as it was. Characters
// outside 1 to 127 are refused even when alphaNumericOnly is off. With 8 characters present and a
// limit of 10, inserting 3 is refused, as 11 exceeds 10. SetText may still cut an accepted text to
// the width of the box.
bool DialogItem::InsertText(std::u16string text) {
  if (text.empty()) return true;
  for (char16_t ch : text)
    if (ch == 0 || ch >= 128 || (_alphaNumericOnly && !AlphaNumeric(ch))) return false;
  if (static_cast<int>(_text.size() + text.size()) > _maxChars) return false;
  if (GetUppercaseOnly()) StringUtils::ToUpper(text);
  SetText(_text + text);
  return true;
}

void DialogItem::DeleteTextSurfaces() {
  delete _textSurface;
  delete _shadowSurface;
  _textSurface = _shadowSurface = nullptr;
}

void DialogItem::CheckTextSurfaces() {
  if (_kind == DIK_TEXTBOX) return;
  DeleteTextSurfaces();
  std::u16string shown = _text;
  // The mask changes just the rendered copy; _text keeps the real characters for GetText.
  // DrawTextInput places the caret by the width of this masked surface.
  if (_maskChar) shown.assign(shown.size(), _maskChar);
  if (_shadowDepth > 0) _shadowSurface = new TextSurface(shown, _font, _shadowColor, 255, 0);
  _textSurface = new TextSurface(shown, _font, _textColor, 255, 0);
}

void DialogItem::DeleteTextBoxSurfaces() {
  for (TextSurface* s : _boxLines) delete s;
  for (TextSurface* s : _boxShadowLines) delete s;
  _boxLines.clear();
  _boxShadowLines.clear();
}

// Adds one laid out line, shadow first. If either surface cannot be made, the lines so far are
// dropped too, so a box is laid out completely or not at all, and the caller stops on false.
bool DialogItem::CreateTextBoxSurface(const std::u16string& line) {
  auto made = [&](Color& colour, std::vector<TextSurface*>& lines) {
    auto* s = new TextSurface(line, _font, colour, 255, 0);
    if (!s->GetSurface()) {
      delete s;
      return false;
    }
    lines.push_back(s);
    return true;
  };
  if ((_shadowDepth > 0 && !made(_shadowColor, _boxShadowLines)) || !made(_textColor, _boxLines)) {
    DeleteTextBoxSurfaces();
    return false;
  }
  return true;
}

// Lays the text out again from scratch: "@" separates paragraphs, and each is filled word by word
// up to _justificationWidth.
void DialogItem::CheckTextBoxSurfaces() {
  if (_kind != DIK_TEXTBOX) return;
  DeleteTextBoxSurfaces();
  std::vector<std::u16string> paragraphs;
  StringUtils::SplitString(_text, u"@", paragraphs, false);
  // An empty paragraph is turned into a single space, so that it can still take up a line of the
  // box.
  for (std::u16string& paragraph : paragraphs) {
    // A space pushed rather than a literal assigned: GCC 12 at -O3 reports
    // the one-letter copy as overlapping itself, which it cannot.
    if (paragraph.empty()) paragraph.push_back(u' ');
    std::vector<std::u16string> words;
    StringUtils::SplitString(paragraph, u" ", words, true);
    std::u16string line;
    int width = 0;
    for (const std::u16string& word : words) {
      const int w = StringUtils::TextDim(word, _font).w;
      // With a width of 100 and words of 40, 45 and 30, the first two share a line at 85; the
      // third would make 115, so that line is closed and the third word starts the next.
      if (width + w <= _justificationWidth) {
        line += word;
        width += w;
        continue;
      }
      // A word too wide for an empty line stands on a line of its own
      // instead of closing an empty line, which no surface can show.
      if (!line.empty() && !CreateTextBoxSurface(line)) return;
      // The space in front of a wrapped word is dropped so that the new line starts flush, and the
      // width is measured again without it.
      line = !word.empty() && word[0] == u' ' ? word.substr(1) : word;
      width = StringUtils::TextDim(line, _font).w;
    }
    if (!line.empty() && !CreateTextBoxSurface(line)) return;
  }
}

// A width of 0 means there is no span to justify in. In a span of 200, a text 60 wide starts at 70
// for justification 2 and at 140 for 3.
int DialogItem::GetOffsetX() {
  if (_justificationWidth == 0) return 0;
  if (_justification == 2) return (_justificationWidth - _textSize.w) / 2;
  if (_justification == 3) return _justificationWidth - _textSize.w;
  return 0;
}

// ---------------------------------------------------------------- list box

int DialogItem::RowCount() const { return _dialog ? static_cast<int>(_dialog->GetListBoxRows().size()) : 0; }

// A height of 0 is not final: the next call tries again, so a list box can get its font later.
// DrawListBox reads _rowHeight without measuring, so a call must have come through here before it
// paints.
int DialogItem::MeasureRowHeight() {
  if (_rowHeight == 0 && _font) {
    TextSurface probe(u"L", _font, _textColor, 255, 0);
    _rowHeight = probe.GetH();
  }
  return _rowHeight;
}

int DialogItem::GetListBoxNumLines() {
  if (_kind != DIK_LISTBOX) return 0;
  const int h = MeasureRowHeight();
  // Counts whole rows only: a box 100 high with rows of 18 shows 5.
  return h > 0 ? _boxSize.h / h : 0;
}

int DialogItem::GetListBoxIndex() { return _kind == DIK_LISTBOX ? _selectedIndex : -1; }

void DialogItem::SetListBoxIndex(int index) {
  if (_kind != DIK_LISTBOX || index < 0 || index >= RowCount()) return;
  _selectedIndex = index;
  _dirty = true;
  RepaintAll();
}

void DialogItem::SetListBoxScrollPos(int pos) {
  DialogItem* list = _dialog ? _dialog->GetListboxItem() : nullptr;
  const int visible = list ? list->GetListBoxNumLines() : 0;
  // The last position is the one that fills the box with the final rows: 12 rows with 5 visible
  // allow at most 7. A list shorter than its box stays at 0.
  const int most = std::max(0, RowCount() - visible);
  _scrollPos = pos > most ? most : pos;
  _dirty = true;
}

void DialogItem::ListBoxScrollUp() {
  if (_kind != DIK_LISTBOX || _scrollPos <= 0) return;
  --_scrollPos;
  _dirty = true;
  // The position decides which scroll arrows make sense, so the dialog looks at them again after
  // each step.
  if (_dialog) _dialog->CheckArrows();
}

void DialogItem::ListBoxScrollDown() {
  if (_kind != DIK_LISTBOX || _scrollPos >= RowCount() - GetListBoxNumLines()) return;
  ++_scrollPos;
  _dirty = true;
  if (_dialog) _dialog->CheckArrows();
}

// Without a dialog RowCount is 0, so the range test also keeps the null dialog from being used
// below.
std::u16string DialogItem::GetListBoxSelectedText() {
  if (_kind != DIK_LISTBOX || _selectedIndex < 0 || _selectedIndex >= RowCount()) return u"";
  return _dialog->GetListBoxRows()[static_cast<size_t>(_selectedIndex)];
}

void DialogItem::SetListBoxEntries(const std::vector<std::u16string>& rows) {
  if (_kind != DIK_LISTBOX || !_dialog) return;
  _dialog->GetListBoxRows() = rows;
  // A selection past the end of the new rows falls back to the first. In an empty list that index
  // names no row, and GetListBoxSelectedText returns an empty text.
  if (_selectedIndex >= RowCount()) _selectedIndex = 0;
  _dirty = true;
  if (_dialog->GetListboxItem()) _dialog->CheckArrows();
  RepaintAll();
}

// ---------------------------------------------------------------- pinning

void DialogItem::PinAdjust(int left, int right, int top, int bottom, int header, int footer) {
  if (!_dialog) return;
  const int w = _dialog->GetW(), h = _dialog->GetH();
  // Centring comes first, then the snap to the grid, then the edges, so an edge pin overrides both
  // on its axis. Where opposite edges are both set, right and bottom win.
  if (_pin & 0x10) _x = (w - _frameW) / 2;
  if (_pin & 0x20) _y = (h - _frameH) / 2;
  // Rounds towards zero to a multiple of 5: 123 becomes 120.
  if (_pin & 0x40) {
    _y -= _y % 5;
    _x -= _x % 5;
  }
  if (_pin & 0x01) _x = _noMargins ? 0 : left;
  if (_pin & 0x02) {
    // In a dialog 400 wide, a frame of 80 with a right margin of 10 lands at 310. The frame size
    // must therefore be known before pinning.
    _x = w - _frameW - (_noMargins ? 0 : right);
    if (_noMargins && GetDebugFlag()) DebugVar2(1, u"PIN RIGHT NO-M %d", _x);
  }
  if (_pin & 0x04) _y = _noMargins ? 0 : top + header;
  if (_pin & 0x08) {
    _y = h - _frameH - (_noMargins ? 0 : bottom + footer);
    if (_noMargins && GetDebugFlag()) DebugVar2(1, u"PIN BOTTOM NO-M %d", _y);
  }
  _dirty = true;
}

void DialogItem::PinAdjust(int margin, int header, int footer) { PinAdjust(margin, margin, margin, margin, header, footer); }

// ---------------------------------------------------------------- clipboard

bool DialogItem::SetClipboardText(const std::u16string& text) { return Platform::SetClipboardText(text); }
std::u16string DialogItem::GetClipboardText() { return Platform::GetClipboardText(); }
