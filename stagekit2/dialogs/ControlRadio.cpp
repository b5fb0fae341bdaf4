/*
 * Extends the check box with a sub-id and creates a radio item instead. The shorter AddTo forms
 * fill in the stored values and end in the longest one, which does the work.
 */
#include "stagekit2/dialogs/ControlRadio.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"

bool ControlRadio::Load(ConfigFile* config, const std::u16string& section) {
  if (!config) return false;
  _subId = ConfigRange::Whole(config, section, u"subid", _subId);
  return ControlCheckBox::Load(config, section);
}

// Passes _immediate, which starts as true, and not the "immediateaction" value that the check box
// loads.
void ControlRadio::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, _subId, _state, _immediate); }

// Overrides the check box form, so a caller that knows only a check box still gets a radio item,
// with the stored sub-id.
void ControlRadio::AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate) {
  AddTo(dialog, id, _subId, state, immediate);
}

void ControlRadio::AddTo(CastMemberDialog* dialog, int id, int subId, bool state, bool immediate) {
  if (!dialog) return;
  _id = id;
  _subId = subId;
  _state = state;
  DialogItem* item = dialog->AddRadioButton(_str, _pos.x, _pos.y, id, subId, state, _col, _font, immediate, _boxImage);
  // The shadow colour stays the dialog's.
  if (Keep(item, u"radio")) Dress(item, false);
}
