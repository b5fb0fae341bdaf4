/*
 * Recycles heap rectangles, last in first out, and owns those it holds until Copy hands them out.
 */
#include "stagekit2/base/RectangleSpares.h"

RectangleSpares::~RectangleSpares() {
  for (Rectangle* r : _spares) delete r;
}

Rectangle* RectangleSpares::Copy(const Rectangle& r) {
  if (_spares.empty()) return new Rectangle(r);
  Rectangle* spare = _spares.back();
  _spares.pop_back();
  spare->Copy(r);
  // Rectangle::Copy leaves the old count in place.
  spare->repaintCount = Rectangle::kNewRepaintCount;
  return spare;
}

void RectangleSpares::Give(Rectangle* r) {
  if (!r) return;
  if (_spares.size() < kKept)
    _spares.push_back(r);
  else
    delete r;
}
