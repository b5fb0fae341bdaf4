#pragma once
// A dialog is a cast member that attaches itself to its cast and then takes
// the mouse before the other members. This is the part the cast relies on;
// the dialog kinds build their canvas, items and listeners on it.
#include "stagekit2/stage/CastMember.h"

class CastMemberDialog : public CastMember {
 public:
  CastMemberDialog() = default;
  // Joins the cast at (x, y) with that priority.
  CastMemberDialog(MemberCast* cast, int x, int y, int priority) : CastMember(cast, x, y, priority) {}

  bool IsADialog() override { return true; }

  // A modeless dialog lets presses through to the members behind it.
  virtual bool IsModeless() { return _modeless; }
  virtual void SetModeless(bool modeless) { _modeless = modeless; }
  // A press outside an attached modal (or second) dialog; it goes nowhere else.
  virtual void MouseDownOutsideOfDialog() {}
  // Called by the cast when the dialog is detached.
  virtual void Detach() {}
  // The dialog's own closing: detaches it from its cast.
  virtual void DetachDialog();
  // Attaches to its cast with its own modeless flag; false without a cast.
  virtual bool AttachDialog(bool second);
  // Repaints the dialog's items; asked when a second dialog opens over it.
  virtual void SetMembersDirty() { Repaint(); }

 private:
  bool _modeless = false;
};
