#pragma once
// A member a cast can hold in its dialog slots: while attached it takes the
// mouse before every other member. The dialogs (CastMemberDialog) live a
// layer above the stage; the cast routes input to them and detaches them
// through this, so that the stage names no dialog type.
#include "stagekit2/stage/CastMember.h"

class AttachedDialog : public CastMember {
 public:
  using CastMember::CastMember;

  // A modeless dialog leaves presses and moves to the members under it.
  virtual bool IsModeless() = 0;
  // A press outside a modal dialog goes here, not to the member under it.
  virtual void MouseDownOutsideOfDialog() = 0;
  // A second dialog opened over this one: all of it paints again.
  virtual void SetMembersDirty() = 0;
  // Closes the dialog (its fade out, if any, ends in leaving the slot).
  virtual void DetachDialog() = 0;
  // Called by the cast when the dialog leaves its dialog slot.
  virtual void Detach() = 0;
};
