/*
 * Checks the easing curves that turn a time fraction t into a progress value, both by evaluating
 * them and by reading the built-in tables behind them. Many expected numbers are recomputed from
 * two logarithmic formulas, A and B; the rest are written out. One test runs a list of single
 * evaluations, one passes a table of its own, and two query the built-in tables and their lengths
 * directly. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "stagekit2/stage/TimeTransform.h"

namespace {

// Rises slowly, then steeply, from A(0) = 0 to A(99) = 1; x must stay below 100, where the
// logarithm has no finite value.
double A(double x) { return (2.0 - std::log10(100.0 - x)) / 2.0; }
// Mirror of A, as B(x) = 1 - A(100 - x). Past x = 100 it climbs above 1, which the overshoot table
// relies on.
double B(double x) { return std::log10(x) / 2.0; }

struct EaseCase {
  const char* what;
  double t;
  TimeTransform kind;
  double overshoot;
  int length;
  double expected;
};

}  // namespace

TEST(TimeTransform, EasedValues) {
  // Height at p = 60, about 0.398, where the logarithmic part meets the straight one; t = 0.8 is
  // halfway from there to the end.
  const double c = 2.0 - std::log10(40.0);
  const EaseCase cases[] = {
      {"linear midpoint", 0.5, TT_LINEAR, 1.0, 100, 0.5},
      {"log in midpoint", 0.5, TT_LOG_IN, 1.0, 100, (2.0 - std::log10(50.0)) / 2.0},
      {"log out midpoint", 0.5, TT_LOG_OUT, 1.0, 100, std::log10(50.0) / 2.0},
      {"log in at 0 is raised to p = 1", 0.0, TT_LOG_IN, 1.0, 100, A(1.0)},
      {"log in linear at 60", 0.6, TT_LOG_IN_LINEAR, 1.0, 100, c},
      {"log in linear straight part", 0.8, TT_LOG_IN_LINEAR, 1.0, 100, c + (1.0 - c) * 0.5},
      {"end answers t unchanged", 1.0, TT_TABLE_BOUNCE, 0.0, 90, 1.0},
      {"past the end too", 1.5, TT_LOG_IN, 1.0, 100, 1.5},
      {"bounce peak whatever the overshoot", 0.83, TT_TABLE_BOUNCE, 0.0, 90, 1.1},
      {"bounce peak, overshoot 2", 0.83, TT_TABLE_BOUNCE, 2.0, 90, 1.1},
      {"bounce tail flattened", 0.89, TT_TABLE_BOUNCE, 0.0, 90, 1.0},
      {"bounce tail doubled", 0.89, TT_TABLE_BOUNCE, 2.0, 90, 1.12},
      {"bounce tail kept", 0.89, TT_TABLE_BOUNCE, 1.0, 90, 1.06},
      {"short bounce tail starts earlier", 0.82, TT_TABLE_BOUNCE_SHORT, 0.0, 83, 1.0},
      {"overshoot table at 0 gives entry 1", 0.0, TT_TABLE_OVERSHOOT, 1.0, 90, 0.1},
      {"smooth interpolates between entries", 0.395, TT_TABLE_SMOOTH, 1.0, 100, (0.328789 + 0.345212) / 2.0},
      {"custom kind without a table is linear", 0.3, TT_CUSTOM_TABLE, 1.0, 100, 0.3},
      {"unknown kind is linear", 0.3, static_cast<TimeTransform>(42), 1.0, 100, 0.3},
  };
  // Without a caller's table the table kinds read their built-in one. At t = 0.89 and length 90
  // the bounce is in its tail, so entry 1.06 with overshoot 2 becomes 1 + 0.06 * 2 = 1.12.
  for (const EaseCase& e : cases)
    EXPECT_NEAR(TimeTransformCurve::Value(e.t, e.kind, nullptr, e.overshoot, e.length), e.expected, 1e-6) << e.what;
}

TEST(TimeTransform, CallerTableWinsAndItsTailFollowsTheLength) {
  double ramp[TimeTransformCurve::kTableSize];
  // The jump from 1.0 to 1.5 after entry 50 gives the tail a deviation to scale.
  for (int i = 0; i < TimeTransformCurve::kTableSize; ++i) ramp[i] = i <= 50 ? i / 50.0 : 1.5;
  EXPECT_NEAR(TimeTransformCurve::Value(0.25, TT_CUSTOM_TABLE, ramp, 1.0, 100), 0.5, 1e-9);
  EXPECT_NEAR(TimeTransformCurve::Value(0.25, TT_TABLE_SMOOTH, ramp, 1.0, 100), 0.5, 1e-9);
  // From p = length - 1 on the overshoot scales the deviation from 1.
  EXPECT_NEAR(TimeTransformCurve::Value(0.70, TT_CUSTOM_TABLE, ramp, 1.0, 71), 1.5, 1e-9);
  // The tail starts at p = 71 - 1 = 70, so 1.5 shrinks to 1 + 0.5 * 0.5 = 1.25; length 72 moves
  // the start to 71 and leaves the entry alone.
  EXPECT_NEAR(TimeTransformCurve::Value(0.70, TT_CUSTOM_TABLE, ramp, 0.5, 71), 1.25, 1e-9);
  EXPECT_NEAR(TimeTransformCurve::Value(0.70, TT_CUSTOM_TABLE, ramp, 0.5, 72), 1.5, 1e-9);
}

TEST(TimeTransform, BuiltInTablesFollowTheirRules) {
  const double* smooth = TimeTransformCurve::BuiltInTable(TT_TABLE_SMOOTH);
  const double* bounce = TimeTransformCurve::BuiltInTable(TT_TABLE_BOUNCE);
  const double* wobble = TimeTransformCurve::BuiltInTable(TT_TABLE_WOBBLE);
  const double* over = TimeTransformCurve::BuiltInTable(TT_TABLE_OVERSHOOT);
  ASSERT_TRUE(smooth && bounce && wobble && over);
  // Both bounces share one array, so a change to its entries affects both.
  EXPECT_EQ(TimeTransformCurve::BuiltInTable(TT_TABLE_BOUNCE_SHORT), bounce);
  EXPECT_EQ(TimeTransformCurve::BuiltInTable(TT_LOG_IN), nullptr);
  EXPECT_EQ(TimeTransformCurve::BuiltInTable(TT_CUSTOM_TABLE), nullptr);

  const double tol = 1e-6;  // six decimals, with rounding
  for (int i = 0; i <= 39; ++i) EXPECT_NEAR(smooth[i], A(2 * i), tol) << i;
  for (int i = 61; i <= 97; ++i) EXPECT_NEAR(smooth[i], B(2 * (i - 49)), tol) << i;
  // A straight bridge of 22 steps joins the two logarithmic parts, measured from the table's own
  // entries 39 and 61.
  for (int i = 40; i <= 60; ++i)
    EXPECT_NEAR(smooth[i], smooth[39] + (smooth[61] - smooth[39]) * (i - 39) / 22.0, tol) << i;
  EXPECT_DOUBLE_EQ(smooth[98], 0.993613);
  EXPECT_DOUBLE_EQ(smooth[99], 0.997613);
  EXPECT_DOUBLE_EQ(smooth[100], 1.0);

  for (int i = 0; i <= 82; ++i) EXPECT_NEAR(bounce[i], A(1.2 * i), tol) << i;
  EXPECT_DOUBLE_EQ(bounce[82], 0.89794);
  const double bounceTail[] = {1.1,  1.033333, 0.966667, 0.9,  0.96, 1.01, 1.06, 1.02,  0.98,
                               0.94, 0.97,     1.0,      1.03, 1.01, 0.99, 0.97, 0.985, 1.0};
  for (int i = 83; i <= 100; ++i) EXPECT_NEAR(bounce[i], bounceTail[i - 83], 1e-12) << i;

  for (int i = 0; i <= 49; ++i) EXPECT_NEAR(wobble[i], A(2 * i), tol) << i;
  // Pairs of entry index and value in thousandths, with straight lines between: entry 52 lies
  // halfway from 1000 to 1100, so it is 1.05.
  const int knots[][2] = {{50, 1000}, {54, 1100}, {62, 900}, {66, 1000}, {70, 1080}, {78, 920},
                          {82, 1000}, {86, 1060}, {93, 955}, {96, 1000}, {98, 1020}, {100, 1000}};
  for (size_t k = 0; k + 1 < std::size(knots); ++k)
    for (int i = knots[k][0]; i <= knots[k + 1][0]; ++i) {
      const double a = knots[k][1] / 1000.0, b = knots[k + 1][1] / 1000.0;
      const double span = knots[k + 1][0] - knots[k][0];
      EXPECT_NEAR(wobble[i], a + (b - a) * (i - knots[k][0]) / span, tol) << i;
    }

  EXPECT_DOUBLE_EQ(over[0], 0.0);
  EXPECT_DOUBLE_EQ(over[1], 0.1);
  for (int i = 2; i <= 8; ++i) EXPECT_NEAR(over[i], B(1.25 * i), tol) << i;
  // The argument reaches 100 at entry 53 and 158 at entry 82, hence 1.0 and 1.099329 below.
  for (int i = 9; i <= 82; ++i) EXPECT_NEAR(over[i], B(2 * i - 6), tol) << i;
  EXPECT_DOUBLE_EQ(over[53], 1.0);
  EXPECT_DOUBLE_EQ(over[82], 1.099329);
  // The way back replays the rise two entries at a time, from 80 down to 60, then singly from 59
  // to 53, so it ends on exactly 1.0.
  for (int i = 83; i <= 93; ++i) EXPECT_EQ(over[i], over[246 - 2 * i]) << i;
  for (int i = 94; i <= 100; ++i) EXPECT_EQ(over[i], over[153 - i]) << i;
}

TEST(TimeTransform, UsableLengthsOfTheBuiltInKinds) {
  // 77 differs from the fixed lengths below, so getting it back shows that the caller's length was
  // passed through.
  EXPECT_EQ(TimeTransformCurve::BuiltInLength(TT_TABLE_SMOOTH, 77), 77);
  EXPECT_EQ(TimeTransformCurve::BuiltInLength(TT_TABLE_BOUNCE, 77), 90);
  EXPECT_EQ(TimeTransformCurve::BuiltInLength(TT_TABLE_BOUNCE_SHORT, 77), 83);
  EXPECT_EQ(TimeTransformCurve::BuiltInLength(TT_TABLE_WOBBLE, 77), 50);
  EXPECT_EQ(TimeTransformCurve::BuiltInLength(TT_TABLE_OVERSHOOT, 77), 90);
  EXPECT_EQ(TimeTransformCurve::BuiltInLength(TT_LOG_OUT, 77), 77);
}
