#pragma once
// What a member needs of its chain of image transforms; the image transforms
// implement it.
class ImageTransform;

class TransformChain {
 public:
  virtual ~TransformChain() = default;

  // Advances the chain one frame; true when the picture changed.
  virtual bool HandleTransform() = 0;
  // The transform of that kind in the chain, or null.
  virtual ImageTransform* GetImageTransform(int kind) = 0;
};
