#include "stagekit2/stage/TexelRun.h"

#include <algorithm>
#include <cmath>

// The floats are bounded instead of stepped: every exact value keeps farther
// from its texel's edges than all the rounding the stepping can add (one
// rounding per step in u, then the product's and the half's), so each
// truncates to exactly that texel.
TexelRun TexelRun::Prove(float u0, float du, float z, int n, int size) {
  constexpr double kUnit = 0x1p-24;   // float's relative rounding
  constexpr double kTiny = 0x1p-149;  // and its absolute one near zero
  if (n < 1 || n > (1 << 20)) return {};
  const int step = du < 0 ? -1 : 1;
  // Exactly, pixel i looks at (u0 + i du) z + 0.5: a straight line, nearest
  // to its texel's edges at one of its ends. These few double operations
  // round far below the float bound.
  const double uLast = u0 + static_cast<double>(n - 1) * du;
  const double atFirst = static_cast<double>(u0) * z + 0.5;
  const double atLast = uLast * z + 0.5;
  const double first = std::floor(atFirst);
  const double last = first + step * (n - 1);
  // Written so that a value that is not a number proves nothing.
  if (!(first >= 0 && first < size && last >= 0 && last < size)) return {};
  const double drift = 2.0 * n * (kUnit * std::max(std::fabs(static_cast<double>(u0)), std::fabs(uLast)) + kTiny);
  const double magnitude = std::max(std::fabs(atFirst), std::fabs(atLast)) + drift * std::fabs(z) + 1;
  const double error = drift * std::fabs(z) + 4 * kUnit * magnitude + kTiny;
  auto inside = [error](double f) { return f >= error && f < 1 - error; };
  if (!inside(atFirst - first) || !inside(atLast - last)) return {};
  return {static_cast<int>(first), step};
}
