/*
 * Sets both coordinates and returns the point itself, so calls can chain.
 */
#include "stagekit2/base/PrecisionPt.h"

PrecisionPt& PrecisionPt::Set(double nx, double ny) {
  x = nx;
  y = ny;
  return *this;
}
