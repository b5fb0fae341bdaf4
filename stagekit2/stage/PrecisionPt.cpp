/*
 * Sets both fields and returns the same point for chaining.
 */
#include "stagekit2/stage/PrecisionPt.h"

PrecisionPt& PrecisionPt::Set(double nx, double ny) {
  x = nx;
  y = ny;
  return *this;
}
