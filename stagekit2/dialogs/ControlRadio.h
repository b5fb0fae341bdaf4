#pragma once
// A radio button item; radio buttons of one id form a group told apart by
// their sub-id. Radio items always report each change at once.
#include "stagekit2/dialogs/ControlCheckBox.h"

class ControlRadio : public ControlCheckBox {
 public:
  ControlRadio() : ControlRadio(CK_RADIO) {}
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  void AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate) override;
  virtual void AddTo(CastMemberDialog* dialog, int id, int subId, bool state, bool immediate);

 protected:
  explicit ControlRadio(int kind) : ControlCheckBox(kind) {}

  bool _immediate = true;
  int _subId = 0;
};
