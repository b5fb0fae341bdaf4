#pragma once
// The chain of owners of one kind (keyboard, image drops): the current owner
// on top, each owner linked to the one that was current before it. Owner
// needs GetPriorOwner and SetPriorOwner.
//
// Taking an owner that already lies deeper in the chain first unlinks it
// there, so the chain never turns into a ring that a later release would
// walk forever.
template <class Owner>
class OwnerChain {
 public:
  // Unlinks gone from the chain below top; nothing when it is not there.
  static void Unlink(Owner* top, Owner* gone) {
    if (!top || !gone || top == gone) return;
    for (Owner* node = top; node->GetPriorOwner(); node = node->GetPriorOwner()) {
      if (node->GetPriorOwner() == gone) {
        node->SetPriorOwner(gone->GetPriorOwner());
        gone->SetPriorOwner(nullptr);
        return;
      }
    }
  }

  // owner becomes current, the old current its prior.
  static void Take(Owner*& current, Owner* owner) {
    if (!owner || owner == current) return;
    if (current) {
      Unlink(current, owner);
      owner->SetPriorOwner(current);
    }
    current = owner;
  }

  // The current owner gives way to its prior; an owner deeper down is unlinked.
  static void Release(Owner*& current, Owner* owner) {
    if (!owner || !current) return;
    if (owner == current) {
      current = owner->GetPriorOwner();
      owner->SetPriorOwner(nullptr);
    } else {
      Unlink(current, owner);
    }
  }
};
