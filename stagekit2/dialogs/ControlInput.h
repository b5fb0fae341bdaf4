#pragma once
// A single-line text input: "str" is the first text, "dim" the box.
#include "stagekit2/dialogs/ControlLabel.h"

class ControlInput : public ControlLabel {
 public:
  ControlInput();
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  virtual void AddTo(CastMemberDialog* dialog, int id);
  int GetW() override { return _dim.w; }
  int GetH() override { return _dim.h; }

 private:
  Color _backCol{0, 0, 0, 255};
  int _limit = 12;
  bool _alphanumeric = true;
};
