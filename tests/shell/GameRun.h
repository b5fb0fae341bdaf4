#pragma once
// The game program run as a player runs it: its own process, started in a
// working folder laid out like content/, ended by a close request (the
// session's SIGTERM) or killed. The log it writes is read back from its data
// folder under the test's XDG_DATA_HOME.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace shelltest {

// A working folder made from content/ (sktest::MakeGameFolderFrom), the
// two-page fixture of tests/fixtures/shell over it, and a data folder of its
// own for the runs started after it. Empty when content/ has not been made.
std::string MakeGameFolder(const std::string& name);

// Where the program keeps debug.txt, crash.txt and LastCrash.txt.
std::string LogFolder();
std::string Log();

// How long a wait holds on, only so that a broken build cannot hang: in the
// processor time of the game runs still live, which a busy or a sanitized
// build's machine gives the game as it can (fewer frames a second, not fewer
// steps to what it writes); in real time when no run is live, and at the
// last resort for a game that sleeps.
struct Patience {
  double processorSeconds = 60;
  double lastResortSeconds = 900;
};

// Waits until the file at path, or the log, holds the text after position
// from. Once every game run started and still held has ended, nothing more
// comes: the wait then ends at once, false, saying so on standard error; so
// does a wait whose patience is spent.
bool WaitForText(const std::string& path, const std::string& text, size_t from = 0, Patience patience = {});
bool WaitForLog(const std::string& text, size_t from = 0);
bool WaitForFile(const std::string& path, Patience patience = {});

// Flushed to the log with the display format, once the window is open.
inline constexpr char kWindowOpen[] = "Display format: Ashift: ";

// How many times part occurs in text.
size_t Count(const std::string& text, const std::string& part);

// What else a start may meet: variables it is not given, and a limit on the
// size of each file it writes (ulimit -f, in bytes; 0: none).
struct RunSurroundings {
  std::vector<std::string> unset{};
  long long fileSizeLimit = 0;
  // A limit on the files it may hold open (ulimit -n; 0: none).
  long long openFileLimit = 0;
  // The arguments after the program's name.
  std::vector<std::string> arguments{};
  // How the standard streams are given: standard output and error into
  // output.txt (standard output into stdout.txt when apart), all three
  // closed, or standard error a pipe whose reader has gone.
  enum class Streams { kFile, kOutputApart, kClosed, kReaderGone };
  Streams streams = Streams::kFile;
  // Run as this user (needs root; 0: as the test).
  unsigned user = 0;
};

class GameRun {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;
  using Surroundings = RunSurroundings;
  // Starts the program (the shipped game unless told) in folder, with these
  // variables changed; its output goes to folder/output.txt.
  explicit GameRun(const std::string& folder, const Environment& environment = {}, const std::string& program = {},
                   const Surroundings& surroundings = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  void Signal(int signal);
  // The exit status, or -1 when it did not end (it is then killed), or
  // 128 + the signal that ended it.
  int Wait();
  bool Running();
  std::string Output();
  int Pid() const { return _pid; }

 private:
  std::string _folder;
  pid_t _pid = -1;
  int _status = -1;
};

}  // namespace shelltest
