/*
 * Tests the pausable game clock and its slow and fast test modes against a stepped tick source, so
 * that elapsed times are exact. The modes are static and shared by all clocks, which is why the
 * fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include "stagekit2/stage/GameTime.h"
#include "tests/support/SteppedTicks.h"

namespace {

class GameTimeTest : public ::testing::Test {
 protected:
  void TearDown() override { GameTime::SetTestFast(0); }  // clears both test modes
  SteppedTicks ticks;
};

TEST_F(GameTimeTest, PausesAndResumesWithoutLosingTime) {
  ticks.Set(1000);
  GameTime clock(0);
  EXPECT_EQ(clock.Time(), 1000u);  // counts from tick 0
  EXPECT_EQ(clock.TimeSinceStopped(), -1);

  clock.Stop();
  ticks.Advance(500);
  EXPECT_TRUE(clock.Stopped());
  EXPECT_EQ(clock.Time(), 1000u);
  EXPECT_EQ(clock.TimeSinceStopped(), 500);

  clock.Start();
  ticks.Advance(250);
  EXPECT_TRUE(clock.IsRunning());
  // The 500 ticks spent stopped are left out: 1000 before the stop plus 250 after the restart.
  EXPECT_EQ(clock.Time(), 1250u);

  clock.Start();  // already running: nothing restarts
  EXPECT_EQ(clock.Time(), 1250u);
}

TEST_F(GameTimeTest, AClockThatIsNotPauseableKeepsRunning) {
  GameTime clock(0);
  clock.SetPauseable(false);
  ticks.Set(300);
  // Stop has no effect on such a clock, so the 100 ticks after it still count.
  clock.Stop();
  ticks.Advance(100);
  EXPECT_TRUE(clock.IsRunning());
  EXPECT_EQ(clock.Time(), 400u);
}

TEST_F(GameTimeTest, SlowMotionAdvancesOneMillisecondPerReading) {
  ticks.Set(5000);
  GameTime clock(0);
  GameTime::SetTestSlow(1);
  ticks.Advance(10000);  // real time passing does not matter
  // Counting goes on from 5000, the time when slow motion began, and each reading adds one.
  EXPECT_EQ(clock.Time(), 5001u);
  EXPECT_EQ(clock.Time(), 5002u);
  EXPECT_EQ(ticks.Delays(), (std::vector<uint32_t>{1, 1}));

  GameTime::SetTestSlow(3);
  clock.Time();
  EXPECT_EQ(ticks.Delays().back(), 21u);

  GameTime::SetTestSlow(-2);  // a nonsense option value never pauses for ages
  clock.Time();
  // Still three delays, two from level 1 and one from level 3, so the negative level added none.
  EXPECT_EQ(ticks.Delays().size(), 3u);
}

TEST_F(GameTimeTest, FastMotionMultipliesTheTickCountForEveryClock) {
  GameTime a(0), b(0);
  ticks.Set(700);
  GameTime::SetTestFast(3);
  // 700 ticks times 3, for both clocks from one static call.
  EXPECT_EQ(a.Time(), 2100u);
  EXPECT_EQ(b.Time(), 2100u);
  GameTime::SetTestFast(0);
  EXPECT_EQ(a.Time(), 700u);
}

}  // namespace
