#pragma once
// What the high-detail option does: a text box and an OK button (item 1)
// behind the options dialog's more-info button. The frame comes from a
// dialog definition (Init).
#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/ControlButton.h"
#include "stagekit2/dialogs/ControlTextBox.h"

class HighDetailDialog : public CastMemberDialogResizable {
 public:
  static constexpr int kOkId = 1;

  HighDetailDialog(ConfigFile* config, Cast* cast, int dialogId, DialogListener* listener);

 private:
  ControlTextBox _bodyText;
  ControlButton _okButton;
};
