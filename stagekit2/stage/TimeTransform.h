#pragma once
// The easing kinds that moves, scales, rotations, image transforms and screen
// transitions share, with their built-in tables and the curve itself.
#include <cstdint>

enum TimeTransform : int32_t {
  TT_LINEAR = 0,
  TT_LOG_IN = 1,               // slow start, fast end
  TT_LOG_OUT = 2,              // fast start, slow end
  TT_TABLE_SMOOTH = 3,         // usable length from the caller
  TT_TABLE_BOUNCE = 4,         // usable length 90
  TT_TABLE_BOUNCE_SHORT = 5,   // the bounce table, usable length 83
  TT_TABLE_WOBBLE = 6,         // usable length 50
  TT_TABLE_OVERSHOOT = 7,      // usable length 90
  TT_LOG_IN_LINEAR = 8,        // doubled slow start up to 60 %, then a straight line
  TT_CUSTOM_TABLE = 1000,      // 101 values supplied by the caller
};

class TimeTransformCurve {
 public:
  static constexpr int kTableSize = 101;

  // The built-in table of kinds 3 to 7 (entries 0 to 100); null for any other kind.
  static const double* BuiltInTable(TimeTransform kind);
  // The usable length that goes with a built-in table: 90, 83, 50 and 90 for
  // kinds 4 to 7. Kind 3 takes its length from the caller, so this answers
  // fallback for it and for every kind without a table.
  static int BuiltInLength(TimeTransform kind, int fallback);

  // The eased fraction of t (0 to 1). Table kinds read table, or the kind's
  // built-in table when table is null; from p = length - 1 on, overshoot
  // scales the table's deviation from 1. A kind with no table at all is linear.
  static double Value(double t, TimeTransform kind, const double* table, double overshoot, int length);
};
