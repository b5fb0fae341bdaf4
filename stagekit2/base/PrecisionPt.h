#pragma once
// A point in doubles, for positions that move by fractions of a pixel.
#include "stagekit2/base/Pt.h"

class PrecisionPt {
 public:
  PrecisionPt() = default;
  PrecisionPt(double x, double y) : x(x), y(y) {}
  PrecisionPt(const Pt& p) : x(p.x), y(p.y) {}
  PrecisionPt(const PrecisionPt& other) = default;
  PrecisionPt& operator=(const PrecisionPt& other) = default;
  virtual ~PrecisionPt() = default;

  PrecisionPt& Set(double nx, double ny);

  double x = 0.0;
  double y = 0.0;
};
