#include "tests/play/PlayScenarios.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tanglor3/games/UnbuiltGames.h"
#include "tanglor3/shell/GameEntry.h"
#include "tanglor3/shell/MyFramework.h"
#include "tests/play/GameProcess.h"
#include "tests/play/Player.h"
#include "tests/support/TestSupport.h"

namespace play {

namespace {

// The time a game may take past its scenario's bound to quit and write its
// files (its leak check runs then too).
constexpr int kExitSeconds = 30;
// The scenario's bound counts frames; the wall clock only guards against a
// game that hangs. A sanitized game among many runs a core was seen framing
// at seven a second instead of sixty: the guard leaves room for a run that
// takes nearly all its bound's frames at six a second.
constexpr int kHangGuardFactor = 10;
constexpr int kLogTail = 40;
constexpr int kOutputTail = 30;
constexpr int kReportLines = 40;
// The shortest frame of a scenario's game. The overlay takes the game's own
// pause out so that nothing waits on it, but a game that never rests takes a
// whole core while its scenario waits on the game's clock (fades, glides,
// timers): resting out the rest of a short frame lets several scenarios share
// a core without slowing any of them.
constexpr auto kShortestFrame = std::chrono::milliseconds(10);

// The game with the test program's table, and the scenario's player at the
// end of every frame.
class PlayFramework : public MyFramework {
 public:
  PlayFramework(Player& player, std::chrono::milliseconds shortestFrame)
      : MyFramework(UnbuiltGames::Table()), _player(player), _shortestFrame(shortestFrame) {}
  void DoIt() override {
    MyFramework::DoIt();
    _player.Frame();
    RestOutTheFrame();
  }

 private:
  void RestOutTheFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (now < _frameStarted + _shortestFrame) std::this_thread::sleep_for(_frameStarted + _shortestFrame - now);
    _frameStarted = std::chrono::steady_clock::now();
  }

  Player& _player;
  const std::chrono::milliseconds _shortestFrame;
  std::chrono::steady_clock::time_point _frameStarted = std::chrono::steady_clock::now();
};

std::vector<Scenario>& Registry() {
  static std::vector<Scenario> scenarios;
  return scenarios;
}

std::string Tail(const std::string& text, int lines) {
  size_t at = text.size();
  if (at > 0 && text[at - 1] == '\n') --at;
  for (int i = 0; i < lines && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
  return at == std::string::npos || at == 0 ? text : text.substr(at + 1);
}

std::string ProgramPath() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// A sanitizer's report from its first line, which says what went wrong and
// where (its end is the shadow memory's map); else the output's last lines.
std::string OutputToShow(const std::string& output) {
  size_t first = std::string::npos;
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: "})
    first = std::min(first, output.find(mark));
  if (first == std::string::npos) return Tail(output, kOutputTail);
  const size_t from = output.rfind('\n', first);
  const std::string report = output.substr(from == std::string::npos ? 0 : from + 1);
  size_t end = 0;
  for (int line = 0; line < kReportLines && end != std::string::npos; ++line) end = report.find('\n', end + 1);
  return report.substr(0, end);
}

// Where a failed scenario's screen is kept for looking at.
std::string KeepScreenshot(const std::string& folder, const std::string& fullName) {
  for (const char* name : {"failure.png", "failure.bmp"}) {
    const std::string shot = folder + "/" + name;
    if (!sktest::PathExists(shot)) continue;
    const std::string keep = std::string(SK_BINARY_DIR) + "/play-failures";
    ::mkdir(keep.c_str(), 0755);
    const std::string kept = keep + "/" + fullName + std::string(name).substr(7);
    const std::string copy = "cp '" + shot + "' '" + kept + "'";
    return std::system(copy.c_str()) == 0 ? kept : shot;
  }
  return {};
}

}  // namespace

int PlayScenarios::Add(const char* suite, const char* name, const PlaySetup& setup, void (*body)(Player&),
                       bool listed) {
  Registry().push_back(Scenario{suite, name, setup, body, listed});
  return static_cast<int>(Registry().size());
}

const std::vector<Scenario>& PlayScenarios::All() { return Registry(); }

const Scenario* PlayScenarios::Find(const std::string& fullName) {
  for (const Scenario& scenario : Registry())
    if (scenario.FullName() == fullName) return &scenario;
  return nullptr;
}

PlayOutcome PlayScenarios::Supervise(const Scenario& scenario, const std::string& folder) {
  PlayOutcome outcome;
  std::string reason;
  if (!scenario.setup.MakeFolder(folder, SK_CONTENT_DIR, &reason)) {
    outcome.couldNotRun = true;
    outcome.report = reason;
    return outcome;
  }
  const auto started = std::chrono::steady_clock::now();
  GameProcess game(folder, ProgramPath(), {"--play", scenario.FullName()});
  const int guardSeconds = kHangGuardFactor * (scenario.setup.BoundSeconds() + kExitSeconds);
  const int status = game.Wait(guardSeconds);
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // play-result.txt: "passed" or "failed", "frames <n>", then the failure.
  std::istringstream result(sktest::ReadText(folder + "/play-result.txt"));
  std::string verdict, word, failure;
  std::getline(result, verdict);
  result >> word >> outcome.frames;
  std::getline(result, word);
  std::getline(result, failure);
  outcome.passed = status == 0 && verdict == "passed";
  if (outcome.passed) return outcome;

  std::ostringstream report;
  if (status == -1)
    report << "the game did not end within " << guardSeconds << " s (killed)\n";
  else if (verdict == "failed")
    report << failure << "\n";
  else if (verdict == "passed")
    report << "the scenario passed but the program ended with status " << status << "\n";
  else
    report << "the program ended with status " << status << " before the scenario's end\n";
  report << "--- the last lines of debug.txt\n" << Tail(sktest::ReadText(folder + "/debug.txt"), kLogTail);
  report << "\n--- the program's output\n" << OutputToShow(sktest::ReadText(folder + "/output.txt"));
  outcome.screenshot = KeepScreenshot(folder, scenario.FullName());
  if (!outcome.screenshot.empty()) report << "\n--- the screen at the failure: " << outcome.screenshot << "\n";
  outcome.report = report.str();
  return outcome;
}

void PlayScenarios::RegisterTests() {
  for (const Scenario& scenario : Registry()) {
    if (!scenario.listed) continue;
    const std::string fullName = scenario.FullName();
    ::testing::RegisterTest(scenario.suite.c_str(), scenario.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [fullName]() -> ::testing::Test* {
                              class Run : public ::testing::Test {
                               public:
                                explicit Run(std::string name) : _name(std::move(name)) {}
                                void TestBody() override {
                                  const Scenario* scenario = Find(_name);
                                  ASSERT_NE(scenario, nullptr);
                                  // PLAY_EVERY_SCENARIO=1 plays these headless too: every
                                  // scenario under the sanitizers, which no window script runs.
                                  const std::string& script = scenario->setup.WindowScript();
                                  if (!script.empty() && !std::getenv("PLAY_WINDOW") &&
                                      !std::getenv("PLAY_EVERY_SCENARIO"))
                                    GTEST_SKIP() << "played in a real window by tests/extra/" << script;
                                  const PlayOutcome outcome = Supervise(*scenario, sktest::WorkDir() + "/" + _name);
                                  ASSERT_FALSE(outcome.couldNotRun) << outcome.report;
                                  std::printf("play %s: %.1f s, %ld frames\n", _name.c_str(), outcome.seconds,
                                              outcome.frames);
                                  EXPECT_TRUE(outcome.passed) << outcome.report;
                                }

                               private:
                                std::string _name;
                              };
                              return new Run(fullName);
                            });
  }
}

int PlayScenarios::Play(const std::string& fullName, char* program) {
  const Scenario* scenario = Find(fullName);
  if (!scenario) {
    std::fprintf(stderr, "play: no scenario is called %s\n", fullName.c_str());
    return 2;
  }
  Player player(fullName, scenario->setup);
  player.Start(scenario->body);
  // The game sees only its own name on the command line.
  char* arguments[] = {program, nullptr};
  const auto shortestFrame = std::max(kShortestFrame, std::chrono::milliseconds(scenario->setup.ShortestFrameMs()));
  const int status =
      GameEntry::Run(1, arguments, [&player, shortestFrame] { return new PlayFramework(player, shortestFrame); });
  player.GameEnded();
  const bool passed = player.Finish();
  return status != 0 ? status : passed ? 0 : 1;
}

}  // namespace play
