#pragma once
// The header of a sound or music file, read before the mixer is given it.
// The mixer builds its converter from the channel count and sample rate a
// header states without looking at them: 0 channels, a rate of 0 or one far
// beyond any real recording overrun its buffers (a crash, or a heap
// corruption found only later). The formats checked are those whose header
// the mixer reads itself (WAV, AIFF, Ogg Vorbis, FLAC); the rest are left to
// their decoders, which check their own.
#include <cstddef>
#include <cstdint>
#include <string>

class AudioHeader {
 public:
  // The sample rates taken, in Hz: wide enough for every real recording.
  static constexpr uint32_t kLowestRate = 1000;
  static constexpr uint32_t kHighestRate = 384000;

  // Empty when the bytes may go to the mixer; else what is wrong with their
  // header, to be said with the file's name.
  static std::u16string Fault(const uint8_t* bytes, size_t size);
};
