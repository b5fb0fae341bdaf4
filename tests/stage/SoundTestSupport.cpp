#include "tests/stage/SoundTestSupport.h"

#include <cstdio>
#include <cmath>
#include <fstream>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Resources.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"
#include "tests/support/TestSupport.h"

namespace soundtest {

std::string LogText() {
  Debug::DebugFlush();
  return sktest::ReadText(File::GetAppDataFolderAsString() + "debug.txt");
}

std::vector<uint8_t> MakeWav(int milliseconds) {
  const uint32_t rate = 22050;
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
  const auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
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
  for (uint32_t i = 0; i < samples; ++i)
    put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
  return out;
}

void WriteWav(const std::string& path, int milliseconds) { sktest::WriteBytes(path, MakeWav(milliseconds)); }

bool MakeOgg(const std::string& path, double seconds) {
  if (std::system("command -v sox >/dev/null && command -v oggenc >/dev/null") != 0) return false;
  const std::string command =
      "'" + sktest::Fixture("sound/make-ogg.sh") + "' '" + path + "' " + std::to_string(seconds);
  return std::system(command.c_str()) == 0;
}

void SetMagic(const std::string& path, const char* magic) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.write(magic, 4);
}

std::string Magic(const std::string& path) { return sktest::ReadText(path).substr(0, 4); }

void AudioFixture::SetUp() {
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  ASSERT_TRUE(Channel::Allocate(16));
  clock.Set(1000);
}

void AudioFixture::TearDown() {
  Channel::Allocate(0);
  Audio::Close();
  Channel::DeleteGlobals();
  Resources::DestroySounds();
  Resources::DestroyMusic();
  Sound::SetLimitSoundCount(1);
  Sound::SetEncrypt(0);
  Sound::SetSystemVolume(128);
  Sound::UsePreventNewSoundsFromPlaying(false);
  Sound::Resume();
  Music::SetEncrypt(0);
}

}  // namespace soundtest
