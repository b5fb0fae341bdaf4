#pragma once
// The millisecond tick counter: SDL's own, and the replaceable one the
// stage's clocks, the press timing of members and the game pads read.
#include <cstdint>

namespace Platform {

// Milliseconds since SDL's timer started. The first call starts it when no
// one has yet, so a log opened before the framework starts SDL still counts
// from zero rather than from an arbitrary epoch.
uint32_t Ticks();

}  // namespace Platform

// The real tick count (milliseconds since SDL started) and the real pause.
// Tests put a clock they step in their place instead of sleeping.
class Ticks {
 public:
  using NowFunction = uint32_t (*)();
  using DelayFunction = void (*)(uint32_t ms);

  static uint32_t Now();
  static void Delay(uint32_t ms);
  // The pause of a frame of the main stage: the platform's frame pause
  // (Platform::FramePause), or the pause put in SDL's place.
  static void FramePause(uint32_t ms);

  // Null restores SDL's own tick count or pause.
  static void Replace(NowFunction now, DelayFunction delay);
};
