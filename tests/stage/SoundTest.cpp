/*
 * Plays sounds by name and loads them from files written for the test, then checks the returned
 * numbers, the channels, the log and the files left on disk. Play results depend on a clock the
 * fixture steps, so a test moves it whenever an earlier start must stop counting against the
 * limit. The limit, the volume, the scrambling switch and the hold on new sounds are static
 * settings that outlive a test body and are put back by the fixture's TearDown.
 */
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tests/stage/SoundTestSupport.h"
#include "tests/support/TestSupport.h"

using sktest::Magic;
using soundtest::RecordingListener;

class SoundPlay : public soundtest::AudioFixture {
 protected:
  void SetUp() override {
    // Must come first: it opens the mixer and allocates the channels before a sound is loaded.
    soundtest::AudioFixture::SetUp();
    sktest::WriteWav("tone.wav", 30);
    // "group1" is the one name here that starts with "group", so plays of "group" have a single
    // candidate and a predictable outcome.
    for (const char16_t* name : {u"tone", u"other", u"group1"})
      Resources::RegisterSound(Sound::LoadSound(u"tone.wav", false), name);
  }
};

TEST_F(SoundPlay, StartLimitCountsStartsOfOneNameWithinTenMilliseconds) {
  // Each step: move the clock, play, and what the play must answer
  // (0: refused by the limit; a channel number otherwise).
  struct Step {
    // Milliseconds since the previous step, not since the start of the case.
    uint32_t advance;
    const char16_t* name;
    bool accepted;
  };
  struct Case {
    int limit;
    std::vector<Step> steps;
  };
  // With limit 1, "tone" starts at 0 ms, is refused at 0 and 9, and starts again at 10, while
  // "other" is counted separately. With limit 6 the starts fall at 0 to 5 ms, so 6 and 9 are
  // refused; at 10 the start from 0 no longer counts and leaves five. Refused plays are not
  // counted, or the last step would fail.
  const std::vector<Case> cases = {
      {1, {{0, u"tone", true}, {0, u"tone", false}, {0, u"other", true}, {9, u"tone", false}, {1, u"tone", true}}},
      {6,
       {{0, u"tone", true},
        {1, u"tone", true},
        {1, u"tone", true},
        {1, u"tone", true},
        {1, u"tone", true},
        {1, u"tone", true},
        {1, u"tone", false},  // the seventh within 10 ms
        {3, u"tone", false},
        {1, u"tone", true}}},  // the first start is now 10 ms old
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Sound::SetLimitSoundCount(c.limit);
    // Moves well past the 10 ms window, so starts from the previous case do not count in this one.
    clock.Advance(1000);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      clock.Advance(c.steps[i].advance);
      const int result = Sound::Play(c.steps[i].name);
      if (c.steps[i].accepted)
        EXPECT_GE(result, 0);
      else
        EXPECT_EQ(result, 0);
    }
    Channel::StopAll();
  }
}

TEST_F(SoundPlay, GroupPlaysAreNotLimitedButCountForTheGroupName) {
  EXPECT_GE(Sound::PlayOneOf(u"group"), 0);
  EXPECT_GE(Sound::PlayOneOf(u"group"), 0);
  // Until now no sound had exactly this name; the two plays above were nevertheless counted under
  // it.
  Resources::RegisterSound(Sound::LoadSound(u"tone.wav", false), u"group");
  // The answer 0 is the limit speaking: a name that is not found would give -1.
  EXPECT_EQ(Sound::Play(u"group"), 0);
  clock.Advance(10);
  EXPECT_GE(Sound::Play(u"group"), 0);
}

TEST_F(SoundPlay, WhatEachWayOfPlayingAnswersForMissingNames) {
  EXPECT_EQ(Sound::Play(u"missing"), -1);
  EXPECT_NE(soundtest::LogText().find("Sound not found - missing \r\n"), std::string::npos);
  EXPECT_EQ(Sound::PlayOneOf(u"missing"), 0);
  EXPECT_EQ(Sound::PlayInOrder(u"missing"), 0);
  EXPECT_EQ(Sound::FadeIn(u"missing", 100), 0);
  EXPECT_EQ(Sound::Play(static_cast<Sound*>(nullptr), 0), -1);
  // Also shows that the zeros above did not mean a sound started on channel 0.
  EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(SoundPlay, InOrderAndFadeInTakeAPoolChannel) {
  RecordingListener listener;
  // The later arguments give each play a listener, so its end can be traced back to the name it
  // was asked for.
  const int inOrder = Sound::PlayInOrder(u"group", -1, &listener, -1, 1, false, true);
  const int faded = Sound::FadeIn(u"tone", 50, -1, &listener, -1, 1);
  ASSERT_GE(inOrder, 0);
  ASSERT_GE(faded, 0);
  EXPECT_NE(inOrder, faded);
  EXPECT_TRUE(Channel::GetChannel(inOrder)->IsBusy());
  EXPECT_TRUE(Channel::GetChannel(faded)->IsFadingIn());
  const int next = Sound::Play(u"other");
  EXPECT_NE(next, inOrder);  // the next play does not cut them off
  EXPECT_NE(next, faded);
  // Both sounds must have ended before CheckSoundEndCues is called, since two reports are expected
  // from that one call.
  Channel::StopAll();
  Channel::CheckSoundEndCues();
  ASSERT_EQ(listener.reports.size(), 2u);
  // Reports come in channel order, so the lower channel number decides which is first. The name
  // reported is the requested "group", not the member "group1".
  EXPECT_EQ(listener.reports[0].name, inOrder < faded ? u"group" : u"tone");
}

TEST_F(SoundPlay, PreventHoldsBackNewSoundsUntilResume) {
  Sound::Pause();  // prevent not in use: only pauses
  EXPECT_FALSE(Sound::PreventNewSoundsFromPlaying());
  EXPECT_GE(Sound::Play(u"tone"), 0);
  Sound::UsePreventNewSoundsFromPlaying(true);
  Sound::Pause();
  EXPECT_TRUE(Sound::PreventNewSoundsFromPlaying());
  // Takes the earlier "tone" out of the limit window, so the -1 below comes from the hold and not
  // from the limit, which answers 0.
  clock.Advance(10);
  EXPECT_EQ(Sound::Play(u"tone"), -1);
  EXPECT_EQ(Sound::PlayOneOf(u"group"), -1);
  EXPECT_EQ(Sound::PlayInOrder(u"group"), -1);
  EXPECT_EQ(Sound::FadeIn(u"tone", 10), -1);
  Sound::Resume();
  EXPECT_FALSE(Sound::PreventNewSoundsFromPlaying());
  EXPECT_GE(Sound::Play(u"tone"), 0);
}

TEST_F(SoundPlay, Volumes) {
  Sound::SetSystemVolume(40);
  const int number = Sound::Play(u"tone", -1, nullptr, -1, 1);
  ASSERT_GE(number, 0);
  EXPECT_EQ(Mix_Volume(number, -1), 40);
  // Changes the channel behind the back of Sound, to show that ResetVolume returns it to the
  // system volume of 40.
  Mix_Volume(number, 99);
  Sound::ResetVolume(number);
  EXPECT_EQ(Mix_Volume(number, -1), 40);

  Sound* sound = Sound::GetSound(u"tone");
  // The sound's own volume is separate from the system volume: it is still the mixer's maximum of
  // 128 although the system volume is 40.
  EXPECT_EQ(sound->GetVolume(), 128);
  sound->SetVolume(64);
  EXPECT_EQ(sound->GetVolume(), 64);
  Sound deferred(u"tone.wav", true);
  EXPECT_FALSE(deferred.IsValid());
  // Without a loaded chunk there is no volume to read, so the answer is 0.
  EXPECT_EQ(deferred.GetVolume(), 0);
  deferred.SetMyVolume(20);  // applied when it loads
  deferred.Init();
  EXPECT_EQ(deferred.GetVolume(), 20);
}

TEST_F(SoundPlay, DeferredSoundsLoadByName) {
  Resources::RegisterSound(Sound::LoadSound(u"tone.wav", true), u"later");
  EXPECT_FALSE(Sound::GetSound(u"later")->IsValid());
  Sound::Init(u"later");
  EXPECT_TRUE(Sound::GetSound(u"later")->IsValid());
  EXPECT_EQ(Sound::GetSound(u"later")->GetFileName(), u"tone.wav");
  Sound::Init(u"nobody");  // nothing to load, nothing breaks
}

// A load never writes: the content folder stays as the recipes made it,
// stored magic or not, whatever the scrambling switch says.
class SoundFiles : public soundtest::AudioFixture {};

TEST_F(SoundFiles, ALoadLeavesEveryFileAsItIs) {
  const auto wav = sktest::MakeWav(20);
  // The WAV cases run either way; the Ogg ones need sox and oggenc.
  const std::string oggMissing = sktest::OggToolsMissing();
  const bool haveOgg = oggMissing.empty();
  if (haveOgg) {
    ASSERT_TRUE(sktest::MakeOgg("plain.ogg"));
  }
  struct Case {
    const char* file;
    const char* magic;  // null: a WAV
    int encrypt;
  };
  const std::vector<Case> cases = {
      {"a.wav", nullptr, 0}, {"b.wav", nullptr, 1}, {"c.ogg", "OggS", 0},
      {"d.ogg", "OggS", 1},  {"e.ogg", "ZibS", 0},  {"f.ogg", "ZibS", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.magic && !haveOgg) continue;
    if (c.magic) {
      sktest::WriteBytes(c.file, sktest::ReadBytes("plain.ogg"));
      sktest::SetMagic(c.file, c.magic);
    } else {
      sktest::WriteBytes(c.file, wav);
    }
    // Taken after SetMagic, so the comparison covers the altered magic as well as the audio data.
    const auto before = sktest::ReadBytes(c.file);
    Sound::SetEncrypt(c.encrypt);
    Sound sound(Text::Widen(c.file).c_str(), false);
    EXPECT_TRUE(sound.IsValid());
    EXPECT_EQ(sktest::ReadBytes(c.file), before);
  }
  // An empty file has no magic to read or change.
  sktest::WriteBytes("empty.ogg", {});
  Sound empty(u"empty.ogg", false);
  EXPECT_FALSE(empty.IsValid());
  EXPECT_TRUE(sktest::ReadBytes("empty.ogg").empty());
  if (!haveOgg) SKTEST_CANNOT_RUN(oggMissing + ": the Ogg cases did not run");
}

TEST_F(SoundFiles, AReadOnlyInstallStillLoads) {
  if (const std::string why = sktest::OggToolsMissing(); !why.empty()) SKTEST_CANNOT_RUN(why);
  ASSERT_TRUE(sktest::MakeOgg("stored.ogg"));
  ::mkdir("ro", 0755);
  ::rename("stored.ogg", "ro/stored.ogg");
  // Has to happen while the file and its folder can still be written; the modes are tightened just
  // below.
  sktest::SetMagic("ro/stored.ogg", "ZibS");
  ::chmod("ro/stored.ogg", 0444);
  ::chmod("ro", 0555);
  ::chmod(sktest::WorkDir().c_str(), 0711);
  // Root writes anywhere, so the loads run as nobody, in a child: the log
  // folder is out of nobody's reach too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process keeps the change of file system user away from the other tests, and its exit
  // code carries the result back: 0 only if both loads succeeded.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0) ::setfsuid(65534);
        bool loaded = true;
        for (int encrypt : {1, 0}) {  // neither switch writes
          Sound::SetEncrypt(encrypt);
          Sound sound(u"ro/stored.ogg", false);
          loaded = loaded && sound.IsValid();
        }
        std::exit(loaded ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Magic("ro/stored.ogg"), "ZibS");
  ::chmod("ro", 0755);
}

TEST_F(SoundFiles, AMissingOrUndecodableFileGivesNoChunk) {
  // The magic is right, so this load gets past the first four bytes and fails on the contents.
  sktest::WriteText("junk.ogg", "OggS but not really an Ogg stream");
  Sound missing(u"nothere.ogg", false);
  Sound junk(u"junk.ogg", false);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_FALSE(junk.IsValid());
  EXPECT_NE(soundtest::LogText().find("Can't open Sound file nothere.ogg\r\n"), std::string::npos);
  EXPECT_EQ(Sound::Play(&junk, 0), 0);  // a start with it fails; the channel is still handed out
  EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(SoundFiles, SideFilesHoldTheScrambledOggAndAreReadFirst) {
  if (const std::string why = sktest::OggToolsMissing(); !why.empty()) SKTEST_CANNOT_RUN(why);
  ASSERT_TRUE(sktest::MakeOgg("side.ogg"));
  const auto plain = sktest::ReadBytes("side.ogg");
  sktest::SetMagic("side.ogg", "ZibS");
  Sound::SetEncrypt(1);
  // Deferred, so the constructor loads nothing and the LoadMyChunk call below does the first load.
  Sound sound(u"side.ogg", true);

  Mix_Chunk* made = sound.LoadMyChunk();  // writes the side file
  ASSERT_NE(made, nullptr);
  Mix_FreeChunk(made);
  EXPECT_FALSE(sound.IsValid());  // the chunk is the caller's, not the object's
  auto side = sktest::ReadBytes("side.ogge");
  // The side file holds the Ogg with its proper magic and each byte XORed with 1: 'O' (0x4F) is
  // stored as 0x4E. Undoing that must give the file as it was before SetMagic.
  for (auto& byte : side) byte ^= 1;
  EXPECT_EQ(side, plain);
  EXPECT_EQ(Magic("side.ogg"), "ZibS");

  std::remove("side.ogg");  // from now on only the side file is there
  Mix_Chunk* again = sound.LoadMyChunk();
  EXPECT_NE(again, nullptr);
  Mix_FreeChunk(again);

  std::remove("side.ogge");
  // With both files gone there is nothing to fall back on: the result is null and the log names
  // the Ogg, not the side file.
  EXPECT_EQ(sound.LoadMyChunk(), nullptr);
  EXPECT_NE(soundtest::LogText().find("Can't open real image file side.ogg\r\n"), std::string::npos);
}
