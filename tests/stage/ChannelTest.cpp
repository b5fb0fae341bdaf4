/*
 * Checks the audio device wrapper and the channel pool: opening and closing, growing and
 * shrinking, and above all who is told that a sound has ended, and when. Most tests use the
 * ChannelPool fixture, which registers one short sound and starts it looping. A test then ends the
 * sound in some way and calls Channel::CheckSoundEndCues, which delivers the waiting reports to a
 * RecordingListener. Ending a sound and reporting it are separate steps, so many tests look at the
 * listener between the two. Time comes from a stepped clock that must be advanced between starts.
 */
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>

#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tests/stage/SoundTestSupport.h"
#include "tests/stage/StageKit.h"
#include "tests/support/TestSupport.h"

using soundtest::RecordingListener;
using soundtest::Report;

TEST(Audio, OpensWithTheFrameworkSettingsAndClosesFully) {
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));  // reopening closes first
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Mix_QuerySpec returns how many times the device is open. A 1 after two Open calls shows that
  // the second closed the first, and it is why a single Close below brings the count to 0.
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  EXPECT_EQ(Audio::GetFrequency(), 22050);
  EXPECT_EQ(Audio::GetFormat(), 0x8010);
  EXPECT_EQ(Audio::GetChannels(), 2);
  Audio::Close();
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
  EXPECT_EQ(Audio::GetFrequency(), 0);
}

// The mixer keeps its channel count after closing but frees its channel
// table, so the pool must not resize the mixer's table then.
TEST(Audio, APoolAskedForWithoutADeviceHoldsChannelsThatPlayNothing) {
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  Audio::Close();
  // The three sizes cover a first allocation, a shrink and a growth beyond the first size, all
  // without a device.
  for (const int n : {4, 2, 12}) {
    EXPECT_TRUE(Channel::Allocate(n));
    EXPECT_EQ(Channel::ChannelCount(), n);
  }
  // Asking for -1 means any free channel. Nothing can play here, so channel 0 is free and is
  // handed out.
  Channel* channel = Channel::GetChannel(-1);
  EXPECT_EQ(channel->GetChannelNum(), 0);
  EXPECT_FALSE(channel->IsPlaying());
  EXPECT_TRUE(Channel::Allocate(0));
  EXPECT_EQ(Channel::ChannelCount(), 0);
  // This test runs without the fixture, so it drops the pool's shared state itself.
  Channel::DeleteGlobals();
}

// Gives every test a registered sound named short. The tests also rely on the pool starting with
// 16 channels and on the fixture's stepped clock.
class ChannelPool : public soundtest::AudioFixture {
 protected:
  void SetUp() override {
    soundtest::AudioFixture::SetUp();
    sktest::WriteWav("short.wav", 30);
    Resources::RegisterSound(Sound::LoadSound(u"short.wav", false), u"short");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a sound
    // that did not load.
    ASSERT_TRUE(Sound::GetSound(u"short")->IsValid());
  }

  // Starts a sound that loops until stopped.
  int PlayForever(CueListener* listener = nullptr, int cueId = -1, int cueParam = 1) {
    clock.Advance(10);  // stay clear of the start limit
    // Returns the channel number, or -1 when the start is refused. With cueId left at -1 the end
    // arrives as a named cue; with an id such as 5 it arrives as a state report that carries the
    // id and cueParam.
    return Sound::Play(u"short", -1, listener, cueId, cueParam);
  }
};

// The first 16 starts fill channels 0 to 15 without growth, and the 17th adds exactly one channel,
// number 16. At 50 the pool is full and further starts return -1. The sounds must loop: one that
// ended by itself would free its channel, and the expected numbers would no longer match.
TEST_F(ChannelPool, GrowsOneChannelPerMissUpToFifty) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(PlayForever(), i);
  EXPECT_EQ(Channel::ChannelCount(), 16);
  EXPECT_EQ(PlayForever(), 16);
  EXPECT_EQ(Channel::ChannelCount(), 17);
  for (int i = 17; i < 50; ++i) EXPECT_EQ(PlayForever(), i);
  EXPECT_EQ(PlayForever(), -1);
  EXPECT_EQ(Sound::Play(Sound::GetSound(u"short"), 0), -1);
  EXPECT_EQ(Channel::ChannelCount(), 50);
  EXPECT_EQ(Mix_Playing(-1), 50);  // the refused starts started nothing
  EXPECT_FALSE(Channel::AllStopped());
}

TEST_F(ChannelPool, LookupsOutsideThePoolGiveTheNullChannel) {
  EXPECT_EQ(Channel::GetChannel(3)->GetChannelNum(), 3);
  Channel* null = Channel::GetChannel(50);
  EXPECT_EQ(null->GetChannelNum(), -1);
  // Since -1 asks for a free channel, -2 is the first negative number that is out of range. It
  // gives the same shared object as 50, and neither lookup grows the pool.
  EXPECT_EQ(Channel::GetChannel(-2), null);
  EXPECT_EQ(Channel::ChannelCount(), 16);
  // The line is written at level 2, so only with a higher log level.
  null->SetLogLevel(3);
  // The lookup is repeated because the earlier one ran before the log level was raised.
  Channel::GetChannel(50);
  EXPECT_NE(soundtest::LogText().find("Channel::GetChannel( channel = 50 ) - Invalid channel number"),
            std::string::npos);
}

TEST_F(ChannelPool, ReportsEachEndOnceOnTheMainThreadAtTheNextCheck) {
  RecordingListener cue;
  RecordingListener state;
  const int a = PlayForever(&cue);
  const int b = PlayForever(&state, 5, 300);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  Channel::StopAll();  // halted channels keep their listeners
  EXPECT_TRUE(cue.reports.empty());
  // The second check must add nothing, since delivering a report also uses it up.
  Channel::CheckSoundEndCues();
  Channel::CheckSoundEndCues();
  // The first field tells the two kinds of report apart: false for a named cue with its type and
  // sound name, true for a state report with its id and parameter, here 5 and 300.
  EXPECT_EQ(cue.reports, (std::vector<Report>{{false, CUE_SOUND_ENDED, u"short", 0, 0, {}}}));
  EXPECT_TRUE(cue.nullMember);
  EXPECT_EQ(cue.reports[0].thread, std::this_thread::get_id());
  EXPECT_EQ(state.reports, (std::vector<Report>{{true, 0, u"", 5, 300, {}}}));
}

TEST_F(ChannelPool, ASoundThatEndsByItselfIsReportedFromTheMixerThread) {
  RecordingListener listener;
  clock.Advance(10);
  const int number = Sound::Play(u"short", &listener);
  ASSERT_GE(number, 0);
  // The channel is already free here, yet the listener has heard nothing. The end is only noted
  // when it happens; the call to the listener waits for the check, so it runs on the thread that
  // checks.
  ASSERT_TRUE(WaitUntil([number] { return !Channel::GetChannel(number)->IsBusy(); }));
  EXPECT_TRUE(listener.reports.empty());
  Channel::CheckSoundEndCues();
  ASSERT_EQ(listener.reports.size(), 1u);
  EXPECT_EQ(listener.reports[0].name, u"short");
  EXPECT_EQ(listener.reports[0].thread, std::this_thread::get_id());
}

TEST_F(ChannelPool, WhichEndsAreReported) {
  // Each case starts one looping sound with a listener, ends it one way, and
  // says whether its end is reported.
  struct Case {
    const char* how;
    std::function<void(int)> end;
    bool reported;
  };
  // Stopping one channel by number or object is silent, while StopAll, an expiry and a completed
  // fade are reported. SDL_mixer does not advance a fade on a paused channel, so the paused cases
  // can pass the wait below only if the channel is stopped outright, and that end is not reported.
  const std::vector<Case> cases = {
      {"Stop", [](int n) { Channel::GetChannel(n)->Stop(); }, false},
      {"StopChannel", [](int n) { Channel::StopChannel(n); }, false},
      {"StopAll", [](int) { Channel::StopAll(); }, true},
      {"Expire", [](int n) { ASSERT_TRUE(Channel::GetChannel(n)->Expire(1)); }, true},
      {"FadeOut", [](int n) { ASSERT_TRUE(Channel::GetChannel(n)->FadeOut(5)); }, true},
      {"FadeOutChannel", [](int n) { Channel::FadeOutChannel(n, 5); }, true},
      {"FadeOutChannel paused",
       [](int n) {
         Channel::GetChannel(n)->Pause();
         Channel::FadeOutChannel(n, 5);
       },
       false},
      {"FadeAll paused",
       [](int n) {
         Channel::GetChannel(n)->Pause();
         Channel::FadeAll(5);
       },
       false},
      {"FadeAll", [](int) { Channel::FadeAll(5); }, true},
      {"detached", [](int n) {
         Channel::DetachCueListener(nullptr);
         Channel::StopAll();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    RecordingListener listener;
    const int number = PlayForever(&listener);
    ASSERT_GE(number, 0);
    // A failed ASSERT inside one of the lambdas leaves only that lambda, so the loop body carries
    // on with the wait.
    c.end(number);
    ASSERT_TRUE(WaitUntil([] { return Channel::AllStopped(); }));
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.reports.size(), c.reported ? 1u : 0u);
    // The listener dies at the end of this pass. Passing nullptr detaches all listeners, so no
    // channel keeps a pointer to it.
    Channel::DetachCueListener(nullptr);
  }
}

TEST_F(ChannelPool, DetachingOneListenerKeepsTheOthers) {
  RecordingListener kept;
  RecordingListener dropped;
  PlayForever(&kept);
  PlayForever(&dropped);
  Channel::DetachCueListener(&dropped);
  Channel::StopAll();
  Channel::CheckSoundEndCues();
  EXPECT_EQ(kept.reports.size(), 1u);
  EXPECT_TRUE(dropped.reports.empty());
}

namespace {
// Plays a sound of its own from inside its first end report.
class ReplayingListener : public RecordingListener {
 public:
  explicit ReplayingListener(SteppedTicks& clock) : m_clock(clock) {}
  void Cue(CastMember* member, int type, std::u16string name) override {
    RecordingListener::Cue(member, type, name);
    // The report is recorded first, so the size is 1 only during the first one. The replay uses id
    // 7, which makes its own end a state report.
    if (reports.size() == 1) {
      m_clock.Advance(10);
      replayedOn = Sound::Play(u"short", -1, this, 7, 8);
    }
  }
  // Starts at -2 so that "never replayed" differs from -1, a refused start.
  int replayedOn = -2;

 private:
  SteppedTicks& m_clock;
};
}  // namespace

TEST_F(ChannelPool, AListenerThatPlaysFromItsReportKeepsBothReports) {
  ReplayingListener listener(clock);
  const int number = PlayForever(&listener);
  Channel::GetChannel(number)->Expire(1);
  ASSERT_TRUE(WaitUntil([] { return Channel::AllStopped(); }));
  // During this call the listener's replay takes the channel that is just being reported. The new
  // sound's listener data must survive the end of that delivery, or the second report, with 7 and
  // 8, would be lost.
  Channel::CheckSoundEndCues();
  EXPECT_EQ(listener.replayedOn, number);  // the freed channel is handed out again
  EXPECT_EQ(listener.reports.size(), 1u);
  Channel::CheckSoundEndCues();
  EXPECT_EQ(listener.reports.size(), 1u);  // the old report is not delivered again
  Channel::StopAll();
  Channel::CheckSoundEndCues();
  ASSERT_EQ(listener.reports.size(), 2u);
  EXPECT_EQ(listener.reports[1], (Report{true, 0, u"", 7, 8, {}}));
}

TEST_F(ChannelPool, HandingOutAChannelDeliversItsPendingReportFirst) {
  RecordingListener first;
  const int number = PlayForever(&first);
  Channel::StopAll();
  // StopAll left a report waiting on this channel. Handing the channel out delivers it at once,
  // without a CheckSoundEndCues, so the new user gets a channel with nothing pending.
  Channel* handed = Channel::GetChannel(-1);
  EXPECT_EQ(handed->GetChannelNum(), number);
  EXPECT_EQ(first.reports.size(), 1u);
  EXPECT_FALSE(handed->HasPendingReport());

  // The same when the listener takes that channel for a sound of its own:
  // the search moves on to the next free channel.
  ReplayingListener replaying(clock);
  const int again = PlayForever(&replaying);
  Channel::StopAll();
  Channel* next = Channel::GetChannel(-1);
  EXPECT_EQ(replaying.replayedOn, again);
  EXPECT_NE(next->GetChannelNum(), again);
  EXPECT_TRUE(Channel::GetChannel(again)->IsBusy());
}

TEST_F(ChannelPool, PauseResumeAndPan) {
  const int number = PlayForever();
  Channel* channel = Channel::GetChannel(number);
  EXPECT_TRUE(channel->Pan(200, 55));
  EXPECT_TRUE(channel->Pause());
  EXPECT_TRUE(channel->IsPaused());
  // A paused channel keeps its sound and still counts as busy.
  EXPECT_TRUE(channel->IsBusy());
  EXPECT_TRUE(channel->Resume());
  EXPECT_FALSE(channel->IsPaused());
  EXPECT_TRUE(channel->IsPlaying());
  Channel::PauseAll();
  EXPECT_TRUE(channel->IsPaused());
  Channel::ResumeAll();
  EXPECT_FALSE(channel->IsPaused());
  EXPECT_TRUE(channel->Stop());
  EXPECT_FALSE(channel->IsPlaying());
  EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(ChannelPool, ShrinkingAndEmptyingThePool) {
  PlayForever();
  // The looping sound sits on channel 0, which survives the cut to 4 channels and goes with the
  // cut to 0. An empty pool counts as all stopped.
  EXPECT_TRUE(Channel::Allocate(4));
  EXPECT_EQ(Channel::ChannelCount(), 4);
  EXPECT_TRUE(Channel::Allocate(0));
  EXPECT_EQ(Channel::ChannelCount(), 0);
  EXPECT_TRUE(Channel::AllStopped());
}

// Ends are reported by the main stage at the end of its frame, once; a nested
// stage's frame reports nothing.
TEST_F(ChannelPool, TheMainStageReportsEndsAtTheEndOfItsFrame) {
  TestApp app;
  auto main = app.MakeStage();
  auto nested = app.MakeStage(false);
  RecordingListener listener;
  ASSERT_GE(PlayForever(&listener), 0);
  Channel::StopAll();
  // The nested stage runs a whole frame first and must leave the report waiting for the main
  // stage.
  nested->DoIt();
  nested->Render();
  EXPECT_TRUE(listener.reports.empty());
  main->DoIt();
  EXPECT_TRUE(listener.reports.empty()) << "not before the frame is painted";
  main->Render();
  EXPECT_EQ(listener.reports, (std::vector<Report>{{false, CUE_SOUND_ENDED, u"short", 0, 0, {}}}));
  // A second full frame shows that the report was used up by the first.
  main->DoIt();
  main->Render();
  EXPECT_EQ(listener.reports.size(), 1u);
  app.ForgetStage();
}
