#pragma once
// A dialog the screen flow keeps a hand on while its cast owns it: the hold
// lets go the moment the dialog leaves its cast (a click outside, a forced
// close, the end of the program), so a later replacement never reaches a
// dialog that is gone.
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/RemoveListener.h"

template <class Dialog>
class KeptDialog : public RemoveListener {
 public:
  KeptDialog() = default;
  ~KeptDialog() override { Release(); }
  KeptDialog(const KeptDialog&) = delete;
  KeptDialog& operator=(const KeptDialog&) = delete;

  Dialog* Get() const { return _dialog; }
  // Keeps dialog in place of the one kept before, which its cast deletes.
  void Replace(Dialog* dialog) {
    if (_dialog) {
      Dialog* old = _dialog;
      Release();
      CastMemberDialog::SafeDelete(old, old->GetCast());
    }
    _dialog = dialog;
    if (_dialog) _dialog->SetRemoveListener(this);
  }
  void Remove(CastMember* member, bool deleting) override {
    if (member == _dialog) _dialog = nullptr;
  }

 private:
  void Release() {
    if (_dialog) _dialog->SetRemoveListener(nullptr);
    _dialog = nullptr;
  }

  Dialog* _dialog = nullptr;
};
