// The waits of the tests that start a program: they end with the text once
// it is written, and at once, saying so, when every program started has ended
// without it (a game that died must not cost a test its whole patience).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/shell/GameRun.h"
#include "tests/support/TestSupport.h"

using shelltest::GameRun;

TEST(GameRunWait, EndsWithTheTextOrOnceTheProgramHasEnded) {
  struct Case {
    const char* what;
    const char* script;  // what the program does, in /bin/sh
    bool file;           // a wait for the file, not its text
    bool found;
  };
  const Case cases[] = {
      {"the text written, then ended", "echo ready > said.txt", false, true},
      {"ended without the text", "echo other > said.txt", false, false},
      {"ended without the file", "exit 0", true, false},
      {"the file made, then ended", ": > said.txt", true, true},
  };
  for (const Case& c : cases) {
    const std::string folder = sktest::WorkDir() + "/gamerun-wait";
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    GameRun run(folder, {}, "/bin/sh", {.arguments = {"-c", c.script}});
    ::testing::internal::CaptureStderr();
    const bool found =
        c.file ? shelltest::WaitForFile(folder + "/said.txt") : shelltest::WaitForText(folder + "/said.txt", "ready");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(found, c.found) << c.what;
    // Said once the program had ended, not after the whole patience.
    EXPECT_EQ(said.find("The game ended without") != std::string::npos, !c.found) << c.what << ": " << said;
    EXPECT_EQ(run.Wait(), 0) << c.what;
  }
}
