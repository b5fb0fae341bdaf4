#pragma once
// A slider: the track picture sets its size, the fill picture lights one
// side of the knob, the knob is dragged along it.
#include "stagekit2/dialogs/Control.h"

class Image;

class ControlSlider : public Control {
 public:
  ControlSlider() : Control(CK_SLIDER) {}
  ~ControlSlider() override;
  // True when the track and the knob exist.
  bool Load(ConfigFile* config, const std::u16string& section) override;
  // Starts at 50.
  void AddTo(CastMemberDialog* dialog) override;
  virtual void AddTo(CastMemberDialog* dialog, int id, int value);
  int GetW() override;
  int GetH() override;
  Image* GetKnobImage() const { return _knobImage; }

 private:
  Image* _leftImage = nullptr;
  Image* _rightImage = nullptr;
  Image* _knobImage = nullptr;
  int _knobOffset = 0;
  int _knobLeftRightOffset = 0;
  bool _orientation = true;
};
