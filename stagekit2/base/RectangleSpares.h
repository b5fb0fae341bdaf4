#pragma once
// Rectangles a dirty list let go of, kept for the next frame's copies: a
// busy stage makes and drops about a hundred of them a frame.
#include <vector>

#include "stagekit2/base/Rectangle.h"

class RectangleSpares {
 public:
  RectangleSpares() = default;
  RectangleSpares(const RectangleSpares&) = delete;
  RectangleSpares& operator=(const RectangleSpares&) = delete;
  ~RectangleSpares();

  // A rectangle on the heap with r's place and a new repaint count.
  Rectangle* Copy(const Rectangle& r);
  // Takes r (deleted at once beyond what a frame needs).
  void Give(Rectangle* r);

 private:
  static constexpr size_t kKept = 256;
  std::vector<Rectangle*> _spares;
};
