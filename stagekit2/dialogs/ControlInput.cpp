/*
 * Reads the background, length limit and character rule of a text input, leaves the rest to the
 * label's Load, and adds the input item to a dialog.
 */
#include "stagekit2/dialogs/ControlInput.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"

// This id stands until something sets another, such as the AddTo that takes one.
ControlInput::ControlInput() : ControlLabel(CK_INPUT) { _id = 6; }

bool ControlInput::Load(ConfigFile* config, const std::u16string& section) {
  if (!config) return false;
  _backCol = ConfigRange::Colour(config, section, u"backcol", _backCol);
  _limit = ConfigRange::Whole(config, section, u"limit", _limit);
  _alphanumeric = ConfigRange::NonZero(config, section, u"alphanumeric", _alphanumeric);
  // The result is the label's, so an input with no first text gives false though its settings were
  // read.
  return ControlLabel::Load(config, section);
}

void ControlInput::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id); }

void ControlInput::AddTo(CastMemberDialog* dialog, int id) {
  if (!dialog) return;
  _id = id;
  Keep(dialog->AddTextInput(_str, _pos.x, _pos.y, _dim.w, _dim.h, id, _font, _col, _backCol, _limit, _alphanumeric, 0),
       u"input");
}
