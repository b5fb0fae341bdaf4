/*
 * Checks the random number sources against known sequences and against the bounds they promise.
 * Fixed seeds make each run draw the same numbers, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/MersenneTwister.h"
#include "stagekit2/core/RuntimeRandom.h"

TEST(RuntimeRandom, FollowsTheRuntimeSequence) {
  // The first draws after srand(1) on the runtime whose sequence stored seeds rely on.
  RuntimeRandom::Seed(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int want : expected) EXPECT_EQ(RuntimeRandom::Next(), want);
}

TEST(Random, RangesHoldTheirBoundsInEitherOrder) {
  Framework::SetSeed(7);
  for (int i = 0; i < 2000; ++i) {
    const int a = Framework::RandInt(5, 1);
    EXPECT_GE(a, 1);
    EXPECT_LE(a, 5);
    const float f = Framework::RandFloat(2.0f, -1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 2.0f + 0.0001f);
    // The upper bound is the largest signed 32-bit value, so a draw that went negative would turn
    // into a huge unsigned number and fail here.
    EXPECT_LE(Framework::RandInt32(0, 2147483647u), 2147483647u);
  }
  EXPECT_EQ(Framework::RandInt(3, 3), 3);
  EXPECT_EQ(Framework::RandInt(INT_MIN, INT_MIN), INT_MIN);
}

TEST(MersenneTwister, PublishedSequenceAndRangeDraws) {
  MersenneTwister mt(5489u);
  std::mt19937 reference(5489u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(mt.Next32(), reference());
  // Reversed bounds are not swapped here, unlike in RandInt: the result is this fixed value,
  // outside both.
  EXPECT_EQ(mt.Range(9, 3), 0x80000000u);
  EXPECT_EQ(mt.Range(4, 4), 4u);
  for (int i = 0; i < 1000; ++i) {
    const uint32_t r = mt.Range(10, 20);
    EXPECT_GE(r, 10u);
    EXPECT_LE(r, 20u);
  }
  // The whole range must not wrap to a narrow span.
  uint32_t high = 0;
  // The width of this range, max - min + 1, is 2^32 and becomes 0 in 32 bits, so it needs handling
  // of its own.
  for (int i = 0; i < 100; ++i) high = std::max(high, mt.Range(0, 0xFFFFFFFFu));
  EXPECT_GT(high, 0x80000000u);
}
