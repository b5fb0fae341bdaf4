#include "stagekit2/stage/AudioHeader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"
#include "tests/stage/SoundTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, uint64_t value, int count, bool big) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * (big ? count - 1 - i : i))));
}

void Tag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + std::char_traits<char>::length(tag)); }

// A 16-bit PCM WAV of a few frames.
Bytes Wav(uint32_t channels, uint32_t rate) {
  Bytes out;
  Tag(out, "RIFF");
  Put(out, 36 + 400, 4, false);
  Tag(out, "WAVEfmt ");
  Put(out, 16, 4, false);
  Put(out, 1, 2, false);
  Put(out, channels, 2, false);
  Put(out, rate, 4, false);
  Put(out, uint64_t{rate} * channels * 2, 4, false);
  Put(out, channels * 2, 2, false);
  Put(out, 16, 2, false);
  Tag(out, "data");
  Put(out, 400, 4, false);
  out.resize(out.size() + 400);
  return out;
}

// A 16-bit AIFF of a few frames; the rate an 80-bit extended float.
Bytes Aiff(uint32_t channels, double rate) {
  Bytes out;
  Tag(out, "FORM");
  Put(out, 4 + 26 + 16 + 400, 4, true);
  Tag(out, "AIFFCOMM");
  Put(out, 18, 4, true);
  Put(out, channels, 2, true);
  Put(out, 100, 4, true);
  Put(out, 16, 2, true);
  int exponent = 0;
  const double fraction = std::frexp(rate, &exponent);  // rate = fraction * 2^exponent, fraction in [0.5, 1)
  Put(out, rate > 0 ? 16383 + exponent - 1 : 0, 2, true);
  Put(out, rate > 0 ? static_cast<uint64_t>(std::ldexp(fraction, 64)) : 0, 8, true);
  Tag(out, "SSND");
  Put(out, 8 + 400, 4, true);
  out.resize(out.size() + 8 + 400);
  return out;
}

// The first page of an Ogg Vorbis file: its identification header.
Bytes OggVorbis(uint32_t channels, uint32_t rate) {
  Bytes out;
  Tag(out, "OggS");
  out.resize(26);  // version, flags, granule, serial, sequence, checksum
  out.push_back(1);
  out.push_back(30);
  Tag(out, "\x01vorbis");
  Put(out, 0, 4, false);
  Put(out, channels, 1, false);
  Put(out, rate, 4, false);
  out.resize(out.size() + 14);
  return out;
}

// "fLaC" and its stream information block: the rate is 20 bits.
Bytes Flac(uint32_t rate) {
  Bytes out;
  Tag(out, "fLaC");
  Put(out, 0x80000022, 4, true);  // the last block, 34 bytes
  out.resize(out.size() + 10);
  Put(out, uint64_t{rate} << 4 | 0x1, 3, true);  // rate, then 2 channels less one
  out.resize(out.size() + 24);
  return out;
}

Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

std::string FaultOf(const Bytes& bytes) { return Text::Narrow(AudioHeader::Fault(bytes.data(), bytes.size())); }

}  // namespace

// The mixer builds its converter from what a header states: the headers it
// would take and then crash on are refused before it sees them; real ones,
// other formats and what its decoders refuse themselves pass.
TEST(AudioHeader, RefusesTheSampleCountsTheMixerCrashesOn) {
  const struct {
    const char* name;
    Bytes bytes;
    const char* fault;  // a part of the fault, or "" when none
  } cases[] = {
      {"wav", Wav(2, 44100), ""},
      {"wav 0 channels", Wav(0, 22050), "0 channels"},
      {"wav rate 0", Wav(1, 0), "rate of 0 Hz"},
      {"wav rate 2^31", Wav(1, 0x80000000u), "rate of 2147483648 Hz"},
      {"wav lowest rate", Wav(1, AudioHeader::kLowestRate), ""},
      {"wav highest rate", Wav(1, AudioHeader::kHighestRate), ""},
      {"wav above the highest", Wav(1, AudioHeader::kHighestRate + 1), "rate of 384001 Hz"},
      {"aiff", Aiff(2, 22050), ""},
      {"aiff 0 channels", Aiff(0, 22050), "0 channels"},
      {"aiff rate 0", Aiff(1, 0), "rate of 0 Hz"},
      {"aiff rate 8 MHz", Aiff(1, 8e6), "rate of 8000000 Hz"},
      {"aiff rate 100", Aiff(1, 100), "rate of 100 Hz"},
      {"ogg", OggVorbis(2, 44100), ""},
      {"ogg 0 channels", OggVorbis(0, 44100), "0 channels"},
      {"ogg rate 2^32-1", OggVorbis(1, 0xffffffffu), "rate of 4294967295 Hz"},
      {"flac", Flac(48000), ""},
      {"flac rate 0", Flac(0), "rate of 0 Hz"},
      {"midi", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6}, ""},
      {"empty", Bytes{}, ""},
      {"wav cut in its format", Cut(Wav(0, 0), 24), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fault = FaultOf(c.bytes);
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

class AudioHeaderFiles : public soundtest::AudioFixture {};

// Given to the mixer, each of these crashes it (music) or overruns its
// buffers: the file is named and the game goes on without it.
TEST_F(AudioHeaderFiles, ABadMusicOrSoundFileIsNamedAndLeftOut) {
  const struct {
    const char* file;
    Bytes bytes;
  } cases[] = {{"ch0.wav", Wav(0, 22050)},
               {"rate0.wav", Wav(1, 0)},
               {"rate2g.wav", Wav(1, 0x80000000u)},
               {"ch0.aiff", Aiff(0, 22050)},
               {"rate8m.aiff", Aiff(1, 8e6)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    sktest::WriteBytes(c.file, c.bytes);
    const size_t from = soundtest::LogText().size();
    Music music(Text::Widen(c.file).c_str());
    Music::Play(&music, 1);
    Sound sound(Text::Widen(c.file).c_str(), false);
    EXPECT_FALSE(music.IsValid());
    EXPECT_FALSE(sound.IsValid());
    const std::string log = soundtest::LogText().substr(from);
    for (const std::string kind : {"Music", "Sound"})
      EXPECT_NE(log.find("Can't play " + kind + " file " + c.file + ": its header gives"), std::string::npos) << log;
  }
  // The same files with sound headers play.
  sktest::WriteBytes("good.aiff", Aiff(1, 22050));
  Music good(u"good.aiff");
  EXPECT_TRUE(good.IsValid());
  Music::Stop();
}
