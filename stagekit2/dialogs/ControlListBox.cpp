/*
 * Loads the size, font and colours of a list box and adds it to a dialog. The rows are not held
 * here: they live in the dialog, which the caller fills.
 */
#include "stagekit2/dialogs/ControlListBox.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/stage/Resources.h"

bool ControlListBox::Load(ConfigFile* config, const std::u16string& section) {
  Control::Load(config, section);
  if (!config) return false;
  _backCol = ConfigRange::Colour(config, section, u"backcol", _backCol);
  _hilightCol = ConfigRange::Colour(config, section, u"hilightcol", _hilightCol);
  _dim = ConfigRange::Size(config, section, u"dim", _dim);
  _font = Resources::GetFont(ConfigRange::Text(config, section, u"font", u"NoDefault"));
  _textCol = ConfigRange::Colour(config, section, u"textcol", _textCol);
  _buttonWidth = ConfigRange::Whole(config, section, u"buttonwidth", _buttonWidth);
  return true;
}

void ControlListBox::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  // Whatever the dialog's rows held is dropped here, so they must be filled after AddTo, not
  // before. The same container is then handed to the new item.
  dialog->GetListBoxRows().clear();
  Keep(dialog->AddListBox(dialog->GetListBoxRows(), 0, _pos.x, _pos.y, _dim.w, _dim.h, _id, _font, _textCol, _backCol,
                          _hilightCol, _buttonWidth),
       u"list box");
}
