#pragma once
// Told when a member has left its cast. Default does nothing.

class CastMember;

class RemoveListener {
 public:
  virtual ~RemoveListener() = default;

  // When deleting is true the member is deleted right after this call, so the
  // listener may read it now but must not keep the pointer.
  virtual void Remove(CastMember* member, bool deleting) {}
};
