#pragma once
// A list box of "dim"; its rows are the dialog's, empty when it is added.
#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/dialogs/Control.h"

class Font;

class ControlListBox : public Control {
 public:
  ControlListBox() : Control(CK_LISTBOX) {}
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  int GetW() override { return _dim.w; }
  int GetH() override { return _dim.h; }

 private:
  Dimension _dim{0, 0};
  Font* _font = nullptr;
  Color _textCol{255, 255, 255, 255};
  Color _hilightCol{0, 255, 0, 255};
  Color _backCol{0, 0, 0, 255};
  int _buttonWidth = 16;
};
