#pragma once
// A dialog whose whole look and content come from a dialog definition: the
// section "dialog" of the file (defaults for every dialog of it), the
// dialog's own section, the controls section its "controls" names, and one
// section per control. Init measures the body text and the widgets, grows
// to fit them, rounds its size up to whole tiles of the background
// control's frame sheet, paints the frame into its own canvas, places the
// text lines and pins the widgets to its edges. The layout is made once.
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/dialogs/CastMemberDialogImage.h"

class ConfigFile;

class CastMemberDialogResizable : public CastMemberDialogImage {
 public:
  // The configuration is read by Init, not here.
  CastMemberDialogResizable(ConfigFile* config, Cast* cast, int dialogId, DialogListener* listener);
  ~CastMemberDialogResizable() override;

  int GetClassMemberType() override { return 9; }
  // The height of the painted frame.
  int GetH() override;
  void Animate(unsigned int now) override;
  void MouseDownOutsideOfDialog() override;

  virtual Pt GetCfgPos() { return _cfgPos; }
  virtual void HandleButtonClicked(int, int) {}
  virtual void Init(ConfigFile* config, const std::u16string& section);
  // Text items from a small markup: <BR> breaks lines, <H>...</H> a header
  // line in headerFont, <B>, <U>, <I> the style of a line; a link text
  // becomes a clickable text of id 5. The point is not used.
  virtual void SetHTMLText(std::u16string text, std::u16string linkText, Color color, Pt point, Font* font,
                           Font* headerFont);
  // The first button of that id is made (in)active.
  virtual void SetInactive(int id, bool inactive);
  virtual DialogItem* GetTextItem(int index);
  virtual int AddTextBlock(int x, int y, int width);
  virtual void CalculateButtonDims(int& w, int& h);
  virtual void CalculateDialogDims(int& w, int& h, int& textTop, int& buttonTop, int header, int footer);
  virtual void CalculateTextDims(int& w, int& h, int shortestFullLine);
  virtual int GetHeaderHeight();
  virtual void LoadConfigOptions(ConfigFile* config, const std::u16string& section);
  virtual void PaintBackground(Canvas* canvas, int w, int h, int header, int footer);
  virtual void PaintEdges(Canvas* canvas, int w, int h, int header, int footer);
  virtual void PaintCorners(Canvas* canvas, int w, int h, int header, int footer);
  virtual void PaintExtras(Canvas* canvas);
  virtual int RepositionControls(int buttonTop, int width);
  virtual bool UsesTiles();
  virtual void RemoveElementFromTextItems(DialogItem* item);

  // What the layout read and measured.
  int GetMarginLeft() const { return _marginLeft; }
  int GetMarginRight() const { return _marginRight; }
  int GetMarginTop() const { return _marginTop; }
  int GetMarginBottom() const { return _marginBottom; }
  int GetMargin() const { return _margin; }
  const std::u16string& GetText() const { return _text; }
  int GetTextWidth() const { return _textWidth; }
  int GetTextHeight() const { return _textHeight; }

 protected:
  int _extraWidth = 0;
  int _extraHeight = 0;
  int _orientation = 2;
  int _buttonSpaceBetween = 8;
  int _marginLeft = 20, _marginRight = 20, _marginTop = 20, _marginBottom = 20;
  int _xOffset = 0;

 private:
  // One tile of the frame sheet (by column and row) at (x, y).
  void PaintTile(Canvas* canvas, int column, int row, int x, int y);
  // The tile size of the background control's sheet; 1 x 1 when there is none.
  void TileSize(int& tw, int& th);
  Font* TextFont();
  // With alpha-blended backgrounds the fill colour of a keyed frame sheet is see-through.
  void ClearFillColour(Canvas* canvas);

  std::vector<DialogItem*> _textItems;
  std::u16string _sectionName;
  std::u16string _controlsSection;
  Pt _cfgPos{-1, -1};
  std::u16string _text;
  Image* _ownBackground = nullptr;
  int _textWidth = 0;
  int _textHeight = 0;
  Font* _font = nullptr;
  Color _fontColor{128, 128, 128, 255};
  int _justify = 2;
  int _textCombine = 0;
  int _margin = 20;
  int _maxLines = 10;
  Pt _minSize{100, 40};
  int _shortestFullLine = 200;
  int _shadowDepth = 2;
  Color _shadowCol{0, 0, 0, 255};
  Pt _textOffset{0, 0};
};
