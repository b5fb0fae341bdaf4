#pragma once
// A stage's hook that sees mouse moves before the cast; true consumes the move.

class MouseMoveListener {
 public:
  virtual ~MouseMoveListener() = default;

  // Asked for plain moves and drags alike.
  virtual bool MouseMoved(int x, int y) { return false; }
  // Asked for a drag only when MouseMoved answered false.
  virtual bool MouseDragged(int x, int y) { return false; }
};
