#pragma once
// A dialog whose look is one background picture: it is as large as the
// picture, its buttons are declared beforehand (InitButton) and added where
// they were declared when it is shown, and a button closes it by its exit
// code (1 accepts, 2 cancels) rather than by its id.
#include "stagekit2/dialogs/CastMemberDialog.h"

class CastMemberDialogImage : public CastMemberDialog {
 public:
  CastMemberDialogImage(Cast* cast, int dialogId, DialogListener* listener);

  int GetClassMemberType() override { return 7; }
  bool MouseUp(int x, int y, int button) override;
  bool ProcessDialogClosing(DialogItem* item, int button) override;
  void InitCanvas() override;
  void UpdateBackground() override;
  // buttons and extra are not used.
  virtual void Show(int buttons, int timeoutMs, int x, int y, bool second, int extra);
  using CastMemberDialog::Show;
};
