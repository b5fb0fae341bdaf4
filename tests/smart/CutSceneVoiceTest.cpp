// A cut scene's voice-overs on the dummy sound device: real Ogg files play
// on the mixer's own thread while the stage's clock is stepped, and their
// end reports reach the scene once per frame.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <sys/stat.h>

#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Sound.h"
#include "tests/smart/CutSceneKit.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/WaitUntil.h"

namespace {

// While one is held, the mixer's thread mixes nothing, so no sound ends: the
// select sound lasts 50 ms, less than a busy machine may take between two lines.
class MixerHeld {
 public:
  MixerHeld() { SDL_LockAudio(); }
  ~MixerHeld() { SDL_UnlockAudio(); }
  MixerHeld(const MixerHeld&) = delete;
  MixerHeld& operator=(const MixerHeld&) = delete;
};

int BusyChannels() {
  int busy = 0;
  for (int n = 0; n < Channel::ChannelCount(); ++n) busy += Channel::GetChannel(n)->IsBusy() ? 1 : 0;
  return busy;
}

struct CutSceneVoice : cutscenekit::CutSceneStage {
  CutSceneVoice() {
    audioOpen = Audio::Open(1024, 22050, 0x8010, 2) && Channel::Allocate(16);
    if (audioOpen && sktest::MakeOgg("select.ogg", 0.05))
      Resources::RegisterSound(Sound::LoadSound(u"select.ogg", false), u"AU_DIALOG_SELECT");
  }
  ~CutSceneVoice() override {
    // The scene goes while the sound device is still open.
    if (scene) {
      scene->DestroyNow();
      cast->Remove(scene, false, false);
      Frame();
      scene = nullptr;
    }
    Channel::Allocate(0);
    Audio::Close();
    Channel::DeleteGlobals();
    Resources::DestroySounds();
  }
  // Frames until the scene enters state, letting a playing voice end first.
  bool PlayUntil(int state, int count = 1) {
    for (int frame = 0; frame < 3000; ++frame) {
      if (scene->Count(state) >= count) return true;
      const int channel = scene->GetVoiceChannel();
      if (channel >= 0 && Channel::GetChannel(channel)->IsBusy())
        if (!WaitUntil([channel] { return !Channel::GetChannel(channel)->IsBusy(); })) return false;
      Frame(10);
    }
    return false;
  }
  bool audioOpen = false;
};

// Each scene: the voice's end sends the scene to 15 after VoiceDelayBefore,
// and 15 to 12 after VoiceDelayAfter.
TEST_F(CutSceneVoice, TheVoiceEndMovesTheSceneOn) {
  ASSERT_TRUE(fixtureMade && audioOpen);
  ::mkdir("short", 0755);
  ASSERT_TRUE(sktest::MakeOgg("short/vo1031.ogg", 0.05) && sktest::MakeOgg("short/vo1032.ogg", 0.05));
  Start(FixtureScene("[Voice]\nPath=short\n"));
  ASSERT_TRUE(RunUntilState(11, 2000));
  const int channel = scene->GetVoiceChannel();
  ASSERT_GE(channel, 0) << "the voice plays";
  ASSERT_TRUE(WaitUntil([channel] { return !Channel::GetChannel(channel)->IsBusy(); }));
  Frame(10);  // the end report arrives in this frame
  const unsigned int reported = scene->GetCurTime();
  ASSERT_TRUE(RunUntilState(15, 2000));
  EXPECT_EQ(scene->EnteredAt(15) - reported, 300u);
  ASSERT_TRUE(RunUntilState(12, 2000));
  EXPECT_EQ(scene->EnteredAt(12) - scene->EnteredAt(15), 900u);

  ASSERT_TRUE(PlayUntil(13));
  EXPECT_EQ(scene->FixedStates(), (std::vector<int>{10, 22, 11, 15, 12, 10, 22, 11, 15, 12, 10, 21, 13}));
}

// The scene file moves on while the first voice still speaks: the second
// scene's voice takes over, the first is stopped (its channel free again, no
// end of it reaching the scene), and the second scene lasts as long as its
// own voice.
TEST_F(CutSceneVoice, ANewSceneStopsTheVoiceItReplaces) {
  ASSERT_TRUE(fixtureMade && audioOpen);
  Start(FixtureScene());
  ASSERT_TRUE(RunUntilState(11, 2000));
  ASSERT_EQ(BusyChannels(), 1);
  scene->ChangeState(12, 10);
  ASSERT_TRUE(RunUntil([&] { return scene->Count(11) == 2; }, 5000));
  ASSERT_GE(scene->GetVoiceChannel(), 0);
  EXPECT_EQ(BusyChannels(), 1) << "the first voice still holds its channel";
  Run(500);
  EXPECT_EQ(scene->Count(15), 0) << "an end reached the new scene while its own voice plays";
  EXPECT_EQ(scene->Count(12), 1);

  ASSERT_TRUE(WaitUntil([] { return BusyChannels() == 0; }));
  ASSERT_TRUE(RunUntilState(15, 1000));
  EXPECT_EQ(scene->Count(15), 1);
}

// A click on the skip button while the voice speaks: the voice fades out, the
// select sound plays, the objects go out, and the voice's end changes nothing;
// the scene file then ends the scene and the owner gets its return state.
TEST_F(CutSceneVoice, AButtonEndsTheSceneAndTheVoiceEndIsIgnored) {
  ASSERT_TRUE(fixtureMade && audioOpen);
  Start(FixtureScene());
  ASSERT_TRUE(RunUntilState(11, 2000));
  const int voice = scene->GetVoiceChannel();
  ASSERT_GE(voice, 0);
  CastMember* skip = Object(5)->_member;
  Run(500);  // the button has faded in
  skip->Move(20, 30, false);
  {
    const MixerHeld held;
    Click(60, 50);

    EXPECT_TRUE(scene->IsEnding());
    EXPECT_EQ(scene->Count(12), 1);
    EXPECT_TRUE(Channel::GetChannel(voice)->IsFadingOut());
    EXPECT_EQ(BusyChannels(), 2) << "the fading voice and the select sound";
  }
  ASSERT_TRUE(WaitUntil([] { return BusyChannels() == 0; }));
  ASSERT_TRUE(RunUntil([&] { return !owner.sent.empty(); }, 5000));
  EXPECT_EQ(scene->Count(15), 0);
  EXPECT_EQ(scene->FixedStates(), (std::vector<int>{10, 22, 11, 12, 10, 13}));
  EXPECT_EQ(owner.sent, (std::vector<std::pair<int, int>>{{cutscenekit::kReturnState, 100}}));
  // A later report, however it comes, changes nothing.
  scene->ChangeStateSound(15, 10);
  Run(100);
  EXPECT_EQ(scene->Count(15), 0);
}

// The owner deletes the scene (destroyed late, so its members stay) while its
// voice fades out after a click: the voice's end reaches nothing.
TEST_F(CutSceneVoice, ASceneRemovedWhileItsVoiceFadesHearsNothingMore) {
  ASSERT_TRUE(fixtureMade && audioOpen);
  Start(FixtureScene("[globals]\nLateDestroy=1\n"));
  ASSERT_TRUE(RunUntilState(11, 2000));
  std::vector<CastMember*> members;
  for (CutSceneObject* object : scene->GetObjects())
    if (object->_member && object->_member != scene) members.push_back(object->_member);
  scene->ButtonClicked(5, 1);
  cast->Remove(scene, false, false);
  scene = nullptr;
  Frame(10);
  ASSERT_TRUE(WaitUntil([] { return BusyChannels() == 0; }));
  Run(100);
  // The members are the owner's to take down.
  for (CastMember* member : members) {
    EXPECT_NE(member->GetMemberCast(), nullptr);
    member->DeleteOnRemovedFromCast(true);
    member->GetMemberCast()->Remove(member, false, false);
  }
  Frame(10);
}

}  // namespace
