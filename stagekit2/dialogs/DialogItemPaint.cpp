// How a dialog item draws itself onto its dialog's canvas. Every drawing
// clips to the area it draws in and puts the canvas's clip back afterwards.
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/ImeHandler.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/DialogItemKind.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImeCompositionText.h"
#include "stagekit2/stage/TextSurface.h"

// In the button branches each later test overrides the earlier ones: inactive wins over a dialog
// that is not active, that over hover, and hover over the pressed state.
int DialogItem::ChooseFrame(bool active) const {
  switch (_kind) {
    case DIK_BUTTON: {
      int frame = _state ? 1 : 0;
      if (_hover) frame = 2;
      if (!active) frame = 0;
      if (_inactive) frame = 3;
      return frame;
    }
    case DIK_CHECKBOX:
    case DIK_RADIO:
      if (_inactive) return _state ? 3 : 1;
      return _state ? 1 : 0;
    case DIK_CUSTOMBUTTON: {
      // With fewer than three frames there is no hover frame to choose, so the one given to
      // SetFrame stays.
      if (_frameCount < 3) return _frame;
      int frame = _state ? 1 : 0;
      if (_hover) frame = 2;
      if (!active) frame = 0;
      // The last frame is the inactive look: frame 3 of four, while with three frames it is frame
      // 2, which hover uses too.
      if (_inactive) frame = _frameCount - 1;
      return std::min(frame, _frameCount - 1);
    }
    default:
      return _frame;
  }
}

bool DialogItem::Paint(Canvas* canvas, int dx, int dy, bool active) {
  // A hidden item keeps its dirty flag, so it is drawn once it becomes visible. The same holds for
  // the scroll controls tested next.
  if (!_dirty || !_visible) return false;
  if (_dialog && ((this == _dialog->GetUpArrowItem() && !_dialog->UpArrowShown()) ||
                  (this == _dialog->GetDownArrowItem() && !_dialog->DownArrowShown()) ||
                  (this == _dialog->GetSliderItem() && !_dialog->SliderShown())))
    return false;
  _dirty = false;
  if (!canvas || !canvas->GetSurface() || !canvas->GetSurface()->pixels) return false;
  switch (_kind) {
    case DIK_TEXT:
    case DIK_CLICKABLETEXT:
      DrawText(canvas, dx, dy, GetOffsetX(), 0);
      break;
    case DIK_LINE:
      _paintRect = Rectangle::Narrowed(dx + _x, dy + _y, _lineW, _lineH);
      canvas->FillRect(_paintRect, _textColor);
      break;
    case DIK_BUTTON:
    case DIK_CUSTOMBUTTON:
      _frame = ChooseFrame(active);
      DrawImg(canvas, dx, dy);
      break;
    case DIK_CHECKBOX:
    case DIK_RADIO: {
      _frame = ChooseFrame(active);
      DrawImg(canvas, dx, dy);
      const int fontH = _font ? _font->GetH() : 0;
      // Centres the label on the image. DrawText subtracts the vertical offset, so a font 16 high
      // beside a frame of 24 gives -4 and moves the label down by 4; a positive _labelOffset moves
      // it further down.
      DrawText(canvas, dx + _indent, dy, _frameW, (fontH - _frameH) / 2 - _labelOffset);
      break;
    }
    case DIK_IMAGE:
    case DIK_ICON:
      DrawImg(canvas, dx, dy);
      break;
    case DIK_TEXTINPUT:
      DrawTextInput(canvas, dx, dy, 2, 0);
      break;
    case DIK_LISTBOX:
      DrawListBox(canvas, dx, dy, 10, 0);
      break;
    case DIK_SLIDER:
      DrawSlider(canvas, dx, dy);
      break;
    case DIK_TEXTBOX:
      DrawTextBox(canvas, dx, dy);
      break;
    default:
      break;
  }
  return true;
}

// The shadow goes first so that the text covers it. A depth above 1 adds a second copy one pixel
// further out.
void DialogItem::DrawShadowedText(Canvas* canvas, int tx, int ty) {
  if (_shadowSurface) {
    _shadowSurface->Blit(canvas, tx + 1, ty + 1);
    if (_shadowDepth > 1) _shadowSurface->Blit(canvas, tx + 2, ty + 2);
  }
  if (_textSurface) _textSurface->Blit(canvas, tx, ty);
}

void DialogItem::DrawText(Canvas* canvas, int dx, int dy, int offsetX, int offsetY) {
  if (!canvas) return;
  const int tx = dx + _x + offsetX, ty = dy + _y - offsetY + 1;
  const int w = _textSurface ? _textSurface->GetW() : 0, h = _textSurface ? _textSurface->GetH() : 0;
  // The two extra pixels make room for the deepest shadow, which is drawn 2 to the right and 2
  // down.
  _paintRect = Rectangle::Narrowed(tx, ty, w + 2, h + 2);
  const CanvasClip clip(canvas, &_paintRect);
  // The clip is already set, so the background is restored just under this text before it is drawn
  // again.
  if (_dialog) _dialog->UpdateBackground();
  DrawShadowedText(canvas, tx, ty);
}

void DialogItem::DrawImg(Canvas* canvas, int dx, int dy) {
  if (!canvas || !_image) return;
  _paintRect = Rectangle::Narrowed(dx + _x, dy + _y, _frameW, _frameH);
  const CanvasClip clip(canvas, &_paintRect);
  // The frame is switched before the source rectangle is set, because the rectangle starts at 0, 0
  // of the frame now showing.
  if (_image->GetFrame() != _frame) _image->SetFrame(_frame, 0);
  _image->SrcRect() = Rectangle::Narrowed(0, 0, _frameW, _frameH);
  const bool locked = canvas->Lock();
  _image->Blit(canvas, dx + _x, dy + _y);
  // Only a lock that was obtained here is released.
  if (locked) canvas->Unlock();
}

void DialogItem::DrawTextInput(Canvas* canvas, int dx, int dy, int offsetX, int offsetY) {
  if (!canvas) return;
  canvas->FillRect(Rectangle::Narrowed(dx + _x, dy + _y, _boxSize.w, _boxSize.h), _backColor);
  // Paint passes an offset of 2, so the text starts 7 from the left edge of the box and 3 from the
  // top.
  const int tx = dx + _x + offsetX + 5, ty = dy + _y - offsetY + 3;
  const int textW = _textSurface ? _textSurface->GetW() : 0;
  {
    _paintRect = Rectangle::Narrowed(tx, ty, _textSize.w + 2, _textSize.h + 2);
    const CanvasClip clip(canvas, &_paintRect);
    DrawShadowedText(canvas, tx, ty);
  }
  ImeCompositionText* composing = _ime ? _ime->GetCastMemberText() : nullptr;
  // Canvas positions are relative to the dialog here, so its screen position is added to put the
  // text being composed right behind the text already entered.
  if (composing && _dialog) composing->Move(_dialog->GetX() + tx + textW, _dialog->GetY() + ty, true);
  if (!_caretShown) return;
  int caretX = tx + textW;
  Color colour = _textColor;
  if (composing) {
    // While text is being composed, the caret stands behind that text and the handler may choose
    // its colour.
    caretX += StringUtils::TextDim(composing->GetText(), _font).w;
    _ime->GetCaretColor(&colour);
  }
  canvas->FillRect(Rectangle::Narrowed(caretX, dy + _y + 3, 3, _boxSize.h - 6), colour);
}

void DialogItem::DrawListBox(Canvas* canvas, int dx, int dy, int, int) {
  if (!canvas || !_dialog) return;
  Rectangle box = Rectangle::Narrowed(dx + _x, dy + _y, _boxSize.w, _boxSize.h);
  {
    const CanvasClip clip(canvas, &box);
    // A fully transparent back colour leaves what is already on the canvas showing through.
    if (_backColor.GetA() != 0) canvas->FillRect(box, _backColor);
    const std::vector<std::u16string>& rows = _dialog->GetListBoxRows();
    const int rowArea = _boxSize.w - _scrollStripWidth;
    // The loop runs to the last row rather than the last visible one, and the clip cuts off what
    // lies below the box. Surfaces are made anew at each paint, so changed rows in the dialog show
    // without further upkeep.
    for (int row = _scrollPos; row < static_cast<int>(rows.size()); ++row) {
      const int line = row - _scrollPos;
      if (row == _selectedIndex)
        canvas->FillRect(Rectangle::Narrowed(dx + _x, dy + _y + 1 + line * _rowHeight, rowArea, _rowHeight + 2),
                         _highlightColor);
      if (_shadowDepth > 0) {
        Color shadow = _dialog->GetTextShadowColor();
        TextSurface s(rows[static_cast<size_t>(row)], _font, shadow, 255, 0);
        // Rows are centred in the area left of the scroll strip, the shadow shifted by its depth.
        s.Blit(canvas, dx + _x + _shadowDepth + (rowArea - s.GetW()) / 2,
               dy + _y + 1 + _shadowDepth + line * s.GetH());
      }
      TextSurface t(rows[static_cast<size_t>(row)], _font, _textColor, 255, 0);
      t.Blit(canvas, dx + _x + (rowArea - t.GetW()) / 2, dy + _y + 1 + line * t.GetH());
    }
  }
  // The outlines of the box and its scroll strip come last, after the row clip has ended, so that
  // no row covers them.
  canvas->DrawRect(box, _textColor);
  canvas->DrawRect(
      Rectangle::Narrowed(dx + _x + _boxSize.w - _scrollStripWidth, dy + _y, _scrollStripWidth, _boxSize.h),
      _textColor);
  _paintRect = box;
}

void DialogItem::DrawSlider(Canvas* canvas, int dx, int dy) {
  if (!canvas || !_image) return;
  const int tw = _frameW, th = _frameH, m = _sliderMargin, v = _sliderValue;
  const int kw = _knob ? _knob->GetSurfaceW() : 0, kh = _knob ? _knob->GetSurfaceH() : 0;
  const int x = dx + _x, y = dy + _y;
  const Rectangle track = Rectangle::Narrowed(x, y, tw, th);
  // For a horizontal track of 220, a margin of 10, a knob 10 wide and a value of 25, e is 5 + 200
  // * 25 / 100 = 55. The two images then meet at 55 + 5 = 60, which is also the middle of the
  // knob. A vertical slider uses 100 - v, so high values sit near the top.
  const int e = _sliderHorizontal ? kw / 2 + (tw - m - kw) * v / 100 : kw / 2 + (th - m - kh) * (100 - v) / 100;
  // The clip is changed several times below; this object puts the caller's clip back at the end.
  const CanvasClip keep(canvas);
  _paintRect = track;
  canvas->SetClipRect(_paintRect);
  if (_dialog) _dialog->UpdateBackground();
  _paintRect = _sliderHorizontal ? Rectangle::Narrowed(x, y, e + m / 2, th) : Rectangle::Narrowed(x, y, tw, e + m / 2);
  canvas->SetClipRect(_paintRect);
  // Both track images are drawn from the same origin, and the clip alone decides how much of each
  // shows, so they are expected to cover the same track.
  _image->Blit(canvas, x, y);
  _paintRect = _sliderHorizontal ? Rectangle::Narrowed(x + m / 2 + e, y, tw - m / 2 - e, th)
                                 : Rectangle::Narrowed(x, y + m / 2 + e, tw, th - m / 2 - e);
  canvas->SetClipRect(_paintRect);
  if (_sliderRight) _sliderRight->Blit(canvas, x, y);
  _paintRect = track;
  // The clip is widened to the whole track again, since the knob lies across the seam between the
  // two parts.
  canvas->SetClipRect(_paintRect);
  if (_knob) {
    if (_sliderHorizontal)
      _knob->Blit(canvas, x + e + m / 2 - kw / 2, y + _indent);
    else
      _knob->Blit(canvas, x + _indent, y + e - kw / 2);
  }
}

void DialogItem::DrawTextBox(Canvas* canvas, int dx, int dy) {
  // A layout that failed leaves no lines: nothing to draw.
  if (!canvas || _boxLines.empty()) return;
  const int h = _boxLines.front()->GetH();
  int total = h * static_cast<int>(_boxLines.size());
  int boxH = _textSize.h;
  // Without a given height the box is as high as its lines.
  if (boxH < 1) boxH = total;
  // Text taller than its box is cut to the box height, so the top offset becomes 0 and it is the
  // last lines that are clipped.
  if (boxH < total) total = boxH;
  _paintRect = Rectangle::Narrowed(dx + _x, dy + _y, _justificationWidth + 2, boxH + 2);
  const CanvasClip clip(canvas, &_paintRect);
  if (_dialog) _dialog->UpdateBackground();
  // Three lines of 20 in a box of 100 start at 20 for alignment 2 and at 40 for 5; other values
  // start at the top.
  const int top = _verticalAlignment == 2 ? (boxH - total) / 2 : _verticalAlignment == 5 ? boxH - total : 0;
  for (size_t i = 0; i < _boxLines.size(); ++i) {
    TextSurface* line = _boxLines[i];
    int j = 0;
    // Each line is justified by its own width: in a span of 200, a line of 150 is shifted by 25
    // when centred and by 50 when set to the right.
    if (_justificationWidth != 0 && _justification == 2) j = (_justificationWidth - line->GetW()) / 2;
    if (_justificationWidth != 0 && _justification == 3) j = _justificationWidth - line->GetW();
    const int x = dx + _x + j, y = dy + _y + top + static_cast<int>(i) * h;
    // With a shadow depth of 0 at layout there are no shadow lines, so the index is tested before
    // use.
    if (i < _boxShadowLines.size()) {
      _boxShadowLines[i]->Blit(canvas, x + _shadowX1, y + _shadowY1);
      if (_shadowDepth > 1) _boxShadowLines[i]->Blit(canvas, x + _shadowX2, y + _shadowY2);
    }
    line->Blit(canvas, x, y);
  }
}
