/*
 * Draws numbers between two bounds given in either order, from two separate generators. SetSeed
 * restarts only the runtime-style one, so it has no effect on RandInt32.
 */
#include "stagekit2/core/RandomNumbers.h"

#include <algorithm>
#include <cmath>

#include "stagekit2/core/MersenneTwister.h"
#include "stagekit2/core/RuntimeRandom.h"

int RandomNumbers::RandInt(int a, int b) {
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  const double r = RuntimeRandom::Next();
  // Worked in double because hi - lo + 1 can overflow an int. For 1..6 the span is 6, and the top
  // draw, 32767, gives 5.99, cut to 5, so the result is 6.
  const double span = static_cast<double>(hi) - lo + 1.0;
  const long long result = static_cast<long long>(lo) + static_cast<long long>(std::trunc(r * span / 32768.0));
  return static_cast<int>(std::min<long long>(result, hi));
}

float RandomNumbers::RandFloat(float a, float b) {
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  const float f = static_cast<float>(RuntimeRandom::Next() / 32767.0);
  return lo + f * (hi - lo + 0.000001f);
}

unsigned int RandomNumbers::RandInt32(unsigned int a, unsigned int b) {
  return Generator().Range(std::min(a, b), std::max(a, b));
}

void RandomNumbers::SetSeed(unsigned int seed) { RuntimeRandom::Seed(seed); }

MersenneTwister& RandomNumbers::Generator() {
  static MersenneTwister generator;
  return generator;
}
