#pragma once
// The framework's 32-bit generator (MT19937), used for draws that need the
// whole 32-bit range, such as player and session ids.
#include <cstdint>
#include <random>

class MersenneTwister {
 public:
  explicit MersenneTwister(uint32_t seed = 5489u);

  void Seed(uint32_t seed);
  uint32_t Next32();
  // a / 2^32, in [0, 1).
  double NextDouble();
  // Uniform in [lo, hi]; 0x80000000 when hi < lo.
  uint32_t Range(uint32_t lo, uint32_t hi);

 private:
  std::mt19937 m_engine;
};
