/*
 * Turns raw 32-bit draws into fractions and bounded integers; a valid Range uses exactly one draw,
 * so the seed and the call order fix the sequence.
 */
#include "stagekit2/core/MersenneTwister.h"

MersenneTwister::MersenneTwister(uint32_t seed) : m_engine(seed) {}

void MersenneTwister::Seed(uint32_t seed) { m_engine.seed(seed); }

uint32_t MersenneTwister::Next32() { return static_cast<uint32_t>(m_engine()); }

double MersenneTwister::NextDouble() { return static_cast<double>(Next32()) / 4294967296.0; }

uint32_t MersenneTwister::Range(uint32_t lo, uint32_t hi) {
  if (hi < lo) return 0x80000000u;
  const uint64_t span = static_cast<uint64_t>(hi) - lo + 1;  // 2^32 for the whole range
  // Range(1, 6) with a fraction of 0.5: span 6, offset 3, result 4.
  const uint64_t offset = static_cast<uint64_t>(NextDouble() * static_cast<double>(span));
  const uint64_t result = lo + offset;
  return result > hi ? hi : static_cast<uint32_t>(result);
}
