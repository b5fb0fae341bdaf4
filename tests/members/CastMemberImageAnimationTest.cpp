// Animations run from configuration files on a stage whose clock the test
// steps: the states entered and when, the cues, and what every command does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/ImageTransform.h"
#include "stagekit2/stage/Resources.h"
#include "tests/members/ImageKit.h"
#include "tests/support/TestSupport.h"

namespace {

// Records the states it enters (with the time) and the broadcasts it hears.
class Recorder : public CastMemberImage {
 public:
  using CastMemberImage::CastMemberImage;
  using CastMember::OnBroadcast;
  // The state is noted before the base class runs it, so the list keeps the order of entry even
  // when a state's commands bring on another one. The end of an animation passes through here too,
  // as state 999.
  void DoState(int state) override {
    entered.push_back({state, GetCurTime()});
    CastMemberImage::DoState(state);
  }
  // The member hears the broadcasts it sends itself, which lets the test read them back from the
  // sender.
  void OnBroadcast(CastMember*, const std::u16string& name, char*) override { broadcasts.push_back(name); }
  std::vector<int> States() const {
    std::vector<int> out;
    for (const auto& e : entered) out.push_back(e.first);
    return out;
  }
  std::vector<std::pair<int, unsigned int>> entered;
  std::vector<std::u16string> broadcasts;
};

// Stands for the program that started the animation. A cue is kept as its type and value, and the
// value of CUE_ANIMATION_DONE is the Number from the configuration.
class Owner : public CueListener {
 public:
  using CueListener::Cue;
  // Overriding one form of Cue would hide the inherited ones; the using declaration above keeps
  // them callable.
  void Cue(CastMember*, int type, int value) override { cues.push_back({type, value}); }
  void CuePoint(CastMember*, int type, int point) override { points.push_back({type, point}); }
  std::vector<std::pair<int, int>> cues;
  std::vector<std::pair<int, int>> points;
};

using sktest::LogText;

// Members read their configuration through pointers to objects local to the test, so a test gets
// rid of its member before those objects go out of scope.
class Animation : public imagekit::StageRun {
 protected:
  Animation() {
    // Several tests search the log for messages, so log writing is allowed before a member is
    // made.
    Debug::_AllowDebugDotText = true;
    // Four columns by two rows of 8 x 6 frames. These figures return in the tests: frames run 0 to
    // 3, and the member measures 8 x 6.
    Registered(u"ANIM_SHEET", 4, 2, 8, 6);
    Registered(u"ANIM_OTHER", 2, 1, 5, 5);
  }
  // A configuration file in the working folder with that text.
  std::unique_ptr<ConfigFile> Config(const std::string& text) {
    // A name never used before in this process: a file read once may be read
    // again from a scrambled copy beside it.
    static int files = 0;
    const std::string path = sktest::WorkDir() + "/anim" + std::to_string(++files) + ".cfg";
    sktest::WriteText(path, text);
    return std::make_unique<ConfigFile>(Debug::S2WS(path));
  }
  // A copy of a fixture in the working folder.
  std::string FixtureCopy(const std::string& name) {
    // The copy keeps the fixture itself out of reach of the run and lets a test compare the file's
    // text before and after.
    const std::string path = sktest::WorkDir() + "/" + name;
    sktest::WriteText(path, sktest::ReadText(sktest::Fixture("animation/" + name)));
    return path;
  }
  // SafeDelete only puts the member down for deletion; ending the cycle carries it out at once.
  // Without that the member would outlast the configuration and owner it points to.
  void Delete(CastMember* member) {
    cast->SafeDelete(member);
    cast->EndAnimationCycle();
  }
};

// Follows one file from start to end: a glide, a fade and the end state, with the time of each
// entry checked to the frame.
TEST_F(Animation, TheWorkedExampleFromAConfigurationFile) {
  const std::string path = FixtureCopy("worked.cfg");
  Owner owner;
  auto* member = new Recorder(Debug::S2WS(path), nullptr, &owner, nullptr);
  const unsigned int t0 = stage->GetNow();
  // The Init section is applied within this call, so the position and name can be read before a
  // single frame has run. The first state has to wait for a frame.
  member->StartAnimation(0, false);
  EXPECT_EQ(member->GetCast(), cast) << "an animated member joins the default cast";
  EXPECT_EQ(member->GetRect(), Rectangle(0, 300, 8, 6));
  EXPECT_EQ(member->GetName(), u"Worked example");
  Run(2200);
  // State 1 after the start delay of 1 ms (the next 10 ms frame); the glide
  // of 1000 ms reaches its end at 1010 and cues on the frame after; each cue
  // is entered one frame later; the fade of 1000 ms from 1030 ends at 2030.
  const std::vector<std::pair<int, unsigned int>> want{
      {1, t0 + 10}, {2, t0 + 1030}, {3, t0 + 2040}, {999, t0 + 2050}};
  // Times are compared exactly. Since the stage advances in steps of 10 ms, a wait of 1 ms shows
  // up as one whole frame, which is how state 1 comes at t0 + 10.
  EXPECT_EQ(member->entered, want);
  EXPECT_EQ(owner.cues, (std::vector<std::pair<int, int>>{{CUE_ANIMATION_DONE, 7}}));
  EXPECT_EQ(member->GetRect(), Rectangle(500, 300, 8, 6));
  EXPECT_EQ(member->GetAlpha(), 0);
  EXPECT_EQ(member->GetScaleX(), 1.0f);
  EXPECT_EQ(member->GetFrame(), 0);
  EXPECT_EQ(member->GetCast(), cast) << "neither RemoveOnDone nor DeleteOnDone";
  Delete(member);
}

// X is first set to 20 by Init and then to 60 by state 1. The new values live in the member's own
// configuration object, while the file on disk has to stay letter for letter the same.
TEST_F(Animation, DefinesAreReassignedInMemoryOnlyAndDeleteOnDoneDeletes) {
  const std::string path = FixtureCopy("defines.cfg");
  const std::string before = sktest::ReadText(path);
  Owner owner;
  auto* member = new Recorder(Debug::S2WS(path), nullptr, &owner, nullptr);
  // Both answers are there before StartAnimation, so the constructor has already read them.
  EXPECT_TRUE(member->DeleteOnDone());
  EXPECT_TRUE(member->RemoveOnDone());
  member->StartAnimation(0, false);
  EXPECT_EQ(member->GetRect().x, 20) << "Init assigned X before reading Move";
  EXPECT_EQ(member->GetRect().y, 5);
  Frame();
  EXPECT_EQ(member->GetRect().x, 60);
  EXPECT_EQ(static_cast<std::u16string>(member->AnimConfig()->Value(u"Defines", u"X", u"")), u"60");
  // The member deletes itself during this run, so the pointer must not be used afterwards. That is
  // why the checks below look at the owner, the cast and the file, and why there is no Delete at
  // the end.
  Run(50);
  // State 2 moved it 60 further and ended; the cast deleted it at the end of
  // that frame, and its own configuration went with it, unwritten.
  EXPECT_EQ(owner.cues, (std::vector<std::pair<int, int>>{{CUE_ANIMATION_DONE, 0}}));
  EXPECT_EQ(cast->Size(), 0);
  EXPECT_EQ(sktest::ReadText(path), before) << "run-time values never reach the designer's file";
}

// Plays one configuration twice with the same member: first with the plain Init section, then with
// Init2 laid over it.
TEST_F(Animation, RemoveOnDoneLeavesTheCastAndInitSectionsChooseTheSetUp) {
  auto config = Config(
      "[Init]\nImage=ANIM_SHEET\nRemoveOnDone=1\nMove=1,2\nFrame=1\nRow=1\nAlpha=90\nPriority=4\nFirstState=1\n"
      "Number=3\n[Init2]\nMove=30,40\nScale=2\nRotation=15\nPauseable=0\nShow=0\n"
      "[State1]\nDone=0\n");
  Owner owner;
  auto* member = new Recorder(u"", config.get(), &owner, nullptr);
  member->StartAnimation(0, false);
  EXPECT_EQ(member->GetRect().x, 1);
  EXPECT_EQ(member->GetFrame(), 1);
  EXPECT_EQ(member->GetRow(), 1);
  EXPECT_EQ(member->GetAlpha(), 90);
  EXPECT_EQ(member->GetPriority(), 4);
  EXPECT_TRUE(member->Pauseable());
  Run(30);
  // Done=0 ends the animation just as Done=1 does: it is the presence of the key that counts, not
  // its value.
  EXPECT_EQ(member->States(), (std::vector<int>{1, 999}));
  EXPECT_EQ(owner.cues, (std::vector<std::pair<int, int>>{{CUE_ANIMATION_DONE, 3}}));
  EXPECT_EQ(member->GetCast(), nullptr) << "RemoveOnDone takes it out without deleting it";
  // Completes the removal before the member is started again and joins the cast anew.
  cast->EndAnimationCycle();

  // Init2 first, Init for the rest; no fallback beyond them.
  member->StartNewAnimation(config.get(), &owner, 2);
  // Starting again puts the removed member back into the cast. Move, Scale and Rotation come from
  // Init2, while Frame and Number are missing there and fall back to Init.
  EXPECT_EQ(member->GetCast(), cast);
  EXPECT_EQ(member->GetRect().x, 30);
  EXPECT_EQ(member->GetScaleX(), 2.0f);
  EXPECT_EQ(member->GetRotation(), 15.0f);
  EXPECT_EQ(member->GetFrame(), 1) << "Frame comes from Init";
  EXPECT_FALSE(member->Pauseable());
  EXPECT_FALSE(member->IsVisible());
  EXPECT_EQ(member->GetNumber(), 3);
  Delete(member);
}

// Covers the ways into and out of an animation on a single member, so each expected list of states
// continues the one before it.
TEST_F(Animation, StartDelayFirstStateContinueAndStop) {
  auto config = Config("[Init]\nImage=ANIM_SHEET\nFirstState=-1\n[State0]\nMove=5,5\n[State4]\nMove=9,9\n");
  Owner owner;
  auto* member = new Recorder(u"", config.get(), &owner, nullptr);
  member->StartAnimation(0, false);
  Frame();
  EXPECT_EQ(member->States(), std::vector<int>{0}) << "a negative first state enters state 0";

  auto late = Config("[Init]\nImage=ANIM_SHEET\nFirstState=3\nStartDelay=0\n");
  // With StartDelay=0 the first state is stored but not run, so GetState gives 3 while the list of
  // entered states does not grow. Such a state waits for something else to set it off.
  member->StartNewAnimation(late.get(), &owner, 0);
  Run(50);
  EXPECT_EQ(member->GetState(), 3) << "a start delay of 0 records the state";
  EXPECT_EQ(member->States(), std::vector<int>{0});

  member->Move(70, 70, false);
  // The last two arguments are the state to enter and the wait before it: state 4 after 20 ms,
  // well inside the 30 ms run.
  member->ContinueAnimation(config.get(), &owner, 4, 20);
  Run(30);
  EXPECT_EQ(member->States(), (std::vector<int>{0, 4}));
  EXPECT_EQ(member->GetRect().x, 9);

  member->StopAnimation();
  // After StopAnimation the end state is already on its way, and a change asked for now must not
  // replace it. State 4 would otherwise be entered a second time instead of 999.
  member->ChangeState(4, 1);  // locked out until the end is entered
  Frame();
  EXPECT_EQ(member->States(), (std::vector<int>{0, 4, 999}));
  EXPECT_EQ(owner.cues.size(), 1u);

  // The cast picks the overload that takes a configuration object. Neither a null object nor an
  // unknown key may disturb the member, so the list of states stays as it was.
  member->ContinueAnimation(static_cast<ConfigFile*>(nullptr), &owner, 4, 1);
  member->StartNewAnimation(u"CFG_NOT_REGISTERED", &owner, 0);
  Run(20);
  EXPECT_EQ(member->States(), (std::vector<int>{0, 4, 999})) << "a missing configuration changes nothing";
  Delete(member);
}

// One run through the commands that steer the order of states. The expected times below tell which
// command caused each entry.
TEST_F(Animation, StateStackLoopStateAndStateFlow) {
  auto config = Config(
      "[Init]\nImage=ANIM_SHEET\nFirstState=1\n"
      "[State1]\nPushState=3,7\nPopChangeState=-1\n"
      "[State7]\nPopChangeState=-1\n"
      "[State3]\nLoopState=4,0\nLoopCounter=3\nLoopTime=200\n"
      "[State4]\n"
      "[State5]\nChangeState=9,10\nChangeNextState=50\n"
      "[State9]\nChangeState=20,0\nCuePoint=6\nBroadcast=left|right\n"
      "[State20]\nPopChangeState=5\n");
  Owner owner;
  auto* member = new Recorder(u"", config.get(), &owner, nullptr);
  const unsigned int t0 = stage->GetNow();
  member->StartAnimation(0, false);
  Run(1000);
  // PushState=3,7 leaves 7 on top, so the pops give 7 and then 3. LoopState then enters 4 three
  // times, 200 ms apart, and goes on to 5, the number after the looped state. ChangeState=9,10
  // beats ChangeNextState=50 there, so 9 comes 10 ms later.
  const std::vector<std::pair<int, unsigned int>> want{{1, t0 + 10},   {7, t0 + 20},   {3, t0 + 30},
                                                       {4, t0 + 40},   {4, t0 + 240},  {4, t0 + 440},
                                                       {5, t0 + 640},  {9, t0 + 650}};
  EXPECT_EQ(member->entered, want);
  // State 20 has not been entered at this point, so its PopChangeState has not run and nothing has
  // been said about an empty stack yet.
  EXPECT_EQ(member->GetState(), 20) << "a delay of 0 records the state without entering it";
  EXPECT_EQ(owner.points, (std::vector<std::pair<int, int>>{{CUE_ANIMATION_DONE, 6}}));
  EXPECT_EQ(member->broadcasts, (std::vector<std::u16string>{u"left", u"right"}));
  EXPECT_TRUE(member->GetStateStack().empty());

  // Popping an empty stack keeps the state and says so.
  member->ChangeState(20, 1);
  Frame();
  Frame();
  EXPECT_EQ(member->States().back(), 20);
  EXPECT_EQ(member->GetState(), 20);
  EXPECT_NE(LogText().find("PopChangeState on an empty state stack"), std::string::npos);
  Delete(member);
}

// None of the named sounds exists, so nothing is heard and no end of sound arrives by itself. The
// test delivers the cues by hand and sees which state each leads to.
TEST_F(Animation, SoundCueStatesAndPlainSoundCues) {
  auto config = Config(
      "[Init]\nImage=ANIM_SHEET\nFirstState=1\nTrace=1\n"
      "[State1]\nSoundInit=AU_NOT_THERE\nSoundPlay=AU_NOT_THERE\nSoundCueState=7\nSoundLoops=3\n"
      "MusicStop=1\nMusicFadeOut=1\nMusicFadeTime=10\nChangeNextState=10\n"
      "[State2]\nSoundPlayOneOf=AU_GROUP_NOT_THERE\nSoundCue=1\n"
      "[State7]\nSoundPlay=AU_NOT_THERE\nSoundCue=1\nSoundLoops=0\n"
      "[State8]\nSoundPlay=A\nSoundCue=1\n");
  Owner owner;
  auto* member = new Recorder(u"", config.get(), &owner, nullptr);
  // The trace lines searched for at the end are written with this flag set and Trace=1 in the
  // file.
  member->SetDebugFlag(true);
  member->StartAnimation(0, false);
  Run(30);
  EXPECT_EQ(member->States(), (std::vector<int>{1, 2}));
  // State 2 asks for a plain SoundCue while state 7 is still pending. The pending state wins, the
  // plain request is dropped and the log says so.
  EXPECT_EQ(member->GetSoundCueState(), 7) << "a refused play still leaves the state pending";
  EXPECT_NE(LogText().find("A SoundCue was ignored because there is a pending SoundCueState in effect."),
            std::string::npos);
  // The end of the sound enters the pending state, whatever ran in between.
  member->Cue(nullptr, CUE_SOUND_ENDED, std::u16string(u"AU_NOT_THERE"));
  // The pending state is used up by the first end of sound, so a later one cannot enter state 7
  // again.
  EXPECT_EQ(member->GetSoundCueState(), CastMemberImage::kNotSet);
  Run(20);
  EXPECT_EQ(member->States(), (std::vector<int>{1, 2, 7}));
  // State 7 asked for a plain SoundCue, so this end of sound leads to the next number, 8.
  member->Cue(nullptr, CUE_SOUND_ENDED, std::u16string(u"AU_NOT_THERE"));  // a plain sound cue: the next state
  member->Cue(nullptr, CUE_MOVE_ENDED, std::u16string(u"ignored"));      // other codes by name do nothing
  Run(20);
  EXPECT_EQ(member->States(), (std::vector<int>{1, 2, 7, 8}));
  EXPECT_NE(LogText().find("ANIMATION TRACE: Name:CastMember Animation"), std::string::npos);
  Delete(member);
}

// A member configured without an image is a text member: image commands do nothing.
TEST_F(Animation, WithoutAnImageTheImageCommandsDoNothing) {
  // Whether a member has an image is settled by the Init section. State 1 names an image that is
  // registered, yet the member stays a text member.
  auto config = Config("[Init]\nText=Hello\nfont=NO_SUCH_FONT\nMoveRel=5,0\nFirstState=1\n"
                       "[State1]\nImage=ANIM_SHEET\nFrame=1\nCycle=1\n");
  auto* member = new Recorder(u"", config.get(), nullptr, nullptr);
  member->StartAnimation(0, false);
  Run(30);
  EXPECT_FALSE(member->IsImageMember());
  EXPECT_EQ(member->GetImage(), nullptr);
  EXPECT_EQ(member->GetAnimText(), u"Hello");
  EXPECT_EQ(member->GetAnimFont(), nullptr);
  EXPECT_FALSE(member->IsCycling());
  EXPECT_EQ(member->GetRect().x, -994) << "without Move the offset starts from -999";
  EXPECT_NE(LogText().find("no font is registered under NO_SUCH_FONT"), std::string::npos);
  Delete(member);
}

// Every command, each in a small configuration. The member starts at (10,
// 10) showing frame 0 of a 4 x 2 sheet of 8 x 6 frames, and enters state 1
// after 1 ms; the run lasts the given ms in frames of 10.
struct CommandCase {
  // Shown with a failure through SCOPED_TRACE, as the cases share the same lines of checking code.
  const char* name;
  std::string text;  // the state sections (and any Init keys before them)
  // In ms from StartAnimation. State 1 is entered on the first frame, at 10 ms, so a run of 20 is
  // enough for commands that act at once.
  unsigned int run;
  // May be null. It runs on the new member before StartAnimation, so what it sets is in place when
  // Init and state 1 are read.
  std::function<void(Recorder&)> setUp;
  // Called without a null test in EveryCommand, so each case there has to give one.
  std::function<void(Recorder&, Owner&)> check;
};

// A table of one short animation per command. A case that lists states also proves the cue: state
// 2 is entered just when the command reports that it has ended.
TEST_F(Animation, EveryCommand) {
  using S = std::vector<int>;
  // Centring takes off half the frame: 50 - 8/2 is 46 and 50 - 6/2 is 47. A relative scale
  // multiplies the origin's, so 1.5 on 2 gives 3. With LoopEndDelay the pass of four frames at 20
  // ms starts at 10 and ends at 90, and its wait of 100 lasts until 190, past the 150 ms of the
  // run.
  const CommandCase cases[] = {
      {"Move", "[State1]\nMove=30,40\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 30); EXPECT_EQ(m.GetY(), 40); }},
      {"MoveRel", "[State1]\nMoveRel=5,-3\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 15); EXPECT_EQ(m.GetY(), 7); }},
      {"MoveRelFixed", "[State1]\nMoveRelFixed=5,5\n", 20, [](Recorder& m) { m.SetFixed(100, 50); },
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 105); EXPECT_EQ(m.GetY(), 55); }},
      {"MoveTo with its cue", "[State1]\nMoveTo=50,10\nMoveToTime=100\nMoveToCue=1\n[State2]\n", 200, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 50); EXPECT_EQ(m.States(), (S{1, 2})); }},
      {"MoveTo centred", "[State1]\nMoveTo=50,50\nMoveToCentered=1\nMoveToTime=0\n", 40, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 46); EXPECT_EQ(m.GetY(), 47); EXPECT_EQ(m.States(), S{1}); }},
      {"MoveToRel twice", "[State1]\nMoveToRel=10,0\nMoveToTime=50\nMoveToCue=1\n[State2]\nMoveToRel=10,0\nMoveToTime=50\n", 200,
       nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 30); }},
      {"MoveToRelFixed", "[State1]\nMoveToRelFixed=-10,0\nMoveToTime=50\n", 100, [](Recorder& m) { m.SetFixed(100, 50); },
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 90); EXPECT_EQ(m.GetY(), 50); }},
      {"MoveTo eased", "[State1]\nMoveTo=110,10\nMoveToTime=100\nMoveToTimeTransform=2\n", 60, nullptr,
       [](Recorder& m, Owner&) { EXPECT_GT(m.GetX(), 70) << "halfway in time, more than halfway there"; }},
      {"MoveTo along a curve", "[State1]\nMoveTo=110,10\nMoveToTime=100\nMoveToBezierPt1=60,90\nMoveToBezierPt3=60,90\nMoveToBezierPt11=0,500\n", 60,
       nullptr, [](Recorder& m, Owner&) { EXPECT_GT(m.GetY(), 40) << "bowed toward the control points"; EXPECT_LT(m.GetY(), 90); }},
      {"CenterAt", "[State1]\nCenterAt=80,60\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetX(), 76); EXPECT_EQ(m.GetY(), 57); }},
      {"Cycle with its cue", "[State1]\nCycle=1\nCycleTime=100\nCycleStopFrame=2\nCycleCue=1\n[State2]\n", 200, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrame(), 2); EXPECT_EQ(m.States(), (S{1, 2})); }},
      {"Cycle backward, stop frame limited", "[State1]\nCycle=1\nCycleTime=100\nCycleStopFrame=99\nCycleDirection=-1\n", 80, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrame(), 2) << "0, 3, 2 on the way to the last frame"; }},
      {"Alpha", "[State1]\nAlpha=100\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetAlpha(), 100); }},
      {"FadeTo down with its cue", "[State1]\nFadeTo=50\nFadeToTime=100\nFadeToCue=1\n[State2]\n", 200, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetAlpha(), 50); EXPECT_EQ(m.States(), (S{1, 2})); }},
      {"FadeTo up", "[Init]\nAlpha=0\n[State1]\nFadeTo=200\nFadeToTime=50\n", 100, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetAlpha(), 200); }},
      {"Scale wins over ScaleX", "[State1]\nScale=2\nScaleX=3\n", 20, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetScaleX(), 2.0f); EXPECT_EQ(m.GetScaleY(), 2.0f); }},
      {"ScaleY alone", "[State1]\nScaleY=0.5\n", 20, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetScaleX(), 1.0f); EXPECT_EQ(m.GetScaleY(), 0.5f); }},
      {"ScaleTo with its cue", "[State1]\nScaleTo=2\nScaleToTime=100\nScaleToCue=1\n[State2]\n", 200, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetScaleX(), 2.0f); EXPECT_EQ(m.GetScaleY(), 2.0f); EXPECT_EQ(m.States(), (S{1, 2})); }},
      {"ScaleToY alone", "[State1]\nScaleToY=2\nScaleToTime=50\n", 100, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetScaleX(), 1.0f); EXPECT_EQ(m.GetScaleY(), 2.0f); }},
      {"ScaleTo relative to the origin", "[State1]\nScaleTo=1.5\nScaleToTime=0\nUseRelScale=1\n", 40,
       [](Recorder& m) { m.SetScale(2.0f, 2.0f); m.SetOrigin(); },
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetScaleX(), 3.0f); }},
      {"Rotation", "[State1]\nRotation=45\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetRotation(), 45.0f); }},
      {"Rotate, then RotateStop", "[State1]\nRotate=10\nRotateTime=10\nChangeNextState=50\n[State2]\nRotateStop=1\nRotateStopUpright=0\n", 200,
       nullptr, [](Recorder& m, Owner&) { EXPECT_FALSE(m.IsRotating()); EXPECT_GT(m.GetRotation(), 0.0f); }},
      {"RotateTo with its cue", "[State1]\nRotateTo=90\nRotateToTime=100\nRotateToCue=1\n[State2]\n", 200, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetRotation(), -90.0f) << "the stage's turn ends at -target"; EXPECT_EQ(m.States(), (S{1, 2})); }},
      {"RotateToRel", "[Init]\nRotation=10\n[State1]\nRotateToRel=30\nRotateToTime=10\n", 60, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetRotation(), -40.0f); }},
      {"Loop for ever, then Loop -3", "[State1]\nLoop=20\nLoopTimes=-1\nChangeNextState=100\n[State2]\nLoop=-3\n", 200, nullptr,
       [](Recorder& m, Owner&) { EXPECT_FALSE(m.GetLooping()); EXPECT_EQ(m.GetFrame(), 3); }},
      {"LoopEndDelay waits after a pass", "[State1]\nLoop=20\nLoopTimes=2\nLoopEndDelay=100\n", 150, nullptr,
       [](Recorder& m, Owner&) { EXPECT_TRUE(m.GetLooping()); EXPECT_EQ(m.GetFrame(), 0) << "the pass ended at 90 ms"; }},
      {"Loop with delays", "[State1]\nLoop=20\nLoopTimes=1\nLoopBeginDelay=100\n", 110, nullptr,
       [](Recorder& m, Owner&) { EXPECT_TRUE(m.GetLooping()); EXPECT_EQ(m.GetFrame(), 0) << "still waiting to begin"; }},
      {"Blink with its cue", "[State1]\nBlink=2\nBlinkTimeOn=20\nBlinkTimeOff=20\nBlinkCue=1\n[State2]\n", 300, nullptr,
       [](Recorder& m, Owner&) { EXPECT_TRUE(m.IsVisible()); EXPECT_EQ(m.States(), (S{1, 2})); }},
      {"BlinkStop", "[State1]\nBlink=100\nBlinkTimeOn=20\nBlinkTimeOff=20\nChangeNextState=50\n[State2]\nBlinkStop=1\n", 300, nullptr,
       [](Recorder& m, Owner&) { EXPECT_TRUE(m.IsVisible()); }},
      {"Show 0 hides", "[State1]\nShow=0\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_FALSE(m.IsVisible()); }},
      {"Hide 1 then Show 1", "[State1]\nHide=1\nShow=1\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_TRUE(m.IsVisible()); }},
      {"Hide 0 does nothing", "[State1]\nHide=0\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_TRUE(m.IsVisible()); }},
      {"Frame keeps the row", "[Init]\nRow=1\n[State1]\nFrame=2\n", 20, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrame(), 2); EXPECT_EQ(m.GetRow(), 1); }},
      {"Row keeps the frame", "[Init]\nFrame=3\n[State1]\nRow=1\n", 20, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrame(), 3); EXPECT_EQ(m.GetRow(), 1); }},
      {"Image", "[State1]\nImage=ANIM_OTHER\n", 20, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetImageResourceKey(), u"ANIM_OTHER"); EXPECT_EQ(m.GetW(), 5); }},
      {"Text and Spacing do nothing here", "[State1]\nText=Hi\nSpacing=3\n", 20, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetW(), 8); }},
      {"Priority 0 is kept", "[State1]\nPriority=0\n", 20, nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetPriority(), 0); }},
      {"FrameSequence and NextSequenceFrame", "[State1]\nFrameSequence=0,1,2-3\nNextSequenceFrame=1\n", 20, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrameSequenceString(), u"0,1,3,3"); EXPECT_EQ(m.GetFrame(), 1); }},
      {"NextSequenceFrame wraps", "[State1]\nFrameSequence=2,3\nChangeNextState=10\n[State2]\nNextSequenceFrame=1\nChangeNextState=10\n[State3]\nNextSequenceFrame=1\n", 60,
       nullptr, [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrame(), 2); EXPECT_EQ(m.GetFrameSequencePos(), 0); }},
      {"FrameSequence None clears", "[State1]\nFrameSequence=1,2\nChangeNextState=10\n[State2]\nFrameSequence=None\n", 40, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrameSequenceString(), u"None"); }},
      {"FrameSequence empty clears", "[State1]\nFrameSequence=1,2\nChangeNextState=10\n[State2]\nFrameSequence=\n", 40, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetFrameSequenceString(), u"None"); }},
      {"ChangeNextState 0 waits 1 ms", "[State1]\nChangeNextState=0\n[State2]\n", 30, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.States(), (S{1, 2})); }},
      {"ChangeState wins over ChangeNextState", "[State1]\nChangeNextState=10\nChangeState=5,10\n[State5]\n", 40, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.States(), (S{1, 5})); }},
      {"Done runs last", "[State1]\nChangeState=5,10\nDone=1\n", 40, nullptr,
       [](Recorder& m, Owner& o) { EXPECT_EQ(m.States(), (S{1, 999})); EXPECT_EQ(o.cues, (std::vector<std::pair<int, int>>{{CUE_ANIMATION_DONE, 4}})); }},
      {"LoopCounter 0 behaves as 1", "[State1]\nLoopState=2,10\nLoopCounter=0\nLoopTime=10\n[State2]\n[State3]\n", 60, nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.States(), (S{1, 2, 3})); }},
      {"Trace and Break", "[State1]\nTrace=1\nBreak=1\nMove=1,1\n", 20, [](Recorder& m) { m.SetDebugFlag(true); },
       [](Recorder& m, Owner&) {
         EXPECT_TRUE(m.GetTrace());
         const std::string log = LogText();
         EXPECT_NE(log.find("Break requested in State1"), std::string::npos);
         // The trace prints the values as read, so "1,1" in the file comes out as "1, 1".
         EXPECT_NE(log.find("Setting:           Move, Value:1, 1"), std::string::npos);
       }},
      {"TransformDegree 1 and 2", "[State1]\nTransformDegree1=45\nTransformType1=1\nTransformDegree2=30\nTransformType2=12\nTransformDegree4=9\nTransformType4=5\n", 20,
       nullptr, [](Recorder& m, Owner&) {
         // The digit in the key is just a place in the list; TransformType names the transform it
         // acts on. The second entry therefore turns transform 12, not 2.
         EXPECT_EQ(m.GetTransformDegree(1), 45.0f);
         EXPECT_EQ(m.GetTransformDegree(12), 30.0f);
         // There is no third entry, so the fourth is not read and transform 5 does not come into
         // being.
         EXPECT_EQ(m.GetImageTransform(5, false), nullptr) << "the chain of keys stops at the first gap";
       }},
      {"Transform, limits and stop", "[State1]\nTransform1=5\nTransformTime1=10\nTransformType1=5\nTransformMax1=90\nTransformMin1=10\nTransformType1=5\nChangeNextState=50\n[State2]\nTransformStop1=1\nTransformStopUpright1=0\nTransformType1=5\n", 100,
       nullptr, [](Recorder& m, Owner&) {
         // The step and its time can still be read after state 2 has stopped the turning.
         // TransformStopUpright1=0 leaves the angle where it was, and the minimum of 10 keeps it
         // from being lower.
         EXPECT_EQ(m.GetTransformMills(5), 10);
         EXPECT_EQ(m.GetTransformIncrement(5), 5.0f);
         EXPECT_FALSE(m.GetImageTransform(5, false)->IsActive());
         EXPECT_GE(m.GetTransformDegree(5), 10.0f);
       }},
      {"TransformTo with its cue", "[State1]\nTransformTo1=30\nTransformToTime1=100\nTransformToCue1=1\nTransformType1=2\n[State2]\nTransformToRel1=-10\nTransformToTime1=0\nTransformType1=2\n", 300,
       nullptr, [](Recorder& m, Owner&) {
         EXPECT_EQ(m.States(), (S{1, 2}));
         // The first tween goes to 30 and ends at -30. The relative one starts from there, aims at
         // -30 - 10 = -40 and so ends at 40.
         EXPECT_EQ(m.GetTransformDegree(2), -(-30.0f - 10.0f)) << "tweens end at -target";
       }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A case whose text opens with Init keys repeats the [Init] heading. Both parts count, so such
    // a case can add Row=1 and keep the image and position given here.
    auto config = Config("[Init]\nImage=ANIM_SHEET\nMove=10,10\nFirstState=1\nNumber=4\n" + c.text);
    Owner owner;
    auto* member = new Recorder(u"", config.get(), &owner, nullptr);
    if (c.setUp) c.setUp(*member);
    member->StartAnimation(0, false);
    Run(c.run);
    c.check(*member, owner);
    // Each case starts with an empty stage, and the member goes before the configuration and owner
    // of this pass.
    Delete(member);
  }
}

// "ImageFile" loads a picture into a sheet of the member's own, cut by
// "ImageFrames" and "ImageRows"; a later Init with "Image" lets it go. A
// grid finer than the picture shows nothing rather than exhausting memory.
TEST_F(Animation, AnImageFileIsCutIntoTheFramesItNames) {
  // The 32 x 12 picture holds four columns and two rows of 8 x 6, each filled with its own colour,
  // so a single pixel tells which frame is shown.
  SDL_Surface* picture = sktest::MakeSurface32(32, 12, false);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 4; ++column)
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
          sktest::Paint(picture, column * 8 + x, row * 6 + y, imagekit::FrameColour(column, row));
  const std::string file = sktest::WorkDir() + "/frames.bmp";
  SDL_SaveBMP(picture, file.c_str());
  SDL_FreeSurface(picture);

  // Init2 and Init3 give just what differs; the rest is taken from Init. Init3 therefore asks for
  // 2147483647 columns of the same picture file in two rows.
  auto config = Config("[Init]\nImageFile=" + file +
                       "\nImageFrames=4\nImageRows=2\nImageTransparency=0\nFrame=2\nRow=1\nMove=20,20\n"
                       "[Init2]\nImage=ANIM_OTHER\n[Init3]\nImageFrames=2147483647\n");
  auto* member = new Recorder(u"", config.get(), nullptr, nullptr);
  member->StartAnimation(0, false);
  EXPECT_EQ(member->GetNumFrames(), 4);
  EXPECT_EQ(member->GetRect(), Rectangle(20, 20, 8, 6));
  Frame();
  EXPECT_EQ(At(20, 20), imagekit::FrameColour(2, 1));
  // The last pixel of the frame, 20 + 8 - 1 and 20 + 6 - 1. Together with the first pixel it shows
  // that the cut is exact on both sides.
  EXPECT_EQ(At(27, 25), imagekit::FrameColour(2, 1));

  // Init still names ImageFile, but the Image key of Init2 takes precedence over it.
  member->StartAnimation(2, false);  // the own sheet goes, the registered one shows
  EXPECT_EQ(member->GetImageResourceKey(), u"ANIM_OTHER");
  EXPECT_EQ(member->GetW(), 5);

  member->StartAnimation(3, false);
  // A grid that does not fit leaves the member with a width of 0 and the stage black at its place,
  // and the log names both sizes.
  EXPECT_EQ(member->GetW(), 0);
  Frame();
  EXPECT_EQ(At(20, 20), (sktest::Rgba{0, 0, 0, 255}));
  EXPECT_NE(LogText().find("2147483647 x 2 frames do not fit 32 x 12 pixels"), std::string::npos);
  Delete(member);
}

// Numbers far outside what a stage uses stop at the int limits: the
// animation goes on, nothing wraps or overflows.
TEST_F(Animation, HugeNumbersStopAtTheLimits) {
  static constexpr int kMax = 2147483647;
  // Both functions may be null here. Then the case only has to show that the animation reaches its
  // end. In the Loop case the sign cannot simply be turned round, since 2147483648 does not fit an
  // int; the loop stops on frame 0.
  const struct {
    const char* name;
    std::string init;   // Init keys besides the image
    std::string state;  // the commands of state 1
    std::function<void(Recorder&)> setUp;
    std::function<void(Recorder&, Owner&)> check;
  } cases[] = {
      {"MoveRel", "", "MoveRel=2147483647,2147483647\n", nullptr, nullptr},
      {"MoveRelFixed", "", "MoveRelFixed=-2147483648,-2147483648\n", nullptr, nullptr},
      {"MoveToRel", "", "MoveToRel=2147483647,0\nMoveToTime=0\n", nullptr, nullptr},
      {"MoveToRelFixed", "", "MoveToRelFixed=-2147483648,0\nMoveToTime=0\n", nullptr, nullptr},
      {"MoveTo centred", "", "MoveTo=-2147483648,0\nMoveToCentered=1\nMoveToTime=0\n", nullptr, nullptr},
      {"CenterAt", "", "CenterAt=-2147483648,-2147483648\n", nullptr, nullptr},
      {"Init Move and MoveRel", "Move=2147483647,0\nMoveRel=1,0\n", "", nullptr, nullptr},
      {"Loop", "", "Loop=-2147483648\n", [](Recorder& m) { m.Loop(10); },
       [](Recorder& m, Owner&) { EXPECT_FALSE(m.GetLooping()); EXPECT_EQ(m.GetFrame(), 0); }},
      {"PushState", "", "PushState=99999999999,-99999999999\n", nullptr,
       [](Recorder& m, Owner&) { EXPECT_EQ(m.GetStateStack(), (std::vector<int>{kMax, -kMax - 1})); }},
      {"Number", "Number=99999999999\n", "", nullptr,
       [](Recorder&, Owner& o) { EXPECT_EQ(o.cues, (std::vector<std::pair<int, int>>{{CUE_ANIMATION_DONE, kMax}})); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tested command is followed by an ordinary way to the end: state 2 after 10 ms, then
    // Done.
    auto config = Config("[Init]\nImage=ANIM_SHEET\nFirstState=1\n" + c.init + "[State1]\n" + c.state +
                         "ChangeNextState=10\n[State2]\nDone=1\n");
    Owner owner;
    auto* member = new Recorder(u"", config.get(), &owner, nullptr);
    if (c.setUp) c.setUp(*member);
    member->StartAnimation(0, false);
    Run(50);
    // State 1 comes at 10 ms, state 2 at 20 and the end at 30. The list is complete only if the
    // huge number neither held up nor diverted the animation.
    EXPECT_EQ(member->States(), (std::vector<int>{1, 2, 999}));
    if (c.check) c.check(*member, owner);
    Delete(member);
  }
}

// A timed wait below 0 never comes, and one of days is no scene's timing:
// both would leave the animation (a results row, a help scene) waiting for
// good. They are kept to 1 ms..1 minute and the file's line is named; 0
// still records the state for a cue, silently.
TEST_F(Animation, AStatesWaitIsKeptToWhatAScenesTimingCanBe) {
  using S = std::vector<int>;
  // In the case of days the log shows 1000000 instead of the number in the file: the value is
  // first cut to that limit on reading and then to 60000. State 2 comes at 60010 ms, which is why
  // that run lasts 60050.
  const struct {
    const char* name;
    std::string state;  // the commands of state 1
    unsigned int run;
    S states;
    // The section, the key and the value used are all part of the expected text, so a message
    // about the wrong command would not match.
    const char* line;  // null: nothing said
  } cases[] = {
      {"ChangeState below 0", "ChangeState=2,-400\n", 50, S{1, 2}, "[State1] ChangeState=-400 is out of 1..60000: 1 is used"},
      {"ChangeState of days", "ChangeState=2,2147483647\n", 60050, S{1, 2},
       "[State1] ChangeState=1000000 is out of 1..60000: 60000 is used"},
      {"ChangeState 0 waits for a cue", "ChangeState=2,0\n", 50, S{1}, nullptr},
      {"ChangeNextState below 0", "ChangeNextState=-5\n", 50, S{1, 2}, "[State1] ChangeNextState=-5 is out of 1..60000: 1 is used"},
      {"LoopState below 0", "LoopState=2,-1\nLoopCounter=1\nLoopTime=10\n", 50, S{1, 2, 3},
       "[State1] LoopState=-1 is out of 1..60000: 1 is used"},
      {"LoopTime below 0", "LoopState=2,10\nLoopCounter=1\nLoopTime=-7\n", 80, S{1, 2, 3},
       "[State1] LoopTime=-7 is out of 1..60000: 1 is used"},
      {"PopChangeState below 0", "PushState=2\nPopChangeState=-400\n", 50, S{1, 2},
       "[State1] PopChangeState=-400 is out of 1..60000: 1 is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // States 2 and 3 are empty but have a purpose: a loop of one pass over state 2 goes on to
    // state 3, which shows that it has ended.
    auto config = Config("[Init]\nImage=ANIM_SHEET\nFirstState=1\n[State1]\n" + c.state + "[State2]\n[State3]\n");
    // The log keeps growing over the cases. Searching from this mark on leaves out what earlier
    // ones wrote.
    const size_t mark = LogText().size();
    auto* member = new Recorder(u"", config.get(), nullptr, nullptr);
    member->StartAnimation(0, false);
    Run(c.run);
    EXPECT_EQ(member->States(), c.states);
    const std::string log = LogText().substr(mark);
    if (c.line)
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
    else
      EXPECT_EQ(log.find(" is out of "), std::string::npos) << log;
    Delete(member);
  }
}

// A value an animation cannot use is named once, with its file, section,
// key and value, and something sane is used: the animation plays on to its
// end however often its states are entered.
TEST_F(Animation, AValueItCannotUseIsNamedOnceAndTheAnimationGoesOn) {
  // Text that is no number is quoted as it stands in the file, while a number out of range is
  // printed as read: 1e30 appears as 1e+30 and 1e999 as inf.
  const struct {
    const char* name;
    std::string init;   // Init keys besides FirstState (the image unless given)
    std::string state;  // the commands of state 1
    // Ends with what is used instead. A number out of range goes to the nearest limit, as 1000
    // becomes 10, while text that is no number gets the command's default, such as 1000 for a
    // time.
    const char* line;
  } cases[] = {
      {"Init Priority no number", "Priority=abc\n", "",
       "[Init] Priority=abc is not a number in -10000000..10000000: 1 is used"},
      {"Init Priority huge", "Priority=2147483647\n", "",
       "[Init] Priority=2147483647 is out of -10000000..10000000: 10000000 is used"},
      {"Init Image unknown", "Image=NO_SUCH_PICTURE\n", "", "[Init] Image=NO_SUCH_PICTURE names no picture: the member shows none"},
      {"Init Move no pair", "Move=340\n", "", "[Init] Move=340 is not a pair x,y: it is left out"},
      {"Init Scale huge", "Scale=1e30\n", "", "[Init] Scale=1e+30 is out of 0.1..10: 10 is used"},
      // No number is no alpha of 0: the member would vanish unsaid.
      {"Init Alpha no number", "Alpha=abc\n", "", "[Init] Alpha=abc is not a number in 0..255: 255 is used"},
      {"Move no number", "", "Move=abc,5\n", "[State1] Move=abc,5 is not a pair x,y: it is left out"},
      {"Priority below", "", "Priority=-2147483648\n",
       "[State1] Priority=-2147483648 is out of -10000000..10000000: -10000000 is used"},
      {"Image unknown", "", "Image=NO_SUCH_PICTURE\n", "[State1] Image=NO_SUCH_PICTURE names no picture: the member shows none"},
      {"Scale 0", "", "Scale=0\n", "[State1] Scale=0 is out of 0.1..10: 0.1 is used"},
      {"ScaleTo huge", "", "ScaleTo=1000\nScaleToTime=20\n", "[State1] ScaleTo=1000 is out of 0.1..10: 10 is used"},
      {"ScaleTo no number", "", "ScaleTo=big\nScaleToTime=20\n", "[State1] ScaleTo=big is not a number in 0.1..10: 1 is used"},
      {"ScaleToY below", "", "ScaleToY=-3\nScaleToTime=20\n", "[State1] ScaleToY=-3 is out of 0.1..10: 0.1 is used"},
      {"ScaleToTime no number", "", "ScaleTo=2\nScaleToTime=soon\n",
       "[State1] ScaleToTime=soon is not a number in 0..60000: 1000 is used"},
      {"FadeToTime past the int range", "", "FadeTo=0\nFadeToTime=1e999\n",
       "[State1] FadeToTime=inf is not a whole number in 0..60000: 1000 is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sheet is added unless the case brings an Image key of its own, so an unknown picture is
    // not hidden by a good one.
    const std::string image = c.init.find("Image=") == std::string::npos ? "Image=ANIM_SHEET\n" : "";
    auto config = Config("[Init]\nFirstState=1\n" + image + c.init + "[State1]\n" + c.state +
                         "ChangeNextState=10\n[State2]\nDone=1\n");
    const size_t mark = LogText().size();
    // Two members play the file, one after the other: it is said once.
    for (int play = 0; play < 2; ++play) {
      // The second member reads the same configuration object. It must play through just like the
      // first, but must not add to the log.
      auto* member = new Recorder(u"", config.get(), nullptr, nullptr);
      member->StartAnimation(0, false);
      Run(100);
      EXPECT_EQ(member->States(), (std::vector<int>{1, 2, 999}));
      Delete(member);
    }
    const std::string log = LogText().substr(mark);
    size_t said = 0;
    // Counts the places where the line occurs. The search goes on one character after each hit,
    // and exactly one hit means the second play was silent.
    for (size_t at = log.find(c.line); at != std::string::npos; at = log.find(c.line, at + 1)) ++said;
    EXPECT_EQ(said, 1u) << log;
  }
}

// A scale at an end of its range is a scale the member shows: it is used as
// written and nothing is named (a results box grows from "Scale=0.1").
TEST_F(Animation, AScaleAtAnEndOfItsRangeIsUsedSilently) {
  // The limits themselves belong to the range. 0.1 has no exact binary form, so the lower end is
  // the one most easily misjudged by a comparison.
  const struct {
    const char* name;
    std::string init;   // Init keys besides the image and FirstState
    std::string state;  // the commands of state 1
    // Only the horizontal scale is compared, which also suits the case that sets ScaleX alone.
    float scale;        // the member's scale once state 1 has run
  } cases[] = {
      {"Init Scale least", "Scale=0.1\n", "", 0.1f},
      {"Scale least", "", "Scale=0.1\n", 0.1f},
      {"ScaleX most", "", "ScaleX=10\n", 10.0f},
      {"ScaleTo least", "", "ScaleTo=0.1\nScaleToTime=0\n", 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // State 1 has no follow-up, so the member stays in it and its scale can be read after the run.
    auto config = Config("[Init]\nImage=ANIM_SHEET\nFirstState=1\n" + c.init + "[State1]\n" + c.state);
    const size_t mark = LogText().size();
    auto* member = new Recorder(u"", config.get(), nullptr, nullptr);
    member->StartAnimation(0, false);
    Run(50);
    EXPECT_FLOAT_EQ(member->GetScaleX(), c.scale);
    const std::string log = LogText().substr(mark);
    // The right scale alone would not be enough: a value that was wrongly found out of range and
    // set to the same limit would look alike. The silent log rules that out.
    EXPECT_EQ(log.find(" is out of "), std::string::npos) << log;
    Delete(member);
  }
}

}  // namespace
