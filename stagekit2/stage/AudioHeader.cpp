#include "stagekit2/stage/AudioHeader.h"

#include <cstring>

#include "stagekit2/core/Text.h"

namespace {

bool HasTagAt(const uint8_t* bytes, size_t size, size_t at, const char* text) {
  const size_t length = std::strlen(text);
  return at <= size && size - at >= length && std::memcmp(bytes + at, text, length) == 0;
}

uint32_t Little(const uint8_t* at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

uint32_t Big(const uint8_t* at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | at[i];
  return value;
}

std::u16string CheckSamples(uint32_t channels, uint64_t rate) {
  if (channels == 0) return u"its header gives 0 channels";
  if (rate < AudioHeader::kLowestRate || rate > AudioHeader::kHighestRate)
    return Text::Widen("its header gives a sample rate of " + std::to_string(rate) + " Hz (" +
                       std::to_string(AudioHeader::kLowestRate) + " to " + std::to_string(AudioHeader::kHighestRate) +
                       " are played)");
  return {};
}

// RIFF WAVE: chunks of a four-letter id and a little-endian size, padded to
// an even length; "fmt " holds the format, the channels and the rate.
std::u16string WaveFault(const uint8_t* bytes, size_t size) {
  for (size_t at = 12; size - at >= 8;) {
    const uint32_t length = Little(bytes + at + 4, 4);
    if (HasTagAt(bytes, size, at, "fmt ")) {
      // A format too short to hold them is refused by the mixer itself.
      if (length < 8 || size - at - 8 < 8) return {};
      return CheckSamples(Little(bytes + at + 10, 2), Little(bytes + at + 12, 4));
    }
    const uint64_t next = at + 8 + static_cast<uint64_t>(length) + (length & 1);
    if (next > size) return {};
    at = static_cast<size_t>(next);
  }
  return {};
}

// An 80-bit extended float (AIFF's sample rate), as a whole number; the
// negative and the fractional are out of range either way.
uint64_t ExtendedToWhole(const uint8_t* at) {
  if (at[0] & 0x80) return 0;
  const int exponent = static_cast<int>(Big(at, 2) & 0x7fff) - 16383;
  const uint64_t mantissa = static_cast<uint64_t>(Big(at + 2, 4)) << 32 | Big(at + 6, 4);
  if (exponent < 0) return 0;
  if (exponent > 40) return UINT64_MAX;
  return mantissa >> (63 - exponent);
}

// AIFF and AIFF-C: big-endian chunks; "COMM" holds the channels (16 bits),
// the frames (32), the bits (16) and the rate (80-bit extended).
std::u16string AiffFault(const uint8_t* bytes, size_t size) {
  for (size_t at = 12; size - at >= 8;) {
    const uint32_t length = Big(bytes + at + 4, 4);
    if (HasTagAt(bytes, size, at, "COMM")) {
      if (length < 18 || size - at - 8 < 18) return {};
      const uint8_t* comm = bytes + at + 8;
      const uint32_t channels = Big(comm, 2);
      return CheckSamples(channels & 0x8000 ? 0 : channels, ExtendedToWhole(comm + 8));
    }
    const uint64_t next = at + 8 + static_cast<uint64_t>(length) + (length & 1);
    if (next > size) return {};
    at = static_cast<size_t>(next);
  }
  return {};
}

// The first Ogg page holds the Vorbis identification header: "\x01vorbis",
// the version (32 bits), the channels (8) and the rate (32, little-endian).
// Other codecs in Ogg are the decoder's to refuse.
std::u16string OggFault(const uint8_t* bytes, size_t size) {
  constexpr size_t kPageHeader = 27;
  if (size < kPageHeader) return {};
  const size_t body = kPageHeader + bytes[26];
  if (!HasTagAt(bytes, size, body, "\x01vorbis") || size - body < 16) return {};
  return CheckSamples(bytes[body + 11], Little(bytes + body + 12, 4));
}

// FLAC: "fLaC", then the stream information block whose 20 bits from its
// eleventh byte are the rate (the channels are stored less one).
std::u16string FlacFault(const uint8_t* bytes, size_t size) {
  constexpr size_t kInfo = 8;
  if (size < kInfo + 18 || (bytes[4] & 0x7f) != 0) return {};
  return CheckSamples(1, Big(bytes + kInfo + 10, 3) >> 4);
}

}  // namespace

std::u16string AudioHeader::Fault(const uint8_t* bytes, size_t size) {
  if (!bytes) return {};
  if (HasTagAt(bytes, size, 0, "RIFF") && HasTagAt(bytes, size, 8, "WAVE")) return WaveFault(bytes, size);
  if (HasTagAt(bytes, size, 0, "FORM") && (HasTagAt(bytes, size, 8, "AIFF") || HasTagAt(bytes, size, 8, "AIFC")))
    return AiffFault(bytes, size);
  if (HasTagAt(bytes, size, 0, "OggS")) return OggFault(bytes, size);
  if (HasTagAt(bytes, size, 0, "fLaC")) return FlacFault(bytes, size);
  return {};
}
