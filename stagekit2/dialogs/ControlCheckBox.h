#pragma once
// A check box item with its label.
#include "stagekit2/dialogs/ControlLabel.h"

class Image;

class ControlCheckBox : public ControlLabel {
 public:
  ControlCheckBox() : ControlCheckBox(CK_CHECKBOX) {}
  ~ControlCheckBox() override;
  // True when the box picture exists.
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  // The id, state and immediate flag from the caller (embedding dialogs fix them).
  virtual void AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate);
  int GetW() override;
  int GetH() override;

 protected:
  explicit ControlCheckBox(int kind) : ControlLabel(kind) {}
  // The box picture's height, or the label's when it is taller.
  int RowHeight(const std::u16string& text) const;

  Image* _boxImage = nullptr;
  bool _state = false;
  int _indent = 8;
  bool _immediateAction = false;
  int _yTextOffset = 0;
};
