#pragma once
// The scenarios of the test program, and the two sides of running one:
// - the supervisor (a test of GoogleTest, "play.<Suite>.<Name>" in CTest with
//   the label "play"): lays out a fresh working folder, starts the program in
//   it on the scenario, bounds the run, and reports: the time and frames it
//   took; on a failure what was awaited, the last lines of the debug log, the
//   program's output, and the screenshot it kept (copied to
//   <build>/play-failures/);
// - the player's side, in that program: the game through its real entry, with
//   the scenario's Player called once a frame.
// Headless by default (SDL's dummy drivers); with PLAY_WINDOW=1 in the
// environment the game opens a real window (run it under xvfb-run).
#include <string>
#include <vector>

#include "tests/play/PlaySetup.h"

namespace play {

class Player;

struct Scenario {
  std::string suite;
  std::string name;
  PlaySetup setup;
  void (*body)(Player&) = nullptr;
  // Listed scenarios are tests of their own; the others serve the harness's
  // own tests (a scenario made to fail).
  bool listed = true;
  std::string FullName() const { return suite + "." + name; }
};

// What a supervised run gave.
struct PlayOutcome {
  bool couldNotRun = false;  // its folder could not be made: a failure, with why
  bool passed = false;
  double seconds = 0;
  long frames = 0;
  // Why it failed, with the log's and the output's last lines.
  std::string report;
  // Where the screen at the failure was kept ("" when none was taken).
  std::string screenshot;
};

class PlayScenarios {
 public:
  // Static registration (PLAY_SCENARIO); answers the number of scenarios.
  static int Add(const char* suite, const char* name, const PlaySetup& setup, void (*body)(Player&),
                 bool listed = true);
  static const std::vector<Scenario>& All();
  static const Scenario* Find(const std::string& fullName);

  // Each listed scenario as a test of GoogleTest.
  static void RegisterTests();
  // The scenario's run in a new folder of that path, supervised.
  static PlayOutcome Supervise(const Scenario& scenario, const std::string& folder);
  // The player's side, in the working folder: the exit status of the program.
  static int Play(const std::string& fullName, char* program);
};

}  // namespace play
