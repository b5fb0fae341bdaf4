// Tanglor3 started through its entry, headless: what its log tells of the
// start-up, the splash pages and the menu groups, how it ends on a close
// request, that a second copy ends at once, and what a killed run leaves.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shell/GameRun.h"
#include "tests/support/TestSupport.h"

using shelltest::Count;
using shelltest::GameRun;
using shelltest::kWindowOpen;

namespace {

#define NEED_GAME_FOLDER(folder)                                                \
  ASSERT_FALSE((folder).empty()) << sktest::ContentMissing()

// The lines in this order, each after the one before; "" when all are there.
std::string MissingInOrder(const std::string& log, const std::vector<std::string>& lines, size_t from = 0) {
  size_t at = from;
  for (const std::string& line : lines) {
    const size_t found = log.find(line, at);
    if (found == std::string::npos) return line;
    at = found + line.size();
  }
  return {};
}

// The splash states the log shows, in order, after position from.
std::vector<int> SplashStates(const std::string& log, size_t from = 0) {
  std::vector<int> states;
  const std::string marker = "Splash state ";
  for (size_t at = log.find(marker, from); at != std::string::npos; at = log.find(marker, at + 1))
    states.push_back(std::atoi(log.c_str() + at + marker.size()));
  return states;
}

// The tick count a log line starts with (the first line holding text).
long TickOf(const std::string& log, const std::string& text) {
  const size_t at = log.find(text);
  if (at == std::string::npos) return -1;
  const size_t start = log.rfind('\n', at);
  return std::atol(log.c_str() + (start == std::string::npos ? 0 : start + 1));
}

const char kBanner[] = "Framework version: ";

}  // namespace

TEST(Program, StartsThroughItsEntryShowsBothPagesThenTheMenuAndClosesThroughTheFarewellWithZero) {
  const std::string folder = shelltest::MakeGameFolder("entry");
  NEED_GAME_FOLDER(folder);
  GameRun game(folder);
  ASSERT_TRUE(shelltest::WaitForLog("Splash state 23")) << shelltest::Log() << game.Output();
  game.Signal(SIGTERM);  // what ending the session sends: the close box's way out
  EXPECT_EQ(game.Wait(), 0) << game.Output();

  const std::string log = shelltest::Log();
  EXPECT_EQ(MissingInOrder(log, {"--------------------------------------------------",
                                 "stagekit2 framework - Copyright (c) Brindlewick. All rights reserved.",
                                 kBanner, "_gameName Version: 3.038",
                                 "Note: Flash player wasn't initialized.", "Hardware Surfaces available: ",
                                 "Session ID", "Center at ", "Display format: BitsPerPixel:  32", kWindowOpen,
                                 "Splash page 1: images/splash/brindlewick.jpg",
                                 "Splash page 2: images/splash/title.jpg",
                                 "The menu's fonts, sounds, music and pictures are loaded",
                                 "Exiting with code  0", "Total objects used"}),
            "")
      << log;
  // The close request plays the studio logos' farewell (105 to 107) before the library's quit.
  EXPECT_EQ(SplashStates(log),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 6, 20, 21, 22, 23, 105, 106, 107, 91, 92}))
      << log;
  EXPECT_EQ(Count(log, "Not Cleaned UP"), 0) << log;
  EXPECT_EQ(Count(log, "Can't open"), 0) << log;
  EXPECT_FALSE(sktest::PathExists(shelltest::LogFolder() + "crash.txt")) << "a clean exit removes the marker";
}

TEST(Program, ACloseWhileAPageShowsPlaysTheFarewellOfTheLogos) {
  const std::string folder = shelltest::MakeGameFolder("close");
  NEED_GAME_FOLDER(folder);
  // The first page stays long enough to be closed while it shows.
  sktest::WriteText(folder + "/cfg/splash.cfg",
                    sktest::ReadText(folder + "/cfg/splash.cfg") + "[splashpages]\nsplash1displaytime=60000\n");
  GameRun game(folder);
  ASSERT_TRUE(shelltest::WaitForLog("Splash state 3")) << shelltest::Log() << game.Output();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Output();

  const std::string log = shelltest::Log();
  EXPECT_EQ(SplashStates(log), (std::vector<int>{0, 1, 2, 3, 105, 106, 107, 91, 92})) << log;
  // The logos show for two seconds before the program ends. A state's line is
  // written after its frame took its time, later still on a busy machine, so
  // the two seconds are counted from the line of the state before (105): it
  // was written in an earlier frame than the one whose time starts them.
  EXPECT_GE(TickOf(log, "Splash state 107") - TickOf(log, "Splash state 105"), 2000) << log;
  // The logos stand alone, once, when the screen behind them has faded out (a
  // second), before their last second: scripted runs take their picture then.
  const long stand = TickOf(log, "The farewell's logos stand");
  EXPECT_GE(stand - TickOf(log, "Splash state 105"), 1000) << log;
  EXPECT_LE(stand, TickOf(log, "Splash state 107")) << log;
  EXPECT_EQ(Count(log, "The farewell's logos stand"), 1) << log;
  EXPECT_NE(log.find("Exiting with code  0"), std::string::npos) << log;
}

TEST(Program, ASecondCopyEndsAtOnceWithZeroAndWritesNothing) {
  const std::string folder = shelltest::MakeGameFolder("second");
  NEED_GAME_FOLDER(folder);
  GameRun first(folder);
  ASSERT_TRUE(shelltest::WaitForLog(kWindowOpen)) << first.Output();
  const std::string before = shelltest::Log();

  GameRun second(folder);
  EXPECT_EQ(second.Wait(), 0);
  const std::string after = shelltest::Log();
  EXPECT_EQ(after.substr(0, before.size()), before) << "the running copy's log is left alone";
  EXPECT_EQ(Count(after, kBanner), 1) << after;
  EXPECT_FALSE(sktest::PathExists(shelltest::LogFolder() + "LastCrash.txt"));
  EXPECT_TRUE(first.Running());

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0) << first.Output();
}

TEST(Program, AKilledRunLeavesItsMarkerAndTheNextStartKeepsItsLog) {
  const std::string folder = shelltest::MakeGameFolder("killed");
  NEED_GAME_FOLDER(folder);
  std::string killedLog;
  {
    GameRun game(folder);
    ASSERT_TRUE(shelltest::WaitForLog(kWindowOpen)) << game.Output();
    game.Signal(SIGKILL);
    EXPECT_EQ(game.Wait(), 128 + SIGKILL);
    killedLog = shelltest::Log();
  }
  EXPECT_TRUE(sktest::PathExists(shelltest::LogFolder() + "crash.txt"));

  GameRun next(folder);
  ASSERT_TRUE(shelltest::WaitForFile(shelltest::LogFolder() + "LastCrash.txt")) << next.Output();
  ASSERT_TRUE(shelltest::WaitForLog(kWindowOpen)) << next.Output();
  EXPECT_EQ(sktest::ReadText(shelltest::LogFolder() + "LastCrash.txt"), killedLog);
  EXPECT_EQ(Count(shelltest::Log(), kBanner), 1) << "the new log starts afresh";
  next.Signal(SIGTERM);
  EXPECT_EQ(next.Wait(), 0) << next.Output();
  EXPECT_FALSE(sktest::PathExists(shelltest::LogFolder() + "crash.txt"));
}

// A display that cannot be opened, asked for or not: the start fails with one
// line that says why, and no crash. Unasked, SDL would fall back to drawing
// the game as letters in the terminal (megabytes of escape codes a minute, a
// run that ends with 0); only its own set-up and tidy-up of the terminal may
// reach the output.
TEST(Program, WithoutADisplayEndsSayingWhy) {
  const std::string folder = shelltest::MakeGameFolder("nodisplay");
  NEED_GAME_FOLDER(folder);
  const struct {
    const char* what;
    GameRun::Environment environment;
    std::vector<std::string> unset;
  } cases[] = {
      {"x11 asked for", {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":9999"}}, {}},
      {"a display that does not answer", {{"DISPLAY", ":9999"}}, {"SDL_VIDEODRIVER"}},
      {"no display", {}, {"SDL_VIDEODRIVER", "DISPLAY"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove((folder + "/output.txt").c_str());
    GameRun game(folder, c.environment, {}, {.unset = c.unset});
    // The window never opens: the status of a start without a display.
    EXPECT_EQ(game.Wait(), 3) << game.Output();
    const std::string output = game.Output();
    EXPECT_EQ(Count(output, "Application: The game's window cannot open: "), 1) << output;
    EXPECT_EQ(Count(output, "\n"), 1) << "one line\n" << output;
    EXPECT_LT(output.size(), 2048u) << output;
  }
}

// With the marker "forceLocal" everything stays in the working folder: the
// log there, the configuration files read as they are (no scrambled copies).
TEST(Program, ForceLocalKeepsTheLogAndConfigurationInTheWorkingFolder) {
  const std::string folder = shelltest::MakeGameFolder("local");
  NEED_GAME_FOLDER(folder);
  sktest::WriteText(folder + "/forceLocal", "");
  {
    GameRun game(folder);
    ASSERT_TRUE(shelltest::WaitForText(folder + "/debug.txt", "Splash state 3")) << game.Output();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Output();
  }
  const std::string log = sktest::ReadText(folder + "/debug.txt");
  EXPECT_NE(log.find("Splash page 1: images/splash/brindlewick.jpg"), std::string::npos) << log;
  EXPECT_FALSE(sktest::PathExists(folder + "/cfg/splash.cfge"));
  EXPECT_FALSE(sktest::PathExists(shelltest::LogFolder() + "debug.txt"));
  EXPECT_FALSE(sktest::PathExists(shelltest::LogFolder() + "cfg/splash.cfge"));
}

// A later source of the same unity batch must not see it.
#undef NEED_GAME_FOLDER
