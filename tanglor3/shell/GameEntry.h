#pragma once
// What the program's entry does, from the first line to the exit status: the
// process's standard streams and signals, the command line's options, the
// library's process-wide switches, the one application object, the main loop.
// The shipped game and the test program share it; each names the application
// object it runs (and with it the table its game factory builds from).
#include <functional>

class MyFramework;

class GameEntry {
 public:
  using FrameworkMaker = std::function<MyFramework*()>;

  // The exit statuses, one per cause; what caused it is said on standard
  // error (the manual page lists them).
  enum Status {
    kPlayed = 0,          // the game ended, or another copy runs on this data folder
    kNoContent = 1,       // no folder holds the game's content
    kUsage = 2,           // an option the program does not know
    kNoDisplay = 3,       // the window cannot open
    kContentLacking = 4,  // the content lacks a file the game cannot run without
    kNoDataFolder = 5,    // no data folder of the user's, or the lock cannot be made in it
    kStartFailed = 6,     // SDL or the game could not start for another reason
  };

  // Runs the game to its end and answers the status the process exits with.
  // "--help" and "--version" are answered on standard output before anything
  // else; any other first argument not starting with "-" names a saved game.
  // It then settles in the game's content (see ContentFolder). A second copy
  // of the program answers 0 at once, saying so, before anything is logged.
  static int Run(int argc, char** argv, const FrameworkMaker& make);
};
