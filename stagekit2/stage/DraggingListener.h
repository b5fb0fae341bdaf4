#pragma once
// Told when a member starts, continues and ends being dragged. Defaults do nothing.

class CastMember;

class DraggingListener {
 public:
  virtual ~DraggingListener() = default;

  virtual void StartDragging(CastMember* member) {}
  // refused: no receiver took the drop, or the drag was cancelled.
  virtual void EndDragging(CastMember* member, bool refused) {}
  virtual void OnDrag(CastMember* member) {}
};
