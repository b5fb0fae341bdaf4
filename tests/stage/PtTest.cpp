/*
 * Checks integer points through a table of operators and methods, then the extremes of int, and
 * last the floating-point PrecisionPt, which is built from a Pt or set directly.
 */
#include <gtest/gtest.h>

#include <climits>

#include "stagekit2/base/PrecisionPt.h"
#include "stagekit2/base/Pt.h"

namespace {

// Methods and compound operators change the point they are called on, so those rows work on a copy
// of a. Division truncates each coordinate: (7, -3) / 2 is (3, -1), and (14, -6) / 7 is (2, 0).
TEST(Pt, ArithmeticTable) {
  const Pt a(7, -3);
  struct Case {
    const char* what;
    Pt got;
    Pt want;
  } cases[] = {
      {"default", Pt(), Pt(0, 0)},
      {"plus", a + Pt(1, 2), Pt(8, -1)},
      {"minus", a - Pt(1, 2), Pt(6, -5)},
      {"times", a * 3, Pt(21, -9)},
      {"n times p", 3 * a, Pt(21, -9)},
      {"divide truncates toward zero", a / 2, Pt(3, -1)},
      {"negate", -a, Pt(-7, 3)},
      {"unary plus", +a, a},
      {"Move moves by", Pt(a).Move(2, 2), Pt(9, -1)},
      {"Add", Pt(a).Add(Pt(1, 1)), Pt(8, -2)},
      {"Subtract", Pt(a).Subtract(Pt(1, 1)), Pt(6, -4)},
      {"Scale", Pt(a).Scale(-2), Pt(-14, 6)},
      {"Set", Pt(a).Set(4, 5), Pt(4, 5)},
      {"Copy", Pt().Copy(a), a},
      {"compound", (Pt(a) += Pt(1, 1)) -= Pt(0, 4), Pt(8, -6)},
      {"compound scale", (Pt(a) *= 2) /= 7, Pt(2, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.x, c.want.x) << c.what;
    EXPECT_EQ(c.got.y, c.want.y) << c.what;
  }
  EXPECT_TRUE(a == Pt(7, -3));
  EXPECT_TRUE(a != Pt(7, 3));
  EXPECT_FALSE(a != Pt(7, -3));
}

TEST(Pt, ExtremesWrapInsteadOfTrapping) {
  // Division by zero and INT_MIN / -1 would stop the process; overflow wraps.
  EXPECT_EQ(Pt(5, -5) / 0, Pt(0, 0));
  // The quotient 2147483648 does not fit an int, so x wraps back to INT_MIN while y divides
  // normally.
  EXPECT_EQ(Pt(INT_MIN, 4) / -1, Pt(INT_MIN, -4));
  EXPECT_EQ(Pt(INT_MAX, INT_MIN) + Pt(1, -1), Pt(INT_MIN, INT_MAX));
  EXPECT_EQ(-Pt(INT_MIN, 0), Pt(INT_MIN, 0));
  // Twice INT_MAX is 4294967294, which is -2 modulo 2^32.
  EXPECT_EQ(Pt(INT_MAX, 1) * 2, Pt(-2, 2));
}

TEST(PrecisionPt, FromIntegersAndSet) {
  PrecisionPt p(Pt(-3, 8));
  EXPECT_DOUBLE_EQ(p.x, -3.0);
  EXPECT_DOUBLE_EQ(p.y, 8.0);
  p.Set(0.25, -1.5);
  const PrecisionPt copy = p;
  EXPECT_DOUBLE_EQ(copy.x, 0.25);
  EXPECT_DOUBLE_EQ(copy.y, -1.5);
  EXPECT_DOUBLE_EQ(PrecisionPt().x, 0.0);
}

}  // namespace
