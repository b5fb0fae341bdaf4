// The frame's pause, on a clock the test steps: it ends one 60-Hz frame after
// the frame began, a second pause in the same frame rests only its own
// length, the frames that follow keep to 60 a second, and a late frame rests
// a whole frame from where it is.
#include <gtest/gtest.h>

#include "stagekit2/platform/FramePause.h"

namespace {

using Platform::FramePause;
using Clock = FramePause::Clock;
using Ms = std::chrono::duration<double, std::milli>;

Clock::time_point g_now{};
void SleepUntil(Clock::time_point until) { g_now = std::max(g_now, until); }
Clock::time_point Now() { return g_now; }
double MsSince(Clock::time_point t) { return Ms(g_now - t).count(); }

class FramePauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = Clock::time_point{} + std::chrono::hours(1);
    FramePause::Replace(Now, SleepUntil);
  }
  void TearDown() override { FramePause::Replace(nullptr, nullptr); }
  static void Work(double ms) { g_now += std::chrono::duration_cast<Clock::duration>(Ms(ms)); }
};

TEST_F(FramePauseTest, EndsAFrameAfterTheFrameBeganAndKeepsTheFramesToSixtyASecond) {
  FramePause::Pause(1);
  EXPECT_NEAR(MsSince(g_now - std::chrono::milliseconds(1)), 1.0, 1e-6) << "before any frame, the pause alone";

  FramePause::FrameBegins();
  const Clock::time_point began = g_now;
  Work(3);
  FramePause::Pause(0);
  EXPECT_NEAR(MsSince(began), 3.0, 1e-6) << "no pause asked, none taken";
  FramePause::Pause(1);
  EXPECT_NEAR(MsSince(began), 1000.0 / 60, 1e-3) << "the rest of the frame";
  const Clock::time_point second = g_now;
  FramePause::Pause(1);
  EXPECT_NEAR(MsSince(second), 1.0, 1e-6) << "the frame's rest was taken already";

  // Ten frames of two 1-ms pauses: the second pause does not push the next
  // frame later, so they end ten sixtieths of a second after the first began.
  for (int frame = 0; frame < 10; ++frame) {
    FramePause::FrameBegins();
    Work(2);
    FramePause::Pause(1);
    FramePause::Pause(1);
  }
  EXPECT_NEAR(MsSince(began), 11 * 1000.0 / 60 + 1.0, 1e-3);

  // A frame that came late rests a whole frame from where it is.
  Work(40);
  FramePause::FrameBegins();
  const Clock::time_point late = g_now;
  FramePause::Pause(1);
  EXPECT_NEAR(MsSince(late), 1000.0 / 60, 1e-3);
}

}  // namespace
