#pragma once
// Hears what happens in a dialog. A dialog tells its own listener part first
// (so a dialog kind reacts to its own events by overriding these) and then
// the one outside listener that opened it. Every operation does nothing here.
#include <string>

class DialogListener {
 public:
  DialogListener() = default;
  virtual ~DialogListener() = default;

  // The dialog's timeout ran out.
  virtual void DialogTimesUp(int dialogId) {}
  // A button, clickable text or key item was pressed; how is the mouse
  // button, or 0 / 1 for a closing press and a key.
  virtual void DialogButtonClicked(int dialogId, int itemId, int how) {}
  // A text input's text was accepted.
  virtual void DialogItemSet(int dialogId, int itemId, int subId, std::u16string text) {}
  // A check box or radio button was accepted, an immediate item changed, or a
  // slider moved (subId then holds the slider's value).
  virtual void DialogItemSet(int dialogId, int itemId, int subId, bool value) {}
  // The dialog left its cast's input slot.
  virtual void DialogDetached(int dialogId) {}
  // Never called by the dialogs; a hook for listeners.
  virtual void DialogButtonClickSound() {}
};
