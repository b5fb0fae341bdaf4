#pragma once
// Told by a cast when a dialog attaches to it or detaches from it; id is the
// dialog member's GetID(), second whether it opened over the main dialog.
class AttachedDialog;

class DialogAttachListener {
 public:
  virtual ~DialogAttachListener() = default;

  virtual void DialogAttached(AttachedDialog* dialog, int id, bool second) {}
  virtual void DialogDetached(AttachedDialog* dialog, int id, bool second) {}
};
