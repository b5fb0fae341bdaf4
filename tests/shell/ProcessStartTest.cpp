// Tanglor3 started as Linux starts a process from a launcher, a script or a
// service: its command line's options, a start without a display or a home,
// closed standard streams or a standard error nobody reads, a copy under
// another name. Each ends with the status of its cause and says it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/GameRun.h"
#include "tests/support/TestSupport.h"

using shelltest::GameRun;
using Streams = shelltest::RunSurroundings::Streams;

namespace {

// A user the password file does not know: a start from a container or a
// service with a numeric user.
constexpr unsigned kUserWithoutEntry = 54321;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct EndCase {
  const char* name;
  GameRun::Environment environment;
  GameRun::Surroundings surroundings;
  int status;
  const char* said;     // in standard error (with standard output unless apart)
  const char* printed;  // in standard output apart; null: nothing
  void (*prepare)(const std::string& folder) = nullptr;
};

}  // namespace

// Each start that ends before the game runs: its own status, its reason said,
// and no data folder made in the folder it started in.
TEST(ProcessStart, EachStartThatEndsSaysWhyWithTheStatusOfItsCause) {
  const std::vector<std::string> noDisplay{"DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<EndCase> cases = {
      {"help", {}, {.arguments = {"--help"}, .streams = Streams::kOutputApart}, 0, nullptr, "Usage: Tanglor3 "},
      {"version", {}, {.arguments = {"--version"}, .streams = Streams::kOutputApart}, 0, nullptr, "Tanglor 3 3."},
      {"unknown option",
       {},
       {.arguments = {"--fullscreen"}},
       2,
       "Tanglor3: unknown option --fullscreen\nUsage: ",
       nullptr},
      // The usage line to a reader that has gone: the write fails, the status stands.
      {"unknown option, reader gone", {}, {.arguments = {"-x"}, .streams = Streams::kReaderGone}, 2, nullptr, nullptr},
      {"no display, no terminal",
       {},
       {.unset = {"DISPLAY", "SDL_VIDEODRIVER", "TERM"}},
       3,
       "The game's window cannot open: no display: DISPLAY is not set",
       nullptr},
      {"no display, a terminal",
       {{"TERM", "xterm"}},
       {.unset = noDisplay},
       3,
       "The game's window cannot open: no display: DISPLAY is not set",
       nullptr},
      {"no home",
       {},
       {.unset = {"HOME", "XDG_DATA_HOME"}, .user = kUserWithoutEntry},
       5,
       "no folder for the game's data: neither XDG_DATA_HOME nor HOME names an absolute folder",
       nullptr},
      // Damaged font files: the menu's labels would all stand blank.
      {"no menu font opens",
       {},
       {},
       4,
       "The game cannot run without the menu's fonts: none of those cfg/fonts.cfg [Fonts] names opens "
       "(fonts/DejaVuS",
       nullptr,
       [](const std::string& folder) {
         for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf"})
           sktest::WriteText(folder + "/fonts/" + font, "not a font");
       }},
  };
  // Too few files to open the fonts with: labels blank, saves refused. The
  // sanitizers' runtime tests memory through a pipe of its own: with no
  // files left it takes every checked call for a fault, so only a build
  // without them runs this case.
  if (!kSanitized)
    cases.push_back({"too few files",
                     {},
                     {.openFileLimit = 12},
                     4,
                     "The game cannot run without the menu's fonts: fonts/DejaVuS",
                     nullptr});
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = shelltest::MakeGameFolder(std::string("ends-") + c.name);
    ASSERT_FALSE(folder.empty()) << sktest::ContentMissing();
    if (c.surroundings.user != 0) {
      if (::geteuid() != 0) SKTEST_CANNOT_RUN("a start as a user without a password entry needs root");
      // The user may reach and write where it starts (the test's own folder
      // is root's alone): whatever it writes there shows.
      ASSERT_EQ(::chmod(sktest::WorkDir().c_str(), 0711), 0);
      ASSERT_EQ(std::system(("chown -R " + std::to_string(c.surroundings.user) + " '" + folder + "'").c_str()), 0);
    }
    if (c.prepare) c.prepare(folder);
    GameRun game(folder, c.environment, {}, c.surroundings);
    EXPECT_EQ(game.Wait(), c.status) << game.Output();
    const std::string output = game.Output();
    if (c.said) {
      EXPECT_NE(output.find(c.said), std::string::npos) << output;
    } else {
      EXPECT_EQ(output, "") << "nothing on standard error";
    }
    const std::string printed = sktest::ReadText(folder + "/stdout.txt");
    if (c.printed) {
      EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }
    // The folder it starts in (the content's) is never the data folder.
    EXPECT_FALSE(sktest::PathExists(folder + "/Brindlewick")) << "a data folder in the content";
  }
}

// Started with its standard streams closed, the program's own files never
// take their numbers: a line for standard error goes nowhere, not into the
// lock, the log or the display's connection. It ends on a close as ever.
TEST(ProcessStart, ClosedStandardStreamsBecomeNullBeforeAnyFileOpens) {
  const std::string folder = shelltest::MakeGameFolder("closed-streams");
  ASSERT_FALSE(folder.empty()) << sktest::ContentMissing();
  GameRun game(folder, {}, {}, {.streams = Streams::kClosed});
  ASSERT_TRUE(shelltest::WaitForLog(shelltest::kWindowOpen)) << shelltest::Log();
  for (int stream = 0; stream <= 2; ++stream) {
    const std::string link = "/proc/" + std::to_string(game.Pid()) + "/fd/" + std::to_string(stream);
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), "/dev/null") << link;
  }
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
}

// A copy of the program under another name (the name up to its first dot is
// the same) keeps its data in the same folder: it meets the same lock, says
// so and ends as a second copy does, with 0.
TEST(ProcessStart, ACopyUnderAnotherNameIsASecondCopy) {
  const std::string folder = shelltest::MakeGameFolder("two-names");
  ASSERT_FALSE(folder.empty()) << sktest::ContentMissing();
  const std::string copy = folder + "/Tanglor3.x";
  std::filesystem::copy_file(SK_BINARY_DIR "/Tanglor3", copy);
  GameRun first(folder);
  ASSERT_TRUE(shelltest::WaitForLog(shelltest::kWindowOpen)) << first.Output();
  for (const std::string& program : {std::string(SK_BINARY_DIR "/Tanglor3"), copy}) {
    SCOPED_TRACE(program);
    const size_t from = first.Output().size();
    GameRun second(folder, {}, program);
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    EXPECT_NE(second.Output().find("another copy of the game is running on the data folder " + shelltest::LogFolder() +
                                       ": this one ends",
                                   from),
              std::string::npos)
        << second.Output();
  }
  EXPECT_TRUE(first.Running());
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
}
