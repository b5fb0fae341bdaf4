#pragma once
// What the program's entry does, from the first line to the exit status: the
// library's process-wide switches, the one application object, the main loop.
// The shipped game and the test program share it; each names the application
// object it runs (and with it the table its game factory builds from).
#include <functional>

class MyFramework;

class GameEntry {
 public:
  using FrameworkMaker = std::function<MyFramework*()>;

  // Runs the game to its end and answers the status the process exits with.
  // It first settles in the game's content (see ContentFolder), and answers
  // 1 when it finds none. A second copy of the program answers 0 at once,
  // before anything is logged.
  static int Run(int argc, char** argv, const FrameworkMaker& make);
};
