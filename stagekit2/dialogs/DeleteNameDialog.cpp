#include "stagekit2/dialogs/DeleteNameDialog.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/DialogItem.h"

DeleteNameDialog::DeleteNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string name,
                                   DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, listener) {
  SetName(u"DeleteNameDialog");
  // A part that does not load is left out by its own AddTo; the question still stands.
  _label.Load(config, u"deletetext");
  _bodyText.Load(config, u"bodytext");
  _yesButton.Load(config, u"yesbutton");
  _noButton.Load(config, u"nobutton");
  _label.AddTo(this);
  _bodyText.AddTo(this);
  _yesButton.AddTo(this, kYesId, 1);
  _noButton.AddTo(this, kNoId, 2);
  _beforeName = ConfigRange::Text(config, u"deletetext2", u"beforename", u"Delete ");
  _afterName = ConfigRange::Text(config, u"deletetext2", u"aftername", u"?");
  if (DialogItem* question = _label.GetItem()) question->SetText(_beforeName + name + _afterName);
  // The body may name the player too, where it says kNameMark.
  if (DialogItem* body = _bodyText.GetItem()) {
    std::u16string text = body->GetText();
    const size_t mark = text.find(kNameMark);
    if (mark != std::u16string::npos)
      body->SetText(text.replace(mark, std::char_traits<char16_t>::length(kNameMark), name));
  }
}
