#include <gtest/gtest.h>

#include <cmath>

#include "stagekit2/stage/CueTypes.h"
#include "tests/stage/StageDouble.h"

namespace {

// A member in a cast on a stage whose clock the test steps, frame by frame.
class MotionTest : public ::testing::Test {
 protected:
  MotionTest() : cast(&stage) {}

  MemberPtr Member(int x = 0, int y = 0, int w = 20, int h = 20) {
    MemberPtr m = MakeMember(cast, x, y, w, h);
    m->SetCueListener(&cues);
    return m;
  }
  // Frames of `step` ms from the current time up to and including `until`.
  void RunUntil(unsigned int until, unsigned int step = 10) {
    while (time < until) {
      time = std::min(time + step, until);
      cast.Animate(time);
    }
  }
  void Frame(unsigned int step) { RunUntil(time + step, step); }

  FakeStage stage;
  FakeCast cast;
  CueRecorder cues;
  unsigned int time = 0;
};

class StateRecorder : public CastMember {
 public:
  using CastMember::CastMember;
  void DoState(int state) override { states.push_back(state); }
  std::vector<int> states;
};

TEST_F(MotionTest, GlideReachesItsTargetAndEndsOneFrameLaterWithOneCue) {
  auto m = Member(100, 100);
  m->MoveTo(300, 500, 1000);
  m->SetMoveCue();
  RunUntil(500);
  EXPECT_EQ(m->GetX(), 200);
  EXPECT_EQ(m->GetY(), 300);
  EXPECT_DOUBLE_EQ(m->GetMoveToPercentageDone(), 0.5);
  RunUntil(1000);
  EXPECT_EQ(m->GetRect(), Rectangle(300, 500, 20, 20));
  EXPECT_TRUE(m->IsMoving());
  EXPECT_EQ(cues.Count(CUE_MOVE_ENDED), 0);
  Frame(10);
  EXPECT_FALSE(m->IsMoving());
  Frame(10);
  ASSERT_EQ(cues.Count(CUE_MOVE_ENDED), 1);
  EXPECT_EQ(cues.cues[0].member, m.get());

  // Without the request no cue; a glide of 0 ms lands on the next frame.
  m->MoveTo(0, 0, 0);
  EXPECT_DOUBLE_EQ(m->GetMoveToPercentageDone(), 1.0);  // a zero-length glide is done
  Frame(10);
  EXPECT_EQ(m->GetX(), 0);
  EXPECT_TRUE(m->IsMoving());
  Frame(10);
  EXPECT_FALSE(m->IsMoving());
  EXPECT_EQ(cues.Count(CUE_MOVE_ENDED), 1);
}

TEST_F(MotionTest, CurvedAndEasedGlides) {
  auto curved = Member(0, 0);
  curved->MoveTo(200, 0, 1000, Pt(100, 200), TT_LINEAR, 1.0f, 100);
  auto eased = Member(0, 0);
  eased->MoveTo(1000, 0, 1000, TT_LOG_IN, 1.0f, 100);
  auto tabled = Member(0, 0);
  double half[TimeTransformCurve::kTableSize];
  for (double& v : half) v = 0.25;
  tabled->MoveTo(400, 0, 1000, half, 1.0f, 100);
  RunUntil(500);
  // Quadratic Bezier at one half: a quarter, a half and a quarter of the three points.
  EXPECT_EQ(curved->GetX(), 100);
  EXPECT_EQ(curved->GetY(), 100);
  EXPECT_EQ(eased->GetX(), static_cast<int>(1000 * (2.0 - std::log10(50.0)) / 2.0));
  EXPECT_EQ(tabled->GetX(), 100);
}

TEST_F(MotionTest, GlideFarOffStageEndsAtItsTarget) {
  auto m = Member(0, 0);
  double wild[TimeTransformCurve::kTableSize];
  for (double& v : wild) v = 100.0;  // overshoots to a hundred times the distance
  m->MoveTo(200, 0, 1000, wild, 1.0f, 100);
  Frame(100);
  EXPECT_EQ(m->GetX(), 200);
  Frame(10);
  EXPECT_FALSE(m->IsMoving());
}

TEST_F(MotionTest, SwapSpecialExchangesPlaces) {
  auto a = Member(0, 0);
  auto b = Member(400, 300);
  a->SwapSpecial(b.get(), 600, TT_LINEAR, 1.0f, 100);
  RunUntil(300);
  EXPECT_NE(a->GetX() + a->GetY(), b->GetX() + b->GetY());  // bowed to opposite sides
  RunUntil(620);
  EXPECT_EQ(a->GetRect(), Rectangle(400, 300, 20, 20));
  EXPECT_EQ(b->GetRect(), Rectangle(0, 0, 20, 20));
}

TEST_F(MotionTest, VelocityUnderGravityCountsLongFramesAsFiftyMilliseconds) {
  auto m = Member(100, 100);
  m->SetVelocity(100.0f, 0.0f, false, 0, 0);  // no gravity, no brake
  Frame(300);
  EXPECT_EQ(m->GetX(), 105);  // 300 ms apart advances 50 ms of motion
  Frame(300);
  EXPECT_EQ(m->GetX(), 110);
  Frame(100);
  EXPECT_EQ(m->GetX(), 120);

  auto falling = Member(0, 0);
  falling->SetVelocity(0.0f, -300.0f, false, 600, 0);
  RunUntil(time + 1000, 50);
  EXPECT_EQ(falling->GetY(), -300 + 300);  // -300 t + 600 t^2 / 2 at t = 1 s
  EXPECT_TRUE(falling->IsMovingDown());
  EXPECT_FLOAT_EQ(falling->GetCurVelY(), 300.0f);
}

TEST_F(MotionTest, BrakedSlideStopsBrakingBelowAHundredPixelsASecondAndFalls) {
  auto m = Member(0, 100);
  m->SetVelocity(200.0f, 0.0f, false, 0, 100);  // no gravity, braked by 100 px/s^2
  RunUntil(1000);
  EXPECT_EQ(m->GetX(), 150);  // 200 t - 100 t^2 / 2 at t = 1 s
  EXPECT_FLOAT_EQ(m->GetCurVelX(), 100.0f);
  EXPECT_EQ(m->GetY(), 100);
  Frame(10);  // 99 px/s: the brake is let go, the system gravity takes over
  EXPECT_FLOAT_EQ(m->GetVelX(), 99.0f);
  RunUntil(2010);
  EXPECT_EQ(m->GetX(), 150 + 99);
  EXPECT_EQ(m->GetY(), 100 + 300);  // 600 t^2 / 2 at t = 1 s
}

TEST_F(MotionTest, LongFallStaysRightAndEndsOffStage) {
  // A slow fall that lasts minutes: its squared milliseconds outgrow 32 bits.
  CastMember::SetSystemGravity(1);
  auto m = Member(0, -1000);
  m->SetVelocity(0.0f, 0.0f, false, -1, 0);
  m->SetVelY(-0.0001f);  // moving, with gravity 1 px/s^2
  m->SetMoveCue();
  RunUntil(100000, 50);
  EXPECT_EQ(m->GetY(), -1000 + 5000);  // t^2 / 2000000 at t = 100 s
  RunUntil(120000, 50);
  EXPECT_FALSE(m->IsMoving());  // passed 5000 and ended
  EXPECT_LE(m->GetY(), 5000);
  EXPECT_EQ(cues.Count(CUE_MOVE_ENDED), 1);
  CastMember::SetSystemGravity(600);
}

TEST_F(MotionTest, FadesEndAtTheirTargetInEitherDirectionWithOneCue) {
  enum Kind { In, Out, Show, Hide };
  struct Case {
    const char* what;
    Kind kind;
    int from, target;
    int endAlpha;
    bool endVisible;
  };
  const Case cases[] = {
      {"fade in up", In, 0, 255, 255, true},
      {"fade out down", Out, 255, 0, 0, true},
      {"fade in toward a lower alpha", In, 200, 50, 50, true},
      {"fade out toward a higher alpha", Out, 20, 180, 180, true},
      {"fade show on a visible member above its target", Show, 250, 100, 100, true},
      {"fade hide", Hide, 255, 0, 0, false},
  };
  for (const Case& c : cases) {
    CueRecorder listener;
    auto m = Member();
    m->SetAlpha(c.from);
    switch (c.kind) {
      case In: m->FadeIn(c.target, 500, &listener); break;
      case Out: m->FadeOut(c.target, 500, &listener); break;
      case Show: m->FadeShow(500, c.target, &listener); break;
      case Hide: m->FadeHide(500, &listener); break;
    }
    RunUntil(time + 250);
    EXPECT_EQ(m->GetAlpha(), c.from + (c.endAlpha - c.from) / 2) << c.what;
    RunUntil(time + 400);
    EXPECT_EQ(m->GetAlpha(), c.endAlpha) << c.what;
    EXPECT_EQ(m->IsVisible(), c.endVisible) << c.what;
    EXPECT_FALSE(m->Fading()) << c.what;
    EXPECT_EQ(listener.Count(CUE_ALPHA_ENDED), 1) << c.what;
    EXPECT_EQ(listener.cues.size(), 1u) << c.what;
  }

  auto hidden = Member();
  hidden->Hide();
  CueRecorder listener;
  hidden->FadeHide(500, &listener);
  RunUntil(time + 1000);
  EXPECT_TRUE(listener.cues.empty());
  EXPECT_EQ(hidden->GetAlpha(), 255);
}

TEST_F(MotionTest, BlinkHidesAndShowsThenCuesOnce) {
  auto m = Member();
  m->SetBlinkCue();
  m->Blink(3);
  std::vector<bool> seen;
  // One frame per millisecond; record the visibility at each change.
  bool last = true;
  for (int i = 0; i < 2000; ++i) {
    Frame(1);
    if (m->IsVisible() != last) {
      last = m->IsVisible();
      seen.push_back(last);
    }
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_EQ(cues.Count(CUE_BLINK_ENDED), 1);
  EXPECT_TRUE(m->IsVisible());

  auto shrinking = Member();
  shrinking->SetBlinkByScaling(0.5);
  shrinking->Blink(1);
  RunUntil(time + 101, 1);  // just before the end of the off phase
  EXPECT_TRUE(shrinking->IsVisible());
  EXPECT_NEAR(shrinking->GetScaleX(), 0.505f, 0.001f);  // shrinks toward half instead of hiding
  RunUntil(time + 500);
  EXPECT_FLOAT_EQ(shrinking->GetScaleX(), 1.0f);
}

TEST_F(MotionTest, BlinkPhasesLastTheirRates) {
  auto m = Member();
  m->Blink(2);
  RunUntil(time + 2, 1);  // the start state, then the first off phase begins
  EXPECT_FALSE(m->IsVisible());
  Frame(99);
  EXPECT_FALSE(m->IsVisible());
  Frame(1);  // 100 ms hidden
  EXPECT_TRUE(m->IsVisible());
  Frame(399);
  EXPECT_TRUE(m->IsVisible());
  Frame(1);  // 400 ms shown
  EXPECT_FALSE(m->IsVisible());
}

TEST_F(MotionTest, ScaleIsLimitedAndScaleToEndsWithOneCue) {
  auto m = Member();
  struct Case {
    float sx, sy, ex, ey;
  };
  for (const Case& c : {Case{20, 0, 10, 10}, Case{0.05f, 3, 0.1f, 3}, Case{2, 0.5f, 2, 0.5f}}) {
    m->SetScale(c.sx, c.sy);
    EXPECT_FLOAT_EQ(m->GetScaleX(), c.ex);
    EXPECT_FLOAT_EQ(m->GetScaleY(), c.ey);
  }
  m->SetUnscaled();
  m->ScaleTo(3.0f, 400, &cues, 0.0f);
  RunUntil(time + 200);
  EXPECT_FLOAT_EQ(m->GetScaleX(), 2.0f);
  RunUntil(time + 200);
  EXPECT_FLOAT_EQ(m->GetScaleY(), 3.0f);
  RunUntil(time + 200);
  EXPECT_EQ(cues.Count(CUE_SCALE_ENDED), 1);

  m->ScaleTo(50.0f, 100, &cues, TT_TABLE_BOUNCE, 1.0f, 0.0f);  // beyond the limit
  RunUntil(time + 200);
  EXPECT_FLOAT_EQ(m->GetScaleX(), 10.0f);
  EXPECT_EQ(cues.Count(CUE_SCALE_ENDED), 2);
}

TEST_F(MotionTest, RotationsEndOnTheClock) {
  auto m = Member();
  m->RotateTo(90.0f, 300, &cues);
  RunUntil(time + 150);
  EXPECT_FLOAT_EQ(m->GetRotation(), -45.0f);
  RunUntil(time + 200);
  EXPECT_FLOAT_EQ(m->GetRotation(), -90.0f);  // RotateTo turns to the negated angle
  EXPECT_EQ(cues.Count(CUE_ROTATE_ENDED), 1);

  auto spinner = Member();
  spinner->Rotate(10.0f, 50);
  Frame(500);  // one long frame turns once, never more
  EXPECT_FLOAT_EQ(spinner->GetRotation(), 10.0f);
  Frame(20);
  EXPECT_FLOAT_EQ(spinner->GetRotation(), 10.0f);
  Frame(50);
  EXPECT_FLOAT_EQ(spinner->GetRotation(), 20.0f);
  spinner->StopRotating(true);
  for (int i = 0; i < 40 && spinner->GetRotation() != 0.0f; ++i) Frame(50);
  EXPECT_FLOAT_EQ(spinner->GetRotation(), 0.0f);
  Frame(50);
  EXPECT_FLOAT_EQ(spinner->GetRotation(), 0.0f);  // stopped there
  EXPECT_EQ(cues.Count(CUE_ROTATE_ENDED), 1);
}

TEST_F(MotionTest, ANewTurnForgetsTheStopAskedOfTheLastOne) {
  auto m = Member();
  m->Rotate(10.0f, 50);
  Frame(50);
  m->StopRotating(true);  // would stop at the next pass of 0...
  m->RotateTo(30.0f, 100, nullptr);  // ...but this turn replaces it
  RunUntil(time + 200);
  m->Rotate(10.0f, 50);
  for (int i = 0; i < 80; ++i) Frame(50);  // more than a whole round
  EXPECT_NE(m->GetRotation(), 0.0f);
  EXPECT_TRUE(m->IsRotating());
}

TEST_F(MotionTest, TimeCueAndStateScript) {
  auto m = Member();
  m->SetTimeCue(100, 7);
  RunUntil(time + 90);
  EXPECT_TRUE(cues.cues.empty());
  RunUntil(time + 20);
  ASSERT_EQ(cues.cues.size(), 1u);
  EXPECT_EQ(cues.cues[0].type, CUE_TIME);
  EXPECT_EQ(cues.cues[0].value, 7);
  RunUntil(time + 200);
  EXPECT_EQ(cues.cues.size(), 1u);

  StateRecorder s(&cast, 0, 0, 1);
  Frame(10);
  EXPECT_EQ(s.states, (std::vector<int>{0}));  // state 0 runs on the first frame in a cast
  s.ChangeState(5, 100);
  s.ChangeState(6, 100);
  RunUntil(time + 100);
  EXPECT_EQ(s.states, (std::vector<int>{0, 6}));
  EXPECT_EQ(s.GetPrevState(), 6);

  s.ChangeStateLock(true);
  s.ChangeState(5, 100);  // ignored while locked
  s.ChangeStateLock(false);
  s.ChangeState(5, 100);
  s.ChangeStateLock(true);
  s.ChangeState(6, 100);
  RunUntil(time + 100);
  EXPECT_EQ(s.states, (std::vector<int>{0, 6, 5}));
  s.ChangeState(7, 0);  // a delay of 0 schedules nothing
  RunUntil(time + 100);
  EXPECT_EQ(s.GetState(), 7);
  EXPECT_EQ(s.states.size(), 3u);
}

TEST_F(MotionTest, PauseShiftsEveryTimerOfAPauseableMember) {
  auto m = Member(0, 0);
  m->MoveTo(100, 0, 100);
  m->SetAlpha(0);
  m->FadeIn(200, 100, nullptr);
  RunUntil(50);
  m->AdjustPauseTimes(1000);
  time += 1000;
  RunUntil(time + 25);
  EXPECT_EQ(m->GetX(), 75);
  EXPECT_EQ(m->GetAlpha(), 150);

  auto fixed = Member(0, 0);
  fixed->SetPauseable(false);
  fixed->MoveTo(100, 0, 100);
  fixed->AdjustPauseTimes(1000);
  Frame(50);
  EXPECT_EQ(fixed->GetX(), 50);
}

TEST_F(MotionTest, ZeroLengthTimingsEndAtOnceWithTheirCue) {
  auto m = Member();
  m->SetBlinkRate(0);
  m->SetBlinkCue();
  m->Blink(2);
  m->RotateTo(45.0f, 0, &cues);
  m->ScaleTo(2.0f, 0, &cues, 0.0f);
  RunUntil(time + 20, 1);
  EXPECT_FLOAT_EQ(m->GetRotation(), -45.0f);
  EXPECT_FLOAT_EQ(m->GetScaleX(), 2.0f);
  EXPECT_EQ(cues.Count(CUE_ROTATE_ENDED), 1);
  EXPECT_EQ(cues.Count(CUE_SCALE_ENDED), 1);
  EXPECT_EQ(cues.Count(CUE_BLINK_ENDED), 1);  // a rate of 0 still blinks and ends
  EXPECT_TRUE(m->IsVisible());
}

}  // namespace
