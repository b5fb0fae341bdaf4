#pragma once
// The real tick count (milliseconds since SDL started) and the real pause, as
// the stage's clocks and the press timing of members read them. Tests put a
// clock they step in their place instead of sleeping.
#include <cstdint>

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
