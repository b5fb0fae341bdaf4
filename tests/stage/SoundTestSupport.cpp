/*
 * Opens the mixer with 16 channels for each sound test and afterwards resets the static settings
 * the tests change, so one test does not affect the next.
 */
#include "tests/stage/SoundTestSupport.h"

#include "stagekit2/core/Debug.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tests/support/TestSupport.h"

namespace soundtest {

using sktest::LogText;

void AudioFixture::SetUp() {
  // Tests that read game options before these may have switched the log off.
  Debug::_AllowDebugDotText = true;
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  ASSERT_TRUE(Channel::Allocate(16));
  clock.Set(1000);
}

void AudioFixture::TearDown() {
  // Channels and device go before the sounds are destroyed, so no channel is still playing a chunk
  // when it is freed.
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
