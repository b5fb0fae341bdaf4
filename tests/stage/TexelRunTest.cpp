/*
 * Tests TexelRun::Prove, which reports whether a line of pixels reads neighbouring texels one by
 * one, forwards (step 1) or backwards (step -1), or gives step 0 when nothing is proven.
 * LookUpsReadRun replays a line pixel by pixel and compares its texels with what the run claims. A
 * table fixes the expected step for named lines, then 20000 generated lines check that a proof
 * holds where it is given. Refusals are skipped there, so the count of proven lines is what stops
 * a Prove that refuses everything from passing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "stagekit2/stage/TexelRun.h"

namespace {

// The texels the per-pixel look-up reads, stepped in float as the mapper does;
// true when they are exactly the run.
bool LookUpsReadRun(float u0, float du, float z, int n, int size, TexelRun run) {
  float u = u0;
  // Adding du at each pixel lets float rounding pile up as it does in the mapper; u0 + i * du
  // could round to other texels.
  for (int i = 0; i < n; ++i, u += du)
    if (TexelRun::Texel(u * z + 0.5f, size) != run.first + run.step * i) return false;
  return true;
}

TEST(TexelRunTest, ProvesOnlyRunsTheLookUpsRead) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    float u0, du, z;
    int n, size;
    int step;  // 0: nothing may be proven
  } cases[] = {
      {"a facing page", 0, 1 / 700.0f, 700, 1024, 1024, 1},
      {"from the middle", 300 / 700.0f, 1 / 700.0f, 700, 500, 1024, 1},
      {"mirrored", 1023.0f / 700, -1 / 700.0f, 700, 1024, 1024, -1},
      {"seen from very near", 0, 1, 1, 67, 67, 1},
      {"seen from very far", 0, 1e-6f, 1e6f, 67, 67, 1},
      {"one pixel", 5 / 300.0f, 0, 300, 1, 9, 1},
      {"every other texel", 0, 2 / 700.0f, 700, 100, 1024, 0},
      {"the same texel twice", 0, 0, 700, 2, 1024, 0},
      {"a little slower than one a pixel", 0, 0.999f / 700, 700, 1024, 1024, 0},
      {"starting on a texel's edge", -0.5f / 700, 1 / 700.0f, 700, 10, 1024, 0},
      {"past the last texel", 0, 1 / 700.0f, 700, 1025, 1024, 0},
      {"before the first texel", 3 / 700.0f, -1 / 700.0f, 700, 5, 1024, 0},
      {"no pixels", 0, 1 / 700.0f, 700, 0, 1024, 0},
      {"not a number", nan, 1 / 700.0f, 700, 10, 1024, 0},
      {"an endless step", 0, inf, 700, 10, 1024, 0},
      {"no depth", 0, 1 / 700.0f, nan, 10, 1024, 0},
  };
  for (const auto& c : cases) {
    const TexelRun run = TexelRun::Prove(c.u0, c.du, c.z, c.n, c.size);
    EXPECT_EQ(run.step, c.step) << c.what;
    if (run.step != 0) {
      EXPECT_TRUE(LookUpsReadRun(c.u0, c.du, c.z, c.n, c.size, run)) << c.what;
    }
  }
}

// Lines that start anywhere in a texel, often a hair from its edges, with
// steps a hair from one texel a pixel either way: whatever is proven is read.
TEST(TexelRunTest, AProvenRunIsReadAtEveryStartAndStep) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  int proven = 0;
  for (int line = 0; line < 20000; ++line) {
    const int size = 1 + static_cast<int>(random() % 1200);
    const int n = 1 + static_cast<int>(random() % size);
    const double z = std::exp(unit(random) * 14 - 2);
    // Runs from 0.1 down to 1e-9, so some starts and steps differ from a whole texel by less than
    // a float can hold.
    const double hair = std::pow(10.0, -1 - 8 * unit(random));
    const double within = line % 3 == 0 ? unit(random) : line % 3 == 1 ? hair : 1 - hair;
    const double step = (1 + (unit(random) - 0.5) * hair) * (random() % 2 ? 1 : -1);
    const double start = std::floor(unit(random) * size) + within;
    // The look-up adds 0.5 after scaling by z, so it is taken off here: start 12.25 gives u0 * z =
    // 11.75, read at 12.25, a quarter into texel 12.
    const float u0 = static_cast<float>((start - 0.5) / z), du = static_cast<float>(step / z);
    const TexelRun run = TexelRun::Prove(u0, du, static_cast<float>(z), n, static_cast<int>(size));
    if (run.step == 0) continue;
    ++proven;
    ASSERT_TRUE(LookUpsReadRun(u0, du, static_cast<float>(z), n, size, run))
        << "u0 " << u0 << " du " << du << " z " << z << " n " << n << " size " << size;
  }
  EXPECT_GT(proven, 2000) << "most such lines are runs";
}

}  // namespace
