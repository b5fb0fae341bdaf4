#pragma once
// One element of a dialog: a text, a line, a button, a check box, a radio
// button, an image, a custom button, an icon, a text input, a list box, a
// slider, a clickable text or a word-wrapped text box (DialogItemKind).
// Items are made by the dialog's add operations, owned by their dialog,
// drawn onto its canvas and changed by its input handling; each calls back
// into its dialog to repaint and to report changes. A list box's rows belong
// to the dialog.
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/ImeTextItem.h"
#include "stagekit2/dialogs/DialogItemKind.h"

class Canvas;
class CastMemberDialog;
class CastMemberTooltip;
class ConfigFile;
class Font;
class Image;
class ImeHandler;
class TextSurface;

class DialogItem : public Debug, public ImeTextItem {
 public:
  DialogItem();
  // Buttons, boxes, images, icons and sliders ("DialogItem 1").
  DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int frameCount, bool immediate, int rowCount);
  // Texts, lines, clickable texts and text boxes ("DialogItem 2").
  DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width, bool immediate,
             int height, int verticalAlignment);
  // Text inputs and list boxes ("DialogItem 3").
  DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width, int height,
             Color& back, int maxChars, bool immediate);
  ~DialogItem() override;
  DialogItem(const DialogItem&) = delete;
  DialogItem& operator=(const DialogItem&) = delete;

  virtual void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }
  virtual bool GetUppercaseOnly() { return _uppercaseOnly; }

  // ---- place, frames and look ----
  void Move(int x, int y);
  void SetFrame(int frame, int row);
  void SetImage(Image* image);
  Image* GetImage() const { return _image; }
  int GetFrameWidth() const { return _frameW; }
  int GetFrameHeight() const { return _frameH; }
  int GetFrame() const { return _frame; }
  int GetRow() const { return _row; }
  int GetFrameCount() const { return _frameCount; }
  int GetX() const { return _x; }
  int GetY() const { return _y; }
  int GetID() const { return _id; }
  int GetSubID() const { return _subId; }
  void SetSubID(int subId) { _subId = subId; }
  int GetType() const { return _kind; }
  bool GetState() const { return _state; }
  void SetState(bool state) { _state = state; }
  bool GetCommittedState() const { return _committedState; }
  void SetCommittedState(bool state) { _committedState = state; }
  bool GetVisible() const { return _visible; }
  bool GetInactive() const { return _inactive; }
  bool GetHover() const { return _hover; }
  bool IsDirty() const { return _dirty; }
  int GetMaxChars() const { return _maxChars; }
  Rectangle& GetPaintRect() { return _paintRect; }
  ConfigFile* GetTooltipCfg() const { return _tooltipCfg; }
  CastMemberTooltip* GetTooltip() const { return _tooltip; }
  void SetTooltip(CastMemberTooltip* tooltip) { _tooltip = tooltip; }
  bool MustDestroyImage() const { return _ownsImages; }
  bool ImmediateAction() const { return _immediate; }
  bool AlphaNumericOnly() const { return _alphaNumericOnly; }
  int GetExit() const { return _exitCode; }
  int GetIndent() const { return _indent; }
  int GetShadowDepth() const { return _shadowDepth; }
  int GetSliderValue() const { return _sliderValue; }
  Dimension GetTextSize() const { return _textSize; }
  Dimension GetBoxSize() const { return _boxSize; }
  int GetLineWidth() const { return _lineW; }
  int GetLineHeight() const { return _lineH; }
  int GetLineExtra() const { return _lineExtra; }
  void SetLine(int width, int height, int extra);
  Font* GetFont() const { return _font; }
  Color GetColor() const { return _textColor; }
  // The colour alone, for items that show no text (lines).
  void SetTextColor(const Color& colour) { _textColor = colour; }
  Color GetColor2() const { return _shadowColor; }
  void SetBackColor(const Color& colour) { _backColor = colour; }
  void SetFrameCount(int count) { _frameCount = count < 1 ? 1 : count; }
  void SetLabelOffset(int offset) { _labelOffset = offset; }
  void SetMaskChar(char16_t mask) { _maskChar = mask; }
  void SetSlider(Image* right, Image* knob, int value, bool horizontal, int margin);
  void SetListBoxScrollStrip(int width) { _scrollStripWidth = width; }
  int GetScrollStripWidth() const { return _scrollStripWidth; }
  int GetRowHeight() const { return _rowHeight; }
  int GetScreenX() override;
  int GetScreenY() override;
  Cast* GetCast() override;
  CastMemberDialog* GetDialog() const { return _dialog; }

  void SetIndent(int indent) { _indent = indent; }
  void SetPin(int pin) { _pin = pin; }
  int GetPin() const { return _pin; }
  void SetNoMargins(bool on) { _noMargins = on; }
  void SetSpecialMode(bool on) { _specialMode = on; }
  void SetShadowDepth(int depth) { _shadowDepth = depth; }
  void SetMustDestroyImage(bool on) { _ownsImages = on; }
  void SetAlphaNumericOnly(bool on) { _alphaNumericOnly = on; }
  void SetSliderValue(int value) { _sliderValue = value; }
  // Only buttons and custom buttons close their dialog by an exit code.
  void SetExit(int exitCode);
  void SetDirty() { _dirty = true; }
  void SetCaret(bool on);
  void SetVisible(bool on);
  void SetInactive(bool on);
  void RepaintAll();
  void SetColor(Color& colour);
  // The item's shadow colour, which also becomes the dialog's text shadow colour.
  void SetColor2(Color colour);
  void SetTextProperties(std::u16string text, Font* font, Color& colour, int shadowDepth);
  void SetMouseClickSound(std::u16string name) { _clickSound = std::move(name); }
  void SetMouseOverSound(std::u16string name) { _overSound = std::move(name); }
  void SetMouseDownSound(std::u16string name) { _downSound = std::move(name); }
  void SetMouseUpSound(std::u16string name) { _upSound = std::move(name); }
  // Plays one of the item's sounds; down, click and up keep the next hover quiet.
  void PlayClickSound();
  void PlayDownSound();
  void PlayUpSound();
  void SetHotRect(int x, int y, int w, int h);
  void ClearHotRect();
  void SetAlpha(int alpha);
  void SetTooltipCfg(ConfigFile* cfg);
  void FreeTooltip(bool remove);
  void GetIme(ImeHandler* handler);
  void ReleaseIme();

  // ---- text ----
  std::u16string GetText() override { return _text; }
  void SetText(const std::u16string& text) override;
  // Typed or pasted text, taken whole or refused whole.
  bool InsertText(std::u16string text);
  static bool AlphaNumeric(char16_t ch);
  void CheckTextSurfaces();
  void CheckTextBoxSurfaces();
  void DeleteTextSurfaces();
  void DeleteTextBoxSurfaces();
  bool CreateTextBoxSurface(const std::u16string& line);
  int GetOffsetX();
  int GetTextBoxLineCount() const { return static_cast<int>(_boxLines.size()); }

  // ---- drawing (dx, dy: the origin of the item's coordinates on the canvas) ----
  bool Paint(Canvas* canvas, int dx, int dy, bool active);
  // The frame Paint would show, from the item's state.
  int ChooseFrame(bool active) const;
  void DrawText(Canvas* canvas, int dx, int dy, int offsetX, int offsetY);
  void DrawImg(Canvas* canvas, int dx, int dy);
  void DrawTextInput(Canvas* canvas, int dx, int dy, int offsetX, int offsetY);
  void DrawListBox(Canvas* canvas, int dx, int dy, int, int);
  void DrawSlider(Canvas* canvas, int dx, int dy);
  void DrawTextBox(Canvas* canvas, int dx, int dy);

  // ---- input ----
  // Screen coordinates.
  bool Contains(int x, int y);
  // A click: true when something changed.
  bool Set(std::vector<DialogItem*>* items, bool current, int x, int y);
  // True when the hover look changed.
  bool SwapImages(bool hover, bool force);
  // Screen coordinates; the new value.
  int SetSlider(int x, int y);

  // ---- list box ----
  int GetListBoxNumLines();
  int GetListBoxIndex();
  int GetListBoxScrollPos() const { return _scrollPos; }
  void SetListBoxIndex(int index);
  void SetListBoxScrollPos(int pos);
  void ListBoxScrollUp();
  void ListBoxScrollDown();
  std::u16string GetListBoxSelectedText();
  void SetListBoxEntries(const std::vector<std::u16string>& rows);
  void SetListBoxHilightCol(Color colour) { _highlightColor = colour; }

  // ---- pinning to the dialog's edges ----
  void PinAdjust(int left, int right, int top, int bottom, int header, int footer);
  void PinAdjust(int margin, int header, int footer);

  // ---- clipboard (8-bit text) ----
  bool SetClipboardText(const std::u16string& text);
  std::u16string GetClipboardText();

 private:
  void DialogItemInit(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width,
                      bool immediate);
  void PlaySound(const std::u16string& name, bool quietsHover);
  int RowCount() const;
  // Measures the row height once; 0 without a font that renders.
  int MeasureRowHeight();
  void DrawShadowedText(Canvas* canvas, int tx, int ty);

  int _shadowDepth = 0;
  ImeHandler* _ime = nullptr;
  int _shadowX1 = 1, _shadowX2 = 2, _shadowY1 = 1, _shadowY2 = 2;
  std::u16string _clickSound, _overSound, _downSound, _upSound;
  bool _overSoundSuppressed = false;
  ConfigFile* _tooltipCfg = nullptr;
  CastMemberTooltip* _tooltip = nullptr;
  bool _specialMode = false;
  int _pin = 0;
  bool _noMargins = false;
  CastMemberDialog* _dialog = nullptr;
  Rectangle _paintRect;
  Rectangle* _hotRect = nullptr;
  int _kind = 0;
  int _id = 0;
  int _subId = 0;
  int _x = 0, _y = 0;
  int _lineW = 0, _lineH = 0;
  std::u16string _text;
  Font* _font = nullptr;
  int _lineExtra = 0;
  int _indent = 8;
  TextSurface* _textSurface = nullptr;
  TextSurface* _shadowSurface = nullptr;
  Dimension _textSize;
  Dimension _boxSize;
  std::vector<TextSurface*> _boxLines;
  std::vector<TextSurface*> _boxShadowLines;
  int _verticalAlignment = 0;
  int _selectedIndex = 0;
  int _scrollPos = 0;
  Color _highlightColor{0, 0, 0, 255};
  int _rowHeight = 0;
  int _scrollStripWidth = 16;
  bool _caretShown = true;
  int _maxChars = 0;
  char16_t _maskChar = 0;
  Color _textColor{0, 0, 0, 255};
  Color _shadowColor{0, 0, 0, 255};
  Color _backColor{0, 0, 0, 255};
  int _justification = 0;
  int _justificationWidth = 0;
  bool _inactive = false;
  bool _dirty = true;
  bool _visible = true;
  bool _state = false;
  bool _committedState = false;
  Image* _image = nullptr;
  int _frameW = 0, _frameH = 0;
  int _frameCount = 1;
  int _frame = 0;
  int _rowCount = 1;
  int _row = 0;
  bool _hover = false;
  int _exitCode = 0;
  bool _ownsImages = false;
  bool _immediate = false;
  bool _alphaNumericOnly = true;
  bool _uppercaseOnly = false;
  int _sliderValue = 0;
  bool _sliderHorizontal = true;
  int _sliderMargin = 0;
  Image* _sliderRight = nullptr;
  Image* _knob = nullptr;
  int _labelOffset = 0;
};
