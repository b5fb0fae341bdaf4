#pragma once
// The pause of a frame of the main loop. On the platform the game was made
// for, a pause of a millisecond rests until the system timer's next tick
// (about 15 ms), which held a loop pausing 1 ms a frame near 60 frames a
// second: here a frame's pause ends no earlier than one 60-Hz frame after
// the frame began. Main thread only.
#include <chrono>
#include <cstdint>

namespace Platform {

class FramePause {
 public:
  using Clock = std::chrono::steady_clock;
  using NowFunction = Clock::time_point (*)();
  using SleepUntilFunction = void (*)(Clock::time_point until);

  // The main loop's pass begins. A frame on time takes the slot one 60-Hz
  // frame after the last one's, so that a second pause in a frame does not
  // push the next frame later; a late frame begins its slot where it is.
  static void FrameBegins();
  // Rests ms milliseconds, and until one 60-Hz frame after the frame began
  // (not at all for 0 ms). Before any frame began, ms alone.
  static void Pause(uint32_t ms);

  // Tests put a clock they step in place of the steady clock and its sleep;
  // nulls restore them (and forget the frame begun).
  static void Replace(NowFunction now, SleepUntilFunction sleepUntil);
};

}  // namespace Platform
