/*
 * Stores sizes and classifies them by shape; an empty size is ruled out before the sides are
 * compared.
 */
#include "stagekit2/base/Dimension.h"

Dimension& Dimension::Set(int nw, int nh) {
  w = nw;
  h = nh;
  return *this;
}

Dimension& Dimension::Copy(const Dimension& d) { return Set(d.w, d.h); }

int Dimension::Shape() const {
  if (IsEmpty()) return kNoShape;
  if (h < w) return kWide;
  if (w < h) return kTall;
  return kSquare;
}
