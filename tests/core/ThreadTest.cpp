/*
 * Runs a Thread subclass through its whole life: start, pause, resume, stop, restart, a body that
 * ends by itself, and a kill. The body polls the running and paused flags about once a millisecond
 * and bumps atomic counters, which the tests read from their own thread. State set by a call is
 * checked at once, while whatever depends on the body's progress is awaited with WaitUntil.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "stagekit2/core/Thread.h"
#include "tests/support/WaitUntil.h"

namespace {

// A body that counts its passes until it is stopped, or ends by itself after
// a given number of passes.
class Worker : public Thread {
 public:
  std::atomic<int> passes{0}, starts{0}, stops{0}, pauses{0}, resumes{0};
  std::atomic<int> pausedPasses{0};
  // Passes count up from 1, so -1 is never reached and the body runs until stopped.
  int endAfter = -1;

  // Must happen here: the body uses these counters, which are gone by the time the base destructor
  // runs.
  ~Worker() override { StopAndWait(); }

  int OnExecute() override {
    while (IsRunning()) {
      if (IsPaused())
        ++pausedPasses;
      else if (++passes == endAfter)
        break;
      SDL_Delay(1);
    }
    SetReturnValue(7);
    return 7;
  }
  void OnStart() override { ++starts; }
  void OnStop() override { ++stops; }
  void OnPause() override { ++pauses; }
  void OnResume() override { ++resumes; }
  void SetReturn(int value) { SetReturnValue(value); }
};

}  // namespace

TEST(Thread, StartPauseResumeStop) {
  Worker w;
  EXPECT_FALSE(w.IsRunning());
  EXPECT_EQ(w.GetThread(), nullptr);
  EXPECT_EQ(w.GetThreadID(), 0u);

  w.Start();
  SDL_Thread* thread = w.GetThread();
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(w.GetThreadID(), SDL_ThreadID());
  ASSERT_TRUE(WaitUntil([&] { return w.passes > 0; }));
  EXPECT_TRUE(w.IsExecuting());
  w.Start();  // already running: nothing
  EXPECT_EQ(w.GetThread(), thread);
  EXPECT_EQ(w.starts, 1);

  w.Pause();
  EXPECT_TRUE(w.IsPaused());
  const int before = w.pausedPasses;
  // Two further paused passes prove the body has seen the pause, so passes stands still when it is
  // read next.
  ASSERT_TRUE(WaitUntil([&] { return w.pausedPasses > before + 1; }));
  const int passesWhilePaused = w.passes;
  w.Resume();
  EXPECT_FALSE(w.IsPaused());
  ASSERT_TRUE(WaitUntil([&] { return w.passes > passesWhilePaused; }));
  EXPECT_EQ(w.pauses, 1);
  EXPECT_EQ(w.resumes, 1);

  w.Stop();
  EXPECT_FALSE(w.IsRunning());
  // Stop clears the running flag while the body may still be in its delay; the return value is
  // final only after it has left.
  ASSERT_TRUE(WaitUntil([&] { return !w.IsExecuting(); }));
  EXPECT_EQ(w.stops, 1);
  EXPECT_EQ(w.GetReturnValue(), 7);

  // A stopped thread starts again.
  const int passes = w.passes;
  w.Start();
  ASSERT_TRUE(WaitUntil([&] { return w.passes > passes; }));
  EXPECT_EQ(w.starts, 2);
}

TEST(Thread, ABodyThatEndsByItselfLeavesTheThreadStopped) {
  Worker w;
  w.endAfter = 3;
  w.Start();
  ASSERT_TRUE(WaitUntil([&] { return !w.IsRunning() && !w.IsExecuting(); }));
  EXPECT_EQ(w.stops, 1);  // stopped from the thread itself
  EXPECT_EQ(w.passes, 3);
}

TEST(Thread, Kill) {
  Worker never;
  // A value of its own shows that Kill leaves it alone here, whereas killing a running thread sets
  // -1.
  never.SetReturn(5);
  never.Kill();  // never started: only Stop
  EXPECT_EQ(never.stops, 1);
  EXPECT_EQ(never.GetReturnValue(), 5);

  Worker running;
  running.Start();
  ASSERT_TRUE(WaitUntil([&] { return running.passes > 0; }));
  running.Kill();
  EXPECT_EQ(running.GetReturnValue(), -1);
  EXPECT_EQ(running.GetThread(), nullptr);
  EXPECT_EQ(running.GetThreadID(), 0u);
  EXPECT_FALSE(running.IsExecuting());
  EXPECT_FALSE(running.IsRunning());
}
