#pragma once
// Told of clicks and hovering on button-like members. Defaults do nothing.

class ButtonListener {
 public:
  virtual ~ButtonListener() = default;

  virtual void ButtonClicked(int id, int button) {}
  virtual void OnButtonOver(int id, bool inside) {}
  virtual void OnMouseUp(int id) {}
  // A click sound is due; the screen plays its own.
  virtual void ButtonClickSound() {}
};
