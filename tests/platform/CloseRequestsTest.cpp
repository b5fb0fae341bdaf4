// Termination signals as close requests: taken once by the main loop; a
// second signal while one waits untaken ends the process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stagekit2/platform/CloseRequests.h"

TEST(CloseRequests, ASignalIsTakenOnceAndASecondUntakenOneEndsTheProcess) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Platform::WatchCloseRequests();
    int failures = Platform::TakeCloseRequest() ? 1 : 0;
    ::raise(SIGTERM);
    failures += Platform::TakeCloseRequest() ? 0 : 1;
    failures += Platform::TakeCloseRequest() ? 1 : 0;
    if (failures != 0) ::_exit(10 + failures);
    ::raise(SIGINT);
    ::raise(SIGHUP);  // the loop never took the interrupt: this one ends it
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
}
