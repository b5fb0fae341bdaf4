#pragma once
// Sound fixtures made where the test needs them: WAV tones written in code,
// Ogg Vorbis tones from the recipe tests/fixtures/sound/make-ogg.sh.
#include <cstdint>
#include <string>
#include <vector>

namespace sktest {

// A 16-bit mono PCM WAV tone (22050 Hz) of the given length.
std::vector<uint8_t> MakeWav(int milliseconds);
void WriteWav(const std::string& path, int milliseconds);

// Why MakeOgg cannot make a file here ("sox is missing", "oggenc is
// missing"), or "" when both tools are on the PATH. A test that needs an Ogg
// file hands a reason to SKTEST_CANNOT_RUN (tests/support/TestSupport.h).
std::string OggToolsMissing();

// False when sox or oggenc is missing or fails.
bool MakeOgg(const std::string& path, double seconds = 0.05);

// The first four bytes of a file, and overwriting them.
std::string Magic(const std::string& path);
void SetMagic(const std::string& path, const char* magic);

}  // namespace sktest
