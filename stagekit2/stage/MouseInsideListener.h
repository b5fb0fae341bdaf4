#pragma once
// For the game's own use; the library never calls it.

class AnimationManager;

class MouseInsideListener {
 public:
  virtual ~MouseInsideListener() = default;

  virtual void AnimManagerMouseInside(AnimationManager* stage) {}
};
