/*
 * Makes small sound files for tests and reads or replaces a file's leading bytes. WAV data is
 * assembled in memory, while Ogg files come from a shell script run once its tools are found. Ogg
 * failures come back as return values, not exceptions.
 */
#include "tests/support/SoundFiles.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "tests/support/TestSupport.h"

namespace sktest {

std::vector<uint8_t> MakeWav(int milliseconds) {
  const uint32_t rate = 22050;
  // Division drops a partial sample: 1 ms gives 22 samples, 44 data bytes.
  const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
  const uint32_t dataSize = samples * 2;
  std::vector<uint8_t> out;
  const auto put32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto put16 = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  const auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // Counts the bytes after this field: 36 of header, then the data.
  put32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataSize);
  // Negative samples go through int16_t first, because converting a negative double straight to an
  // unsigned type is undefined.
  for (uint32_t i = 0; i < samples; ++i)
    put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
  return out;
}

void WriteWav(const std::string& path, int milliseconds) { WriteBytes(path, MakeWav(milliseconds)); }

std::string OggToolsMissing() {
  for (const std::string tool : {"sox", "oggenc"})
    if (std::system(("command -v " + tool + " >/dev/null").c_str()) != 0) return tool + " is missing";
  return {};
}

bool MakeOgg(const std::string& path, double seconds) {
  if (!OggToolsMissing().empty()) return false;
  const std::string command = "'" + Fixture("sound/make-ogg.sh") + "' '" + path + "' " + std::to_string(seconds);
  return std::system(command.c_str()) == 0;
}

std::string Magic(const std::string& path) { return ReadText(path).substr(0, 4); }

void SetMagic(const std::string& path, const char* magic) {
  // Opening for both reading and writing keeps the remaining bytes; output alone would truncate
  // the file.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.write(magic, 4);
}

}  // namespace sktest
