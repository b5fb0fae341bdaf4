/*
 * Adds a box picture and its behaviour to what a label already loads, and creates one check box
 * item from both. The text, font and colours come from the label's Load, theme included; the box
 * picture is owned here. Derived controls reuse the picture, the indent and the row height.
 */
#include "stagekit2/dialogs/ControlCheckBox.h"

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

ControlCheckBox::~ControlCheckBox() { delete _boxImage; }

bool ControlCheckBox::Load(ConfigFile* config, const std::u16string& section) {
  if (!config) return false;
  delete _boxImage;
  _boxImage = Resources::NewImage(ConfigRange::Text(config, section, u"img", u"NoDefault"));
  _state = ConfigRange::NonZero(config, section, u"state", _state);
  _indent = ConfigRange::Whole(config, section, u"indent", _indent);
  _immediateAction = ConfigRange::NonZero(config, section, u"immediateaction", _immediateAction);
  _yTextOffset = ConfigRange::Whole(config, section, u"ytextoffset", _yTextOffset);
  ControlLabel::Load(config, section);
  // The label's own result is dropped: a check box without text still counts as loaded.
  return _boxImage != nullptr;
}

void ControlCheckBox::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, _state, _immediateAction); }

// Stores the id and state but passes the immediate flag straight through, leaving the loaded one
// unchanged.
void ControlCheckBox::AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate) {
  if (!dialog) return;
  _id = id;
  _state = state;
  DialogItem* item = dialog->AddCheckBox(_str, _pos.x, _pos.y, id, state, _indent, _col, _font, immediate, _boxImage,
                                         _yTextOffset);
  if (Keep(item, u"check box")) Dress(item, true);
}

// Text 60 wide, a box of 16 and an indent of 8 give 84. Once the item exists its current text is
// measured, so the width follows later text changes.
int ControlCheckBox::GetW() {
  if (!_boxImage) return 0;
  return Measure(_item ? _item->GetText() : _str).w + _boxImage->GetW() + _indent;
}

int ControlCheckBox::RowHeight(const std::u16string& text) const {
  return std::max(Measure(text).h, _boxImage ? _boxImage->GetH() : 0);
}

int ControlCheckBox::GetH() { return RowHeight(_str); }
