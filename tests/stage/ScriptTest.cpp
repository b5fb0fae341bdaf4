// The state machine every screen runs on.
#include <gtest/gtest.h>

#include <vector>

#include "stagekit2/stage/Script.h"

namespace {

class Recorder : public Script {
 public:
  Recorder() : Script(nullptr) {}
  void DoState(int state) override { ran.push_back(state); }
  bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alnum) override {
    ++keys;
    return Script::KeyDown(key, mod, ch, alnum);
  }
  std::vector<int> ran;
  int keys = 0;
};

TEST(Script, RunsEachScheduledStateOnceItsDelayHasPassed) {
  Recorder s;
  s.DoScript(100);  // the state 0 scheduled at construction, 1 ms after time 0
  EXPECT_EQ(s.ran, std::vector<int>{0});
  s.SetState(3);
  s.ChangeState(-1, 10);
  EXPECT_EQ(s.GetState(), 4) << "the new state is current at once";
  EXPECT_EQ(s.GetPrevState(), 3);
  s.DoScript(109);
  s.DoScript(110);
  s.DoScript(200);
  EXPECT_EQ(s.ran, (std::vector<int>{0, 4}));
  EXPECT_EQ(s.GetNextState(), -1);

  s.ChangeState(5, 0);
  s.DoScript(1000);
  EXPECT_EQ(s.GetState(), 5);
  EXPECT_EQ(s.ran.size(), 2u) << "a delay of 0 schedules nothing";
}

TEST(Script, LockIgnoresChangesUntilThePendingStateRuns) {
  Recorder s;
  s.DoScript(10);
  s.ChangeState(7, 5);
  s.ChangeStateLock(true);
  s.ChangeState(8, 1);
  s.DoScript(15);
  s.ChangeState(9, 1);
  s.DoScript(16);
  EXPECT_EQ(s.ran, (std::vector<int>{0, 7, 9}));
}

// A requested state (a close of the window) waits out a lock and outlives
// the states the flow schedules before it runs; it runs once.
TEST(Script, ARequestedStateRunsOnceAfterTheLockAndWhateverTheFlowSchedules) {
  Recorder s;
  s.DoScript(10);
  s.ChangeState(7, 50);
  s.ChangeStateLock(true);
  s.RequestState(90);
  EXPECT_EQ(s.GetNextState(), 7) << "the lock holds";
  s.DoScript(60);  // 7 runs and frees the lock
  s.ChangeState(8, 1);  // the flow goes on from 7
  s.DoScript(61);  // asked again
  s.ChangeState(9, 1);  // and the flow again before it ran
  s.DoScript(62);
  s.DoScript(63);
  s.ChangeState(10, 1);  // the requested state's own successor
  s.DoScript(70);
  s.DoScript(80);
  EXPECT_EQ(s.ran, (std::vector<int>{0, 7, 90, 10}));
}

TEST(Script, SubScriptComesFirstAndPausesMovePendingStates) {
  Recorder outer, inner;
  outer.SetSubScript(&inner);
  outer.DoScript(10);
  inner.ChangeState(2, 100);
  outer.ChangeState(3, 100);
  outer.AdjustPauseTime(50);
  outer.DoScript(120);
  EXPECT_EQ(inner.ran, (std::vector<int>{0}));
  outer.DoScript(160);
  EXPECT_EQ(inner.ran, (std::vector<int>{0, 2}));
  EXPECT_EQ(outer.ran, (std::vector<int>{0, 3}));
  EXPECT_FALSE(outer.KeyDown(SDLK_a, KMOD_NONE, u'a', true));
  EXPECT_EQ(inner.keys, 1);
}

}  // namespace
