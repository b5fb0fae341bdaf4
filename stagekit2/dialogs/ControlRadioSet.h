#pragma once
// A group of radio items sharing one id, one per text ("text1", "text2", ...),
// with sub-ids counting up from "subid"; "setsubid" picks the checked one.
#include <vector>

#include "stagekit2/dialogs/ControlRadio.h"

class ControlRadioSet : public ControlRadio {
 public:
  ControlRadioSet() : ControlRadio(CK_RADIOSET) {}
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  using ControlRadio::AddTo;
  int GetW() override;
  int GetH() override;
  // Each radio at (x, y), the next one its height and the gap lower.
  void Move(int x, int y) override;

  const std::vector<DialogItem*>& GetRadioItems() const { return _radioItems; }

 private:
  std::vector<std::u16string> _texts;
  std::vector<DialogItem*> _radioItems;
  int _spaceBetween = 10;
  int _setSubId = 0;
};
