/*
 * Keeps the rectangle that Load works out and AddTo passes to the dialog; the width and height are
 * read straight from it and are 0 before Load.
 */
#pragma once
// A filled rectangle from "upperleft" to "lowerright", both corners inside.
#include "stagekit2/base/Color.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/dialogs/Control.h"

class ControlLine : public Control {
 public:
  ControlLine() : Control(CK_LINE) {}
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  int GetW() override { return _rect.w; }
  int GetH() override { return _rect.h; }

 private:
  Rectangle _rect{0, 0, 0, 0};
  Color _col{255, 255, 255, 255};
};
