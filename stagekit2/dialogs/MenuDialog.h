#pragma once
// A dialog from a definition whose buttons, boxes, inputs and labels are
// placed automatically: a centred column ("orientation" 1, shifted by
// "xoffset") or a row along the bottom filled from the right.
#include "stagekit2/dialogs/CastMemberDialogResizable.h"

class MenuDialog : public CastMemberDialogResizable {
 public:
  MenuDialog(ConfigFile* config, Cast* cast, int dialogId, DialogListener* listener);
  int RepositionControls(int buttonTop, int width) override;
};
