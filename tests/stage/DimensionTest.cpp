/*
 * Checks how Dimension classifies, copies and compares sizes; a side of zero or less makes it
 * empty and shapeless.
 */
#include <gtest/gtest.h>

#include "stagekit2/base/Dimension.h"

namespace {

TEST(Dimension, ShapeAndEmptiness) {
  struct Case {
    Dimension d;
    int shape;
    bool empty;
  } cases[] = {
      {Dimension(5, 5), Dimension::kSquare, false},  {Dimension(0, 9), Dimension::kNoShape, true},
      {Dimension(9, -1), Dimension::kNoShape, true}, {Dimension(8, 3), Dimension::kWide, false},
      {Dimension(3, 8), Dimension::kTall, false},    {Dimension(), Dimension::kNoShape, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.d.Shape(), c.shape) << c.d.w << "x" << c.d.h;
    EXPECT_EQ(c.d.IsEmpty(), c.empty) << c.d.w << "x" << c.d.h;
  }
}

// The two unequal sizes differ in one side each, so a comparison that ignored width or height
// would fail.
TEST(Dimension, SetCopyAndCompare) {
  Dimension d;
  d.Set(4, 6);
  Dimension e;
  e.Copy(d);
  EXPECT_TRUE(e == Dimension(4, 6));
  EXPECT_TRUE(e != Dimension(4, 7));
  EXPECT_TRUE(e != Dimension(5, 6));
}

}  // namespace
