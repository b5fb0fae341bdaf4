// How a dialog item answers the pointer: hit tests, clicks, hover looks and
// slider drags. Points are screen coordinates.
#include <algorithm>

#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/DialogItemKind.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Sound.h"

// Kinds that do not react to the pointer are never hit. For the others the area depends on the
// kind, unless a hot rectangle replaces it.
bool DialogItem::Contains(int x, int y) {
  switch (_kind) {
    case DIK_BUTTON:
    case DIK_CHECKBOX:
    case DIK_RADIO:
    case DIK_CUSTOMBUTTON:
    case DIK_TEXTINPUT:
    case DIK_LISTBOX:
    case DIK_SLIDER:
    case DIK_CLICKABLETEXT:
      break;
    default:
      return false;
  }
  const int ox = (_dialog ? _dialog->GetX() : 0) + _x, oy = (_dialog ? _dialog->GetY() : 0) + _y;
  if (_hotRect) {
    const Rectangle hot(static_cast<int16_t>(ox + _hotRect->x), static_cast<int16_t>(oy + _hotRect->y), _hotRect->w,
                        _hotRect->h);
    return hot.Contains(static_cast<int16_t>(x), static_cast<int16_t>(y));
  }
  int w = _frameW, h = _frameH;
  if (_kind == DIK_LISTBOX) {
    // The scroll strip is left out, so a click on it does not select the row beside it.
    w = _boxSize.w - _scrollStripWidth;
    h = _boxSize.h;
  } else if (_kind == DIK_TEXTINPUT) {
    w = _boxSize.w;
    h = _boxSize.h;
  } else if (_kind == DIK_CLICKABLETEXT) {
    w = _textSize.w;
    h = _textSize.h;
  } else if (_kind == DIK_CHECKBOX || _kind == DIK_RADIO) {
    w = _frameW + _textSize.w + _indent;  // the label is part of the box
  }
  // Both edges count as inside, so a width of 50 covers 51 positions.
  return x >= ox && x <= ox + w && y >= oy && y <= oy + h;
}

// For a check box, current is the state to flip. For a radio button it says whether the choice is
// committed as well as shown.
bool DialogItem::Set(std::vector<DialogItem*>* items, bool current, int x, int y) {
  bool changed = true;
  switch (_kind) {
    case DIK_CHECKBOX:
      _state = !current;
      if (_immediate && _dialog) _dialog->ImmediateAction(this);
      RepaintAll();
      break;
    case DIK_RADIO:
      // Radio buttons with the same _id form a group and _subId tells them apart. The whole group,
      // this item included, is cleared before this one is set; the other order would undo the
      // choice.
      if (items)
        for (DialogItem* other : *items)
          if (other->_kind == DIK_RADIO && other->_id == _id) {
            other->_state = false;
            if (current) other->_committedState = false;
            other->_dirty = true;
          }
      _state = true;
      if (current) _committedState = true;
      if (_dialog) _dialog->SetRadioSetting(_subId);
      if (_immediate && _dialog) _dialog->ImmediateAction(this);
      RepaintAll();
      break;
    case DIK_LISTBOX: {
      changed = false;
      const int rowH = MeasureRowHeight();
      // Without a measured row there is no row to hit.
      if (rowH > 0 && _dialog) {
        // With the dialog at 100, the item at 10, rows of 18 and a scroll position of 3, a click
        // at y 150 is 40 into the list: 40 / 18 = 2, plus 3 gives row 5.
        const int row = (y - _y - _dialog->GetY()) / rowH + _scrollPos;
        const int rows = static_cast<int>(_dialog->GetListBoxRows().size());
        if (rows > 0 && row >= 0 && row < rows) {
          const int before = _selectedIndex;
          SetListBoxIndex(row);
          _dialog->ImmediateAction(this);
          // A click on the first row counts as a change even when that row was already selected.
          changed = before != _selectedIndex || row == 0;
        }
      }
      RepaintAll();
      break;
    }
    default:
      if (_immediate) {
        _committedState = _state;
        if (_dialog) _dialog->ImmediateAction(this);
      }
      break;
  }
  _dirty = true;
  return changed;
}

bool DialogItem::SwapImages(bool hover, bool force) {
  if (_specialMode && !force) return false;
  if (hover == _hover) return false;
  _hover = hover;
  if (hover && !_overSound.empty()) {
    // A click, down or up sound silences one hover. The flag is cleared here whether or not the
    // sound played, so the hover after that is heard again.
    if (!_overSoundSuppressed && !_inactive) Sound::Play(_overSound, nullptr, -1, 1);
    _overSoundSuppressed = false;
  }
  _dirty = true;
  if (_image && _dialog) {
    Rectangle area(static_cast<int16_t>(_x), static_cast<int16_t>(_y), static_cast<int16_t>(_frameW),
                   static_cast<int16_t>(_frameH));
    _dialog->RepaintAll(&area);
  }
  return true;
}

int DialogItem::SetSlider(int x, int y) {
  const int kw = _knob ? _knob->GetSurfaceW() : 0, kh = _knob ? _knob->GetSurfaceH() : 0;
  const int dialogX = _dialog ? _dialog->GetX() : 0, dialogY = _dialog ? _dialog->GetY() : 0;
  // The travel is what the knob and margin leave of the track: 220 - 10 - 10 = 200.
  const int d = _sliderHorizontal ? _frameW - _sliderMargin - kw : _frameH - _sliderMargin - kh;
  // A knob that fills or passes its track has no travel: the value stays.
  if (d <= 0) return _sliderValue;
  // Half the knob is taken off so that its middle follows the pointer. A position of 50 in a
  // travel of 200 gives a value of 25.
  int p = _sliderHorizontal ? x - kw / 2 - _x - dialogX : y - kh / 2 - _y - dialogY;
  p = std::clamp(p, 0, d);
  // A vertical slider counts from the bottom, so the top of the travel is 100.
  const double share = _sliderHorizontal ? static_cast<double>(p) / d : static_cast<double>(d - p) / d;
  const int value = static_cast<int>(share * 100.0);
  // The dialog hears only of real changes, not of each pointer movement within one step.
  if (value != _sliderValue) {
    _sliderValue = value;
    _dirty = true;
    if (_dialog) _dialog->SliderSet(_id, value);
  }
  return _sliderValue;
}
