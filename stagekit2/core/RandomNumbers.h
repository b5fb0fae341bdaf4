#pragma once
// The library's random draws: ranges over the shared runtime-style sequence
// (RuntimeRandom) and over one MT19937 generator for the whole unsigned range.
// Here in core, so the configuration lookups and players file draw without
// the application object; Framework::RandInt and its siblings forward here.
class MersenneTwister;

class RandomNumbers {
 public:
  // a..b in either order, from the runtime-style sequence (0..32767 underneath).
  static int RandInt(int a, int b);
  static float RandFloat(float a, float b);
  // a..b in either order, from the MT19937 generator.
  static unsigned int RandInt32(unsigned int a, unsigned int b);
  // Seeds the runtime-style sequence.
  static void SetSeed(unsigned int seed);
  // The MT19937 generator; made on first use, seeded by whoever starts the program.
  static MersenneTwister& Generator();
};
