#pragma once
// The shared stand-in for the C runtime's rand/srand: the well-known
// sequence state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF,
// so stored seeds give the same layouts on every machine.
#include <cstdint>

namespace RuntimeRandom {

constexpr int kMax = 32767;

void Seed(uint32_t seed);
// 0..32767
int Next();

}  // namespace RuntimeRandom
