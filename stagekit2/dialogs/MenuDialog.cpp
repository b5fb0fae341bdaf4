/*
 * Places a dialog's controls without coordinates of their own, stacking them in a centred column
 * or filling a row from the right.
 */
#include "stagekit2/dialogs/MenuDialog.h"

#include "stagekit2/dialogs/Control.h"

MenuDialog::MenuDialog(ConfigFile* config, Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, dialogId, listener) {}

int MenuDialog::RepositionControls(int buttonTop, int width) {
  int y = buttonTop + _extraHeight / 2;
  int x = _extraWidth / 2 + width - _marginLeft;
  for (Control* control : GetControls()) {
    const int kind = control->GetKind();
    if (kind < CK_BUTTON || kind > CK_RADIOSET) continue;
    // With width 400, both margins 20, no offset and a control 100 wide, x is 180 - 50 + 20 = 150.
    if (_orientation == 1) {
      x = (width - _marginRight - _marginLeft) / 2 - control->GetW() / 2 + _marginLeft + _xOffset;
    } else {
      x -= control->GetW() + _buttonSpaceBetween;
      y = GetH() - _marginBottom - control->GetH();
    }
    control->Move(x, y);
    y += control->GetH() + _buttonSpaceBetween;
  }
  return y;
}
