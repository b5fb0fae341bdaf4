#pragma once
// A drop or click target registered with a cast.

class CastMember;

class Receiver {
 public:
  virtual ~Receiver() = default;

  virtual bool ReceiverContains(int x, int y) { return false; }
  // isDrop: true at the end of a drag, false for a click.
  virtual bool ReceiverAccepts(CastMember* member, bool isDrop) { return false; }
  // A member this receiver took has finished moving onto it.
  virtual void ReceiverMoveEnded(CastMember* member) {}
};
