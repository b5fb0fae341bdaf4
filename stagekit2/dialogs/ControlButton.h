#pragma once
// A button of four frames (normal, pressed, pointer over it, inactive); its
// exit code closes the dialog, and it may stand for the Enter or Esc key.
#include "stagekit2/dialogs/Control.h"

class Image;

class ControlButton : public Control {
 public:
  ControlButton() : Control(CK_BUTTON) {}
  ~ControlButton() override;
  // True when the picture exists.
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  virtual void AddTo(CastMemberDialog* dialog, int id, int exitCode);
  int GetW() override;
  int GetH() override;

  // The button's picture (null without one); the control keeps it.
  Image* GetImage() const { return _image; }
  bool IsEnter() const { return _enter; }
  bool IsEsc() const { return _esc; }

 private:
  bool _enter = false;
  bool _esc = false;
  int _exitCode = 1;
  int _fullHot = 0;
  Image* _image = nullptr;
};
