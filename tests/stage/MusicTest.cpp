/*
 * Drives SDL_mixer's music stream through the static Music calls and checks the state those calls
 * report. Playing, pausing, fading and volume belong to the class rather than to a Music object,
 * so the fixture stops the music before the audio base is torn down. The tests write their own
 * song files, make Music objects from them and poll where the end of a song has to be awaited. Two
 * cases leave the usual path: switching music off runs in a child process, and the shutdown test
 * opens and closes the device itself.
 */
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"
#include "tests/stage/SoundTestSupport.h"
#include "tests/support/TestSupport.h"

using sktest::Magic;

class MusicPlay : public soundtest::AudioFixture {
 protected:
  // Stop has to come before the base teardown: the state is static, so a song looping endlessly
  // would otherwise still be playing when the fixture below goes away.
  void TearDown() override {
    Music::Stop();
    soundtest::AudioFixture::TearDown();
  }
};

TEST(MusicLoops, CountPlaysWhereTheMixerCountsRepeats) {
  // Repeats come after the first play, so 3 plays are 2 repeats and 1 play is none. Zero stays 0
  // instead of sliding down to -1, which the mixer takes as endless.
  const std::pair<int, int> cases[] = {{3, 2}, {1, 0}, {0, 0}, {-1, -1}};
  for (auto [loops, mixer] : cases) EXPECT_EQ(Music::LoopsForMixer(loops), mixer) << loops;
}

TEST_F(MusicPlay, PlayPauseResumeFadeAndVolume) {
  sktest::WriteWav("song.wav", 400);
  Music music(u"song.wav");
  ASSERT_TRUE(music.IsValid());
  EXPECT_EQ(music.GetType(), MUS_WAV);
  // Endless, so the short song cannot run out while the checks that follow are made.
  Music::Play(&music, -1);
  EXPECT_TRUE(Music::IsPlaying());
  Music::Pause();
  EXPECT_TRUE(Music::IsPaused());
  Music::Resume();
  EXPECT_FALSE(Music::IsPaused());
  Music::SetVolume(33);
  EXPECT_EQ(Music::GetVolume(), 33);
  // Ten seconds are far more than the next lines take, so the fade is still under way when it is
  // asked about.
  Music::FadeOut(10000);
  EXPECT_TRUE(Music::IsFading());
  EXPECT_TRUE(Music::IsFadingOut());
  // Begun while the fade-out is still running: the new fade has to replace it, and the two
  // directions must not be reported together.
  Music::FadeIn(&music, 10000, 0, 0.0);
  EXPECT_TRUE(Music::IsFadingIn());
  EXPECT_FALSE(Music::IsFadingOut());
  Music::Stop();
  EXPECT_FALSE(Music::IsPlaying());

  Music::Play(&music, 1);  // one play: ends by itself
  // The song ends on the mixer's side at a time of its own, so the end is waited for and not
  // checked at once.
  EXPECT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }));
}

TEST_F(MusicPlay, StartsPausedWhileSoundsArePrevented) {
  sktest::WriteWav("song.wav", 100);
  Music music(u"song.wav");
  Sound::UsePreventNewSoundsFromPlaying(true);
  Sound::Pause();
  Music::Play(&music, -1);
  EXPECT_TRUE(Music::IsPaused());
  // A fade-in has to respect the hold just as Play does.
  Music::FadeIn(&music, 100, -1, 0.0);
  EXPECT_TRUE(Music::IsPaused());
  Sound::Resume();
  // The check follows both calls, so it does not tell whether resuming the sounds alone would wake
  // the music.
  Music::Resume();
  EXPECT_FALSE(Music::IsPaused());
}

TEST_F(MusicPlay, StoredMagicAndStreamingFromMemory) {
  if (const std::string why = sktest::OggToolsMissing(); !why.empty()) SKTEST_CANNOT_RUN(why);
  ASSERT_TRUE(sktest::MakeOgg("plain.ogg", 0.3));
  for (int encrypt : {0, 1}) {
    SCOPED_TRACE(encrypt);
    // Copied afresh in each round, because the round before changed the magic and removed the
    // file.
    sktest::WriteBytes("song.ogg", sktest::ReadBytes("plain.ogg"));
    sktest::SetMagic("song.ogg", "ZibS");
    Music::SetEncrypt(encrypt);
    Music music(u"song.ogg");
    ASSERT_TRUE(music.IsValid());
    EXPECT_EQ(music.GetType(), MUS_OGG);
    EXPECT_EQ(Magic("song.ogg"), "ZibS") << "a load leaves the file as it is";
    // The mixer streams from the object's own copy: the file may go.
    std::remove("song.ogg");
    Music::Play(&music, 1);
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }));
  }
}

TEST_F(MusicPlay, MissingFileGivesNoStreamAndPlayingItDoesNothing) {
  Music music(u"nothere.ogg");
  EXPECT_FALSE(music.IsValid());
  EXPECT_EQ(music.GetType(), MUS_NONE);
  // An object without a stream and a null pointer are both accepted and start nothing.
  Music::Play(&music, 1);
  Music::Play(nullptr, 1);
  EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(MusicPlay, MusicOffSilencesEveryOperation) {
  // Music stays off for the rest of the process: check it in a child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if all conditions hold. Mix_PlayingMusic still returns 1: the
  // looping song goes on inside the mixer, while Music reports nothing playing and volume 0, and a
  // Music made afterwards gets no stream.
  EXPECT_EXIT(
      {
        sktest::WriteWav("song.wav", 400);
        Music music(u"song.wav");
        Music::Play(&music, -1);
        Music::SetVolume(50);
        Music::MusicOff();
        const bool quiet = !Music::IsMusicOn() && !Music::IsPlaying() && Music::GetVolume() == 0;
        Music later(u"song.wav");
        std::exit(quiet && !later.IsValid() && Mix_PlayingMusic() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SoundShutDown, SoundsAndMusicMayOutliveTheDevice) {
  // The framework closes the device before the registries let go.
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  ASSERT_TRUE(Channel::Allocate(16));
  sktest::WriteWav("last.wav", 200);
  auto* sound = new Sound(u"last.wav", false);
  auto* music = new Music(u"last.wav");
  EXPECT_GE(Sound::Play(sound, -1), 0);
  Music::Play(music, -1);
  // The channels and the device go while both objects are still looping, so the calls below and
  // the two deletes run without an open device.
  Channel::Allocate(0);
  Audio::Close();
  Sound::Pause();
  Sound::Resume();
  Channel::StopAll();
  EXPECT_FALSE(Music::IsPlaying());
  delete sound;
  delete music;
  Channel::DeleteGlobals();
}

// A music file cut short (a copy broken off, a full disk) decodes and plays
// up to the cut as if the music were that short; the log names the file
// once, however often it is opened. A file whose last page is whole and
// ends the stream says nothing.
TEST_F(MusicPlay, AFileCutShortPlaysThePartItHoldsAndIsNamedOnce) {
  if (const std::string why = sktest::OggToolsMissing(); !why.empty()) SKTEST_CANNOT_RUN(why);
  ASSERT_TRUE(sktest::MakeOgg("whole.ogg", 6.0));
  const std::vector<uint8_t> whole = sktest::ReadBytes("whole.ogg");
  // Where the last page starts: a cut there leaves only whole pages.
  size_t lastPage = 0;
  // Later matches overwrite earlier ones, which leaves the start of the last page. The bound at +
  // 4 keeps the comparison inside the buffer.
  for (size_t at = 0; at + 4 <= whole.size(); ++at)
    if (std::equal(whole.begin() + static_cast<std::ptrdiff_t>(at), whole.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                   "OggS"))
      lastPage = at;
  // Zero would mean a single page, and the cut there would leave an empty file.
  ASSERT_GT(lastPage, 0u);
  const struct {
    const char* name;
    // Bytes kept from the start of the whole file.
    size_t size;
    bool cut;
  } cases[] = {{"whole", whole.size(), false}, {"half", whole.size() / 2, true}, {"no-last-page", lastPage, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("cut-") + c.name + ".ogg";
    sktest::WriteBytes(path, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.size)));
    // The log goes on growing across cases, so only what is added from here on is searched.
    const size_t from = sktest::LogText().size();
    // Opened twice, to show that the second open adds no second line.
    for (int open = 0; open < 2; ++open) {
      Music music(Text::Widen(path).c_str());
      ASSERT_TRUE(music.IsValid()) << "the part it holds decodes";
    }
    const std::string said = path + " is cut short (its last page is missing or incomplete): the part it holds is played";
    const std::string log = sktest::LogText().substr(from);
    size_t count = 0;
    for (size_t at = log.find(said); at != std::string::npos; at = log.find(said, at + 1)) ++count;
    EXPECT_EQ(count, c.cut ? 1u : 0u) << log;
  }
}
