// The frame's pause: it ends no earlier than one 60-Hz frame after the frame
// began, a second pause in the same frame rests only its own length, and the
// frames that follow keep to 60 a second. Only lower bounds and a generous
// upper one are checked: a busy machine may always sleep longer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "stagekit2/platform/FramePause.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

TEST(FramePause, EndsAFrameAfterTheFrameBeganAndKeepsTheFramesToSixtyASecond) {
  using Platform::FramePause;
  FramePause::FrameBegins();
  const Clock::time_point began = Clock::now();
  FramePause::Pause(0);
  EXPECT_LT(MsSince(began), 5.0) << "no pause asked, none taken";
  FramePause::Pause(1);
  EXPECT_GE(MsSince(began), 16.6);
  const Clock::time_point second = Clock::now();
  FramePause::Pause(1);
  EXPECT_GE(MsSince(second), 1.0);
  EXPECT_LT(MsSince(second), 12.0) << "the frame's rest was taken already";

  // Ten frames of two 1-ms pauses: the second pause does not push the next
  // frame later, so they take ten sixtieths of a second, not ten times 18 ms.
  const Clock::time_point tenFrames = Clock::now();
  for (int frame = 0; frame < 10; ++frame) {
    FramePause::FrameBegins();
    FramePause::Pause(1);
    FramePause::Pause(1);
  }
  EXPECT_GE(MsSince(tenFrames), 10 * 16.6 - 17.0);
  EXPECT_LT(MsSince(tenFrames), 10 * 16.7 + 60.0);

  // A frame that came late rests a whole frame from where it is.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  FramePause::FrameBegins();
  const Clock::time_point late = Clock::now();
  FramePause::Pause(1);
  EXPECT_GE(MsSince(late), 16.0);
}

}  // namespace
