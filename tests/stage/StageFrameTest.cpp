// A stage's frame: fades and their cues, transitions, pause, pauses taken,
// timers, cast switches and nested stages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/core/Font.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/MemberKinds.h"
#include "stagekit2/stage/MoviePlayer.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/ScreenTransition.h"
#include "stagekit2/stage/Script.h"
#include "stagekit2/stage/Timer.h"
#include "stagekit2/stage/TimerListener.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives an off-screen primary stage one frame at a time and checks the state it is left in. Frame
// advances the stepped ticks, then calls DoIt and Render in that order, so a fade, a move or a
// timer can be looked at after a chosen number of milliseconds. Tests make their requests between
// frames and read the outcome from the stage, its cast or a CueLog, while small transition and
// timer classes count the calls made to them. The stage is built through app, so it is declared
// after app and destroyed before it.
struct StageFrame : ::testing::Test {
  StageFrame() { ticks.Set(1000); }
  void Frame(unsigned int ms = 20) {
    ticks.Advance(ms);
    stage->DoIt();
    stage->Render();
  }
  SteppedTicks ticks;
  TestApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  CueLog cues;
};

// The end cue follows from the target: 255 gives CUE_FADED_IN, 0 gives CUE_FADED_OUT, and values
// between them, here 128 and 40, give CUE_FADED_TO whichever way the alpha moves. Each fade lasts
// 100 ms, so the frame at 50 ms must be silent and the one at 110 ms must have landed exactly on
// the target.
TEST_F(StageFrame, FadesEndWithTheirCue) {
  struct Case {
    int from;
    int to;
    int cue;
  } cases[] = {{255, 128, CUE_FADED_TO}, {128, 255, CUE_FADED_IN}, {255, 0, CUE_FADED_OUT}, {0, 40, CUE_FADED_TO}};
  for (const Case& c : cases) {
    stage->SetMasterAlpha(c.from);
    cues.cues.clear();
    ASSERT_TRUE(stage->FadeTo(c.to, 100, &cues, false));
    Frame(50);
    EXPECT_TRUE(cues.cues.empty());
    Frame(60);
    EXPECT_EQ(stage->GetMasterAlpha(), c.to);
    EXPECT_EQ(cues.cues, std::vector<int>{c.cue}) << c.from << " -> " << c.to;
  }
  // A fade of 0 ms ends at the next frame.
  stage->FadeOut(0, &cues, false);
  Frame(1);
  EXPECT_EQ(stage->GetMasterAlpha(), 0);
}

TEST_F(StageFrame, FadeToTheAlphaItHasCuesOnceAtOnce) {
  EXPECT_TRUE(stage->FadeIn(0, &cues, false));
  EXPECT_EQ(cues.cues, std::vector<int>{CUE_FADED_IN});

  stage->FadeOut(1000, nullptr, false);
  Frame(500);
  cues.cues.clear();
  // Takes the place of the fade-out halfway through, with a target equal to the current alpha. The
  // five frames then reach the 1000 ms at which the first fade would have ended, long enough for a
  // surplus cue to show up.
  stage->FadeTo(stage->GetMasterAlpha(), 100, &cues, false);
  for (int i = 0; i < 5; ++i) Frame(100);
  EXPECT_EQ(cues.cues, std::vector<int>{CUE_FADED_TO}) << "one listener, one end cue";
}

class PlainTransition : public ScreenTransition {
 public:
  using ScreenTransition::ScreenTransition;
  void TransitionBegin() override { ++begun; }
  // Like the kinds that leave their new picture as the background: the stage shows it unfaded.
  void TransitionEnded() override {
    ++ended;
    _stage->SetMasterAlpha(255);
  }
  int begun = 0;
  int ended = 0;
};

TEST_F(StageFrame, TransitionsBlockFadesRunAsAForcedFadeOutAndLeaveNoOverlay) {
  PlainTransition transition(stage.get(), nullptr, 100, &cues);
  transition.Start();
  // The same call at alpha 255 cues at once in the test before; with a transition started it is
  // refused and its listener hears nothing.
  EXPECT_FALSE(stage->FadeIn(0, &cues, false));
  EXPECT_TRUE(cues.cues.empty());
  Frame();
  EXPECT_EQ(transition.begun, 1);
  EXPECT_TRUE(stage->FadingOut());
  EXPECT_TRUE(stage->TransitionRunning());
  Frame(120);
  EXPECT_EQ(cues.cues, std::vector<int>{CUE_FADED_OUT});
  EXPECT_EQ(transition.ended, 1);
  EXPECT_EQ(stage->GetScreenTransition(), nullptr);
  EXPECT_EQ(stage->GetMasterAlpha(), 255);
  EXPECT_FALSE(stage->GetCast()->IsFaded()) << "the alpha the transition stored is the one shown";
  EXPECT_TRUE(stage->FadeIn(0, nullptr, true));
}

TEST_F(StageFrame, PauseFreezesFadesAndShiftsMemberTimers) {
  auto* glider = new PictureMember(stage->GetCast(), 0, 0, 10, 10, 5, {1, 1, 1, 255});
  Frame();
  glider->MoveTo(100, 0, 200);
  stage->FadeOut(200, nullptr, false);
  Frame(100);
  const int x = glider->GetX();
  const int alpha = stage->GetMasterAlpha();
  stage->PauseMode(true, false);
  Frame(1000);
  EXPECT_EQ(stage->GetMasterAlpha(), alpha);
  EXPECT_EQ(glider->GetX(), x);
  EXPECT_EQ(stage->GetElapsedTimePaused(), 1000u);
  stage->PauseMode(false, false);
  // With the pause left out, 150 of 200 ms have passed: x is 100 * 150 / 200 = 75 and the alpha is
  // 255 * 50 / 200, about 63. Had the paused second counted, both would have reached their ends.
  Frame(50);
  EXPECT_NEAR(glider->GetX(), 75, 1) << "the move goes on where it stopped";
  EXPECT_NEAR(stage->GetMasterAlpha(), 255 / 4, 1);
}

TEST_F(StageFrame, PausesWindowsDelayTwicePerWindowedFrame) {
  app.options._windowsDelay = 1;
  Frame();
  EXPECT_EQ(ticks.Delays(), (std::vector<uint32_t>{1, 1}));
}

// A frame that paints nothing new rests as a busy one does: the platform's
// pause already ends no sooner than a 60-Hz frame after the frame began, and
// a rest asked on top of it would stretch a still window's frames.
TEST_F(StageFrame, AStillFrameRestsAsLongAsABusyOne) {
  // At 300,200 the pointer lies outside the 160 by 120 stage, so it gives the frames nothing to
  // paint.
  auto* pointer = new PointerMember(stage->GetCast(), 300, 200, 8, 8, -100, {255, 255, 255, 255});
  app.options._windowsDelay = 1;
  for (int i = 0; i < 3; ++i) Frame();
  const size_t from = ticks.Delays().size();
  Frame();
  EXPECT_EQ(std::vector<uint32_t>(ticks.Delays().begin() + static_cast<std::ptrdiff_t>(from), ticks.Delays().end()),
            (std::vector<uint32_t>{1, 1}));
  // The cast keeps a pointer apart from its other members, so the test deletes this one itself,
  // and takes it off the cursor first so that the cast is not left holding a deleted member.
  stage->GetCast()->SetCursor(nullptr);
  delete pointer;
}

class TimerWatch : public Timer {
 public:
  TimerWatch(AnimationManager* stage, bool detachable) : Timer(nullptr, 0, stage, nullptr), _detachable(detachable) {
    stage->AttachTimer(this);
    // Attaching again must not add a second entry: a timer held twice would be stepped twice in
    // one frame, and the test would count 2 steps.
    stage->AttachTimer(this);
  }
  bool CanDetach() override { return _detachable; }
  void Detached() override {
    _detachable = false;
    ++detached;
  }
  void DoIt() override { ++steps; }
  int detached = 0;
  int steps = 0;

 private:
  bool _detachable;
};

TEST_F(StageFrame, DetachesOneTimerPerFrame) {
  TimerWatch first(stage.get(), true), second(stage.get(), true), stays(stage.get(), false);
  Frame();
  EXPECT_EQ(first.detached + second.detached, 1);
  EXPECT_EQ(stays.steps, 1) << "attached once however often attached";
  Frame();
  EXPECT_EQ(first.detached + second.detached, 2);
  // The first frame detaches one and steps the other; the second detaches that other without
  // stepping it, which leaves one step between them.
  EXPECT_EQ(first.steps + second.steps, 1);
}

class Countdown : public TimerListener {
 public:
  void TimerTicked(int, unsigned int, int) override { ++ticked; }
  void TimerExpired(int) override { ++expired; }
  int ticked = 0;
  int expired = 0;
};

TEST_F(StageFrame, TimerRunsOnStageTimeAndForgetsItsStageWhenDeleted) {
  Countdown listener;
  {
    Timer timer(nullptr, 7, stage.get(), &listener);
    timer.Start(300, 0);  // an interval of 0 ticks every frame
    for (int i = 0; i < 5; ++i) Frame(100);
    EXPECT_EQ(listener.expired, 1);
    EXPECT_GE(listener.ticked, 3);
    // Started again so that the timer is running when the block deletes it; the frame below would
    // otherwise follow the deletion of a timer that had already expired.
    timer.Start(1000, 100);
  }
  Frame();  // the deleted timer is no longer stepped
}

TEST_F(StageFrame, CastSwitchHappensAtTheNextFrameAndDropsQueuedInput) {
  Cast other(stage.get(), stage->GetFadeCanvas());
  auto* old = new PictureMember(stage->GetCast(), 0, 0, 50, 50, 5, {1, 1, 1, 255});
  old->AllowInput(true);
  stage->MouseDown(10, 10, 1);
  stage->SetCast(&other);
  EXPECT_NE(stage->GetCast(), &other);
  Frame();
  EXPECT_EQ(stage->GetCast(), &other);
  EXPECT_FALSE(old->IsDragging());
  EXPECT_EQ(stage->GetCast()->GetTrackObj(), nullptr);
  stage->SetCast(nullptr);
  Frame();
  EXPECT_EQ(stage->GetCast(), &other);
  stage->SetCast(nullptr);
  // The cast is a local of this test, so its destructor runs after the stage it was made with is
  // gone.
  stage.reset();  // a cast shown but not owned outlives its stage
}

TEST_F(StageFrame, NestedStageWaitsForFourFramesOfItsHostsStage) {
  auto* host = new PictureMember(stage->GetCast(), 0, 0, 40, 40, 5, {1, 1, 1, 255});
  auto nested = app.MakeStage(false);
  nested->SetHostMember(host);
  for (int i = 1; i <= 4; ++i) {
    Frame();
    nested->DoIt();
    nested->Render();
    EXPECT_EQ(nested->GetFrameCount(), i == 4 ? 1 : 0) << "host frame " << i;
  }
  EXPECT_EQ(nested->GetNow(), stage->GetNow()) << "a nested stage keeps its host's time";
}

// The cast's only text member (its frames-per-second text), or null.
CastMemberTextImage* FpsText(Cast* cast) {
  CastMemberTextImage* found = nullptr;
  for (CastMember* m : cast->GetCastMembers())
    if (auto* text = dynamic_cast<CastMemberTextImage*>(m)) {
      EXPECT_EQ(found, nullptr) << "one text only";
      found = text;
    }
  return found;
}

TEST_F(StageFrame, FrameRateCountsTheFramesOfTheLastSecond) {
  EXPECT_EQ(stage->GetFPS(), 0);
  for (int i = 0; i < 150; ++i) Frame(10);
  EXPECT_EQ(stage->GetFPS(), 100);
  for (int i = 0; i < 10; ++i) Frame(50);  // half a second slower: 50 of the fast frames are left
  EXPECT_EQ(stage->GetFPS(), 60);
  // The slow frames now cover 20 * 50 = 1000 ms, so the last fast ones drop out of the window.
  for (int i = 0; i < 10; ++i) Frame(50);
  EXPECT_EQ(stage->GetFPS(), 20);
  Frame(5000);
  EXPECT_EQ(stage->GetFPS(), 1) << "after a long stall only the frame that ended it";
}

TEST_F(StageFrame, FramesPerSecondFollowTheFrameworksSwitchOnceThereIsADefaultFont) {
  Cast* cast = stage->GetCast();
  app.ShowFPS(true);
  Frame();
  EXPECT_FALSE(cast->ShowingFPS()) << "no default font: nothing to show them in";
  EXPECT_EQ(FpsText(cast), nullptr);
  ASSERT_EQ(TTF_Init(), 0);
  Font* font = new Font(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
  Resources::RegisterFont(font, u"FONT_DEFAULT");
  // The qualified call goes past TestApp's override, which only stores samples in fpsSamples, and
  // feeds the base class instead. The rates the stage reports later end up in fpsSamples and leave
  // this average alone, which is why the text keeps reading 30.
  for (int i = 0; i < 20; ++i) app.Framework::SetFPS(30);  // the moving average the text shows
  Frame();
  EXPECT_TRUE(cast->ShowingFPS());
  CastMemberTextImage* text = FpsText(cast);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->IsVisible());
  EXPECT_EQ(text->GetFont(), font);
  EXPECT_EQ(text->GetText(), u"FPS: ");
  EXPECT_EQ(text->GetX(), 20);
  EXPECT_EQ(text->GetY(), 550);
  EXPECT_EQ(text->GetColor().GetR(), 192);
  EXPECT_EQ(text->GetJustification(), 1);

  // The rate is not reported on each frame, so the loop runs frames until a new sample arrives,
  // and the text must then show that sample.
  const size_t samples = app.fpsSamples.size();
  while (app.fpsSamples.size() == samples) Frame();
  EXPECT_EQ(text->GetText(), Text::Format(u"FPS: %d, Ave: 30", app.fpsSamples.back()));

  app.ShowFPS(false);
  Frame();
  EXPECT_FALSE(cast->ShowingFPS());
  EXPECT_FALSE(text->IsVisible());
  while (app.fpsSamples.size() == samples + 1) Frame();
  EXPECT_EQ(text->GetText(), Text::Format(u"FPS: %d, Ave: 30", app.fpsSamples[samples])) << "hidden: not updated";

  // Taken off with the rest of the cast, it comes back new the next frame.
  cast->RemoveAll();
  cast->EndAnimationCycle();
  app.ShowFPS(true);
  Frame();
  ASSERT_NE(FpsText(cast), nullptr);
  EXPECT_TRUE(FpsText(cast)->IsVisible());
  // Fonts have to be closed before SDL_ttf shuts down. The registry is also shared by the whole
  // program, and a default font left in it would break the no-font check at the top of this test.
  Resources::DestroyFonts();
  TTF_Quit();
}

// The members and the movie player the stage uses come from the layers
// above; a program without them runs on and its log says what is missing.
TEST_F(StageFrame, WithoutTheMakersAboveTheStageNothingIsMadeAndTheLogSaysSoOnce) {
  // Both registrations are program-wide. They are saved before being cleared, and the destructor
  // puts them back even when a failed ASSERT returns from the test early.
  struct Restore {
    const MemberKinds::TextKind text = MemberKinds::Text();
    MoviePlayer* const player = MoviePlayer::Registered();
    ~Restore() {
      MemberKinds::RegisterText(text);
      MoviePlayer::Register(player);
    }
  } restore;
  // Tests that read game options before this one may have switched the log off.
  Debug::_AllowDebugDotText = true;
  MemberKinds::RegisterText({});
  MoviePlayer::Register(nullptr);
  Cast* cast = stage->GetCast();
  ASSERT_EQ(TTF_Init(), 0);
  Resources::RegisterFont(new Font(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12), u"FONT_DEFAULT");
  app.ShowFPS(true);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(cast->Size(), 0);
  const std::string log = sktest::LogText();
  const std::string line = "No maker of text members is registered: none is made";
  const size_t first = log.find(line);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "said once, not every frame";

  EXPECT_FALSE(cast->StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_ALL, true, 0, 0));
  EXPECT_FALSE(Cast::IsFullScreenFlashMoviePlaying());
  EXPECT_EQ(Cast::GetFlashFrameImage(), nullptr);
  Image background(new Canvas(TestApp::kW, TestApp::kH, Canvas::kOwnPixelFormat));
  background.ForceCanvasDelete();
  cast->SetBackground(&background);
  cast->SetBackground(u"bg.swf", 1);
  EXPECT_EQ(cast->GetBackground(), &background);
  // The cast outlives the local background image, so it has to let go of it before the test ends.
  cast->SetBackground(static_cast<Image*>(nullptr));

  MemberKinds::RegisterText(restore.text);
  Frame();
  ASSERT_NE(FpsText(cast), nullptr) << "made once there is a maker";
  Resources::DestroyFonts();
  TTF_Quit();
}

}  // namespace
