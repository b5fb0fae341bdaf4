#pragma once
// Yes or no before a player is deleted: a body text, the question with the
// player's name between two configured texts ("Delete Ann?"), and the yes
// (item 1) and no (item 2) buttons. The body's first "{name}" is the
// player's name. The frame comes from a dialog definition (Init).
#include <string>

#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/ControlButton.h"
#include "stagekit2/dialogs/ControlLabel.h"
#include "stagekit2/dialogs/ControlTextBox.h"

class DeleteNameDialog : public CastMemberDialogResizable {
 public:
  static constexpr int kYesId = 1;
  static constexpr int kNoId = 2;
  static constexpr const char16_t* kNameMark = u"{name}";

  DeleteNameDialog(ConfigFile* config, Cast* cast, int id, std::u16string name, DialogListener* listener);

  ControlLabel& GetLabel() { return _label; }
  ControlTextBox& GetBodyText() { return _bodyText; }

 private:
  ControlTextBox _bodyText;
  ControlLabel _label;
  ControlButton _yesButton;
  ControlButton _noButton;
  std::u16string _beforeName;
  std::u16string _afterName;
};
