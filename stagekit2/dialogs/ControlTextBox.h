#pragma once
// A word-wrapped text of several lines in a box of "dim".
#include "stagekit2/dialogs/ControlLabel.h"

class ControlTextBox : public ControlLabel {
 public:
  ControlTextBox() : ControlLabel(CK_TEXTBOX) {}
  void AddTo(CastMemberDialog* dialog) override;
  int GetW() override;
  int GetH() override;
};
