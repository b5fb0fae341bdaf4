// The waits of the tests that start a program: they end with the text once
// it is written, and at once, saying so, when every program started has ended
// without it (a game that died must not cost a test its whole patience).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/shell/GameRun.h"
#include "tests/support/TestSupport.h"

using shelltest::GameRun;

TEST(GameRunWait, EndsWithTheTextOrOnceTheProgramHasEndedOrItsPatienceIsSpent) {
  struct Case {
    const char* what;
    const char* script;  // what the program does, in /bin/sh
    bool file;           // a wait for the file, not its text
    bool found;
    const char* says;  // on standard error (nullptr: nothing)
    shelltest::Patience patience;
  };
  // A program that sleeps takes no processor time: a second of the game's
  // processor time outlasts two seconds of a busy machine's real time.
  const shelltest::Patience second{.processorSeconds = 1, .lastResortSeconds = 30};
  const shelltest::Patience lastResort{.processorSeconds = 1, .lastResortSeconds = 1};
  const Case cases[] = {
      {"the text written, then ended", "echo ready > said.txt", false, true, nullptr, {}},
      {"ended without the text", "echo other > said.txt", false, false, "The game ended without", {}},
      {"ended without the file", "exit 0", true, false, "The game ended without", {}},
      {"the file made, then ended", ": > said.txt", true, true, nullptr, {}},
      {"the text written late by a program that took no processor time", "sleep 2; echo ready > said.txt", false,
       true, nullptr, second},
      {"the file made late by a program that took no processor time", "sleep 2; : > said.txt", true, true, nullptr,
       second},
      {"a sleeper outlasting the last resort", "sleep 3; echo ready > said.txt", false, false, "Gave up waiting",
       lastResort},
  };
  for (const Case& c : cases) {
    const std::string folder = sktest::WorkDir() + "/gamerun-wait";
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    GameRun run(folder, {}, "/bin/sh", {.arguments = {"-c", c.script}});
    ::testing::internal::CaptureStderr();
    const bool found = c.file ? shelltest::WaitForFile(folder + "/said.txt", c.patience)
                              : shelltest::WaitForText(folder + "/said.txt", "ready", 0, c.patience);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(found, c.found) << c.what;
    // Said once the program had ended, not after the whole patience.
    if (c.says) {
      EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
    } else {
      EXPECT_EQ(said, "") << c.what;
    }
    EXPECT_EQ(run.Wait(), 0) << c.what;
  }
}
