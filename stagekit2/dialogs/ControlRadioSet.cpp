/*
 * Reads a numbered run of texts and creates one radio item for each, all under one id. Load has to
 * run before AddTo, which records the created items so that Move can place them later. The items
 * come from the dialog and are not deleted here. Font, colours and box picture are shared by the
 * whole group.
 */
#include "stagekit2/dialogs/ControlRadioSet.h"

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Image.h"

bool ControlRadioSet::Load(ConfigFile* config, const std::u16string& section) {
  if (!config) return false;
  _texts.clear();
  // Numbering must have no gap: with text1 and text3 but no text2, only text1 is read.
  for (int n = 1;; ++n) {
    const std::u16string text = ConfigRange::Text(config, section, Debug::SPN(u"text", n), u"_end_");
    if (text == u"_end_") break;
    _texts.push_back(text);
  }
  _setSubId = ConfigRange::Whole(config, section, u"setsubid", _setSubId);
  _spaceBetween = ConfigRange::Whole(config, section, u"spacebetween", _spaceBetween);
  return ControlRadio::Load(config, section);
}

void ControlRadioSet::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  const int h = _font ? _font->GetH() : 0;
  _radioItems.clear();
  DialogItem* last = nullptr;
  // Sub-ids follow the text order: a subid of 5 and three texts give 5, 6 and 7. A row whose item
  // could not be made still uses up its sub-id and its height.
  for (size_t i = 0; i < _texts.size(); ++i) {
    DialogItem* item = dialog->AddRadioButton(_texts[i], _pos.x, _pos.y, _id, _subId + static_cast<int>(i), i == 0,
                                              _col, _font, _immediate, _boxImage);
    Keep(item, u"radio set");
    // A y of -1 stays -1 for the dialog's pinning.
    if (_pos.y != -1) _pos.y += h;
    if (!item) continue;
    item->SetColor2(_shadowCol);
    item->SetShadowDepth(_shadowDepth);
    item->SetText(_texts[i]);
    _radioItems.push_back(item);
    last = item;
  }
  SetItem(last);
  // Replaces the first radio's initial check. The value is compared as a full sub-id, not an
  // offset: with sub-ids 5 to 7, the second radio is 6.
  dialog->UpdateRadioButton(_id, _setSubId, true);
}

int ControlRadioSet::GetW() {
  if (!_boxImage) return 0;
  int widest = 0;
  for (const std::u16string& text : _texts) widest = std::max(widest, Measure(text).w);
  return widest + _boxImage->GetW() + _indent;
}

int ControlRadioSet::GetH() {
  const int n = static_cast<int>(_texts.size());
  // Three rows of 20 with a gap of 10 give 60 + 20 = 80; there is no gap after the last row.
  return n == 0 ? 0 : n * RowHeight(_str) + (n - 1) * _spaceBetween;
}

void ControlRadioSet::Move(int x, int y) {
  for (DialogItem* item : _radioItems) {
    item->Move(x, y);
    y += item->GetFrameHeight() + _spaceBetween;
  }
}
