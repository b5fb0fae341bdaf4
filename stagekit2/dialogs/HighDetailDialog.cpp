/*
 * Builds a dialog from two configured controls, each loaded from its own section before it joins
 * the dialog.
 */
#include "stagekit2/dialogs/HighDetailDialog.h"

HighDetailDialog::HighDetailDialog(ConfigFile* config, Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, dialogId, listener) {
  SetName(u"HighDetailDialog");
  _bodyText.Load(config, u"bodytext");
  _bodyText.AddTo(this);
  _okButton.Load(config, u"okbutton");
  _okButton.AddTo(this, kOkId, 1);
}
