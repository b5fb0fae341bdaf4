/*
 * Starts a program in a forked child and lets the test wait on what it writes or how it ends. Each
 * GameRun enters itself in liveRuns when made and leaves it when destroyed; the waits poll every
 * 10 ms and use that list to see that every run has ended and to measure patience. MakeGameFolder
 * sets XDG_DATA_HOME, which LogFolder reads and later children inherit, so it must come before
 * both. Running is the usual place where a child is reaped, and it keeps the status for Wait.
 */
#include "tests/shell/GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/TestSupport.h"

namespace shelltest {

namespace {

constexpr const char* kProgram = SK_BINARY_DIR "/Tanglor3";

void Sleep10() { ::usleep(10000); }

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The runs this process has started and not yet let go: once each has ended,
// no file of theirs changes any more and a wait for one has its answer.
std::vector<GameRun*> liveRuns;

// False for an empty list, so a wait with no run goes by its clock instead of ending at once.
bool EveryRunEnded() {
  return !liveRuns.empty() &&
         std::none_of(liveRuns.begin(), liveRuns.end(), [](GameRun* run) { return run->Running(); });
}

// The processor time a process has taken, in seconds (0 once it is gone).
double ProcessorSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  // The fields after the command's name, which may hold spaces: the state
  // is the third field, user and system time the 14th and 15th.
  const size_t named = line.rfind(')');
  if (named == std::string::npos) return 0;
  std::istringstream fields(line.substr(named + 1));
  std::string field;
  double ticks = 0;
  // The text after the name begins at field 3, hence the start of n. With 100 ticks a second, 250
  // user and 50 system ticks give 3 seconds.
  for (int n = 3; n <= 15 && fields >> field; ++n)
    if (n >= 14) ticks += std::strtod(field.c_str(), nullptr);
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Counts a wait's patience (see Patience in GameRun.h) from its start.
class PatienceClock {
 public:
  PatienceClock(Patience patience, std::vector<GameRun*> runs)
      : _patience(patience), _runs(std::move(runs)), _started(std::chrono::steady_clock::now()),
        _processorAtStart(Processor()) {}

  bool Spent() const {
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    if (waited >= _patience.lastResortSeconds) return true;
    if (waited < _patience.processorSeconds) return false;
    // Both real and processor time must reach processorSeconds. With the default 60 and 900, a run
    // that has used 20 processor seconds after 70 real ones is still waited for, until 900 at the
    // latest.
    return _runs.empty() || Processor() - _processorAtStart >= _patience.processorSeconds;
  }

 private:
  double Processor() const {
    double seconds = 0;
    for (GameRun* run : _runs) seconds += ProcessorSeconds(run->Pid());
    return seconds;
  }

  Patience _patience;
  std::vector<GameRun*> _runs;
  std::chrono::steady_clock::time_point _started;
  // Must stay declared after _runs: members are initialised in declaration order, and Processor()
  // reads _runs.
  double _processorAtStart;
};

void SayGaveUp(const std::string& what) {
  std::fprintf(stderr, "Gave up waiting for %s: the game took its whole patience\n", what.c_str());
}

}  // namespace

std::string MakeGameFolder(const std::string& name) {
  const std::string folder = sktest::WorkDir() + "/" + name;
  if (!sktest::MakeGameFolderFrom(folder).empty()) return {};
  // The "/." copies the folder's contents, so fixture files replace those of the same name already
  // there.
  if (!Run("cp -r '" + sktest::Fixture("shell") + "/.' '" + folder + "/'")) return {};
  // A data folder of its own: each test sees only the logs its runs wrote.
  ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
  return folder;
}

std::string LogFolder() { return std::string(std::getenv("XDG_DATA_HOME")) + "/Brindlewick/Tanglor3/"; }

std::string Log() { return sktest::ReadText(LogFolder() + "debug.txt"); }

bool WaitForText(const std::string& path, const std::string& text, size_t from, Patience patience) {
  // Read again only once the file has changed: a look at its size and time
  // costs little, a read of a long log at each step does not.
  struct stat seen {};
  bool read = false;
  auto holds = [&] {
    struct stat now {};
    const bool there = ::stat(path.c_str(), &now) == 0;
    if (read && there && now.st_ino == seen.st_ino && now.st_size == seen.st_size &&
        now.st_mtim.tv_sec == seen.st_mtim.tv_sec && now.st_mtim.tv_nsec == seen.st_mtim.tv_nsec)
      return false;
    // The stat was taken before the read, so a write falling between the two shows as a change at
    // the next look and is not missed.
    seen = now;
    read = there;
    const std::string log = sktest::ReadText(path);
    return log.size() > from && log.find(text, from) != std::string::npos;
  };
  // The clock copies the list now: runs started later add nothing to its processor time.
  const PatienceClock clock(patience, liveRuns);
  while (true) {
    // Ended first, read after: what the last write left is read.
    const bool ended = EveryRunEnded();
    if (holds()) return true;
    if (ended) {
      std::fprintf(stderr, "The game ended without writing \"%s\" to %s\n", text.c_str(), path.c_str());
      return false;
    }
    if (clock.Spent()) {
      SayGaveUp("\"" + text + "\" in " + path);
      return false;
    }
    Sleep10();
  }
}

bool WaitForLog(const std::string& text, size_t from) { return WaitForText(LogFolder() + "debug.txt", text, from); }

bool WaitForFile(const std::string& path, Patience patience) {
  const PatienceClock clock(patience, liveRuns);
  while (true) {
    // Asked before looking for the file, so one made just before the last run ended is still
    // found.
    const bool ended = EveryRunEnded();
    if (sktest::PathExists(path)) return true;
    if (ended) {
      std::fprintf(stderr, "The game ended without making %s\n", path.c_str());
      return false;
    }
    if (clock.Spent()) {
      SayGaveUp(path);
      return false;
    }
    Sleep10();
  }
}

// Overlapping matches count, as the search moves on by one character: "aa" occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

GameRun::GameRun(const std::string& folder, const Environment& environment, const std::string& program,
                 const Surroundings& surroundings)
    : _folder(folder) {
  const std::string path = program.empty() ? std::string(kProgram) : program;
  // If fork fails, _pid stays -1: the run counts as ended and Wait returns -1.
  _pid = ::fork();
  if (_pid != 0) {
    liveRuns.push_back(this);
    return;
  }
  for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
  for (const std::string& name : surroundings.unset) ::unsetenv(name.c_str());
  if (surroundings.fileSizeLimit > 0) {
    const rlimit limit{static_cast<rlim_t>(surroundings.fileSizeLimit),
                       static_cast<rlim_t>(surroundings.fileSizeLimit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The output files and a relative program path are resolved in folder from here on. The child
  // leaves by _exit, so it neither flushes the test's buffered output nor runs its destructors.
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  using Streams = RunSurroundings::Streams;
  const int out = ::open("output.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  if (surroundings.streams == Streams::kOutputApart) {
    const int apart = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (apart >= 0) ::dup2(apart, 1);
  } else if (surroundings.streams == Streams::kClosed) {
    for (int stream = 0; stream <= 2; ++stream) ::close(stream);
  } else if (surroundings.streams == Streams::kReaderGone) {
    // With the read end closed, a write to standard error raises SIGPIPE, or fails with EPIPE
    // where that signal is ignored.
    int ends[2];
    if (::pipe(ends) == 0) {
      ::dup2(ends[1], 2);
      ::close(ends[0]);
      ::close(ends[1]);
    }
  }
  if (out > 2) ::close(out);
  // The group goes first, since giving up root also gives up the right to change it.
  if (surroundings.user != 0 && (::setgid(surroundings.user) != 0 || ::setuid(surroundings.user) != 0)) ::_exit(125);
  // Set after the redirections, so that a low limit meets the program and not this setup.
  if (surroundings.openFileLimit > 0) {
    const rlimit limit{static_cast<rlim_t>(surroundings.openFileLimit),
                       static_cast<rlim_t>(surroundings.openFileLimit)};
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : surroundings.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  ::_exit(127);
}

GameRun::~GameRun() {
  // Taken out first, so no later wait follows a pointer to a destroyed run.
  liveRuns.erase(std::remove(liveRuns.begin(), liveRuns.end(), this), liveRuns.end());
  if (Running()) {
    Signal(SIGKILL);
    Wait();
  }
}

void GameRun::Signal(int signal) {
  // Once the child is reaped its number may belong to another process, so nothing is sent after a
  // status is known.
  if (_pid > 0 && _status == -1) ::kill(_pid, signal);
}

bool GameRun::Running() {
  if (_pid <= 0 || _status != -1) return false;
  int raw = 0;
  if (::waitpid(_pid, &raw, WNOHANG) != _pid) return true;
  // Exit code 3 gives 3, and SIGKILL (9) gives 137. Reaping works only once, so the kept status
  // answers later calls.
  _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return false;
}

int GameRun::Wait() {
  const PatienceClock clock(Patience{}, {this});
  while (Running() && !clock.Spent()) Sleep10();
  if (Running()) {
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    _status = -1;
    // Makes later calls to Running return false and Signal do nothing.
    _pid = -1;
  }
  return _status;
}

std::string GameRun::Output() { return sktest::ReadText(_folder + "/output.txt"); }

}  // namespace shelltest
