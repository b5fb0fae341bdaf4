#include "stagekit2/dialogs/ControlListBox.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/stage/Resources.h"

bool ControlListBox::Load(ConfigFile* config, const std::u16string& section) {
  Control::Load(config, section);
  if (!config) return false;
  _backCol = config->ValueAsColor(section, u"backcol", _backCol, false);
  _hilightCol = config->ValueAsColor(section, u"hilightcol", _hilightCol, false);
  _dim = config->ValueAsDimension(section, u"dim", _dim);
  _font = Resources::GetFont(ConfigRange::Text(config, section, u"font", u"NoDefault"));
  _textCol = config->ValueAsColor(section, u"textcol", _textCol, false);
  _buttonWidth = ConfigRange::Whole(config, section, u"buttonwidth", _buttonWidth);
  return true;
}

void ControlListBox::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  dialog->GetListBoxRows().clear();
  Keep(dialog->AddListBox(dialog->GetListBoxRows(), 0, _pos.x, _pos.y, _dim.w, _dim.h, _id, _font, _textCol, _backCol,
                          _hilightCol, _buttonWidth),
       u"list box");
}
