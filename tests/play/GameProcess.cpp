/*
 * Forks and runs a program, then watches it by polling waitpid without blocking. Reap collects the
 * exit status once and keeps it in _status; the waits, Terminate and the destructor rely on that
 * to avoid signalling a pid already collected.
 */
#include "tests/play/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace play {

namespace {

constexpr useconds_t kPollMicroseconds = 20000;

}  // namespace

GameProcess::GameProcess(const std::string& folder, const std::string& program,
                         const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  _pid = ::fork();
  // The parent leaves here, also when fork failed: _pid is then -1, and Reap counts that as ended.
  if (_pid != 0) return;
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  if (!std::getenv("PLAY_WINDOW")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  else ::unsetenv("SDL_VIDEODRIVER");
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const int out = ::open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

GameProcess::~GameProcess() {
  if (_pid <= 0 || Reap(false)) return;
  ::kill(_pid, SIGKILL);
  Reap(true);
}

bool GameProcess::Reap(bool block) {
  if (_pid <= 0) return true;
  if (_status != -1) return true;
  int raw = 0;
  if (::waitpid(_pid, &raw, block ? 0 : WNOHANG) != _pid) return false;
  // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
  _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return true;
}

bool GameProcess::WaitUntil(const std::function<bool()>& condition, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (condition()) return true;
    // Asked once more, since the condition may have come true between the check above and the
    // program's end.
    if (Reap(false) || std::chrono::steady_clock::now() > deadline) return condition();
    ::usleep(kPollMicroseconds);
  }
}

void GameProcess::Terminate() {
  if (_pid > 0 && !Reap(false)) ::kill(_pid, SIGTERM);
}

int GameProcess::Wait(int seconds) {
  if (_pid <= 0) return -1;
  if (WaitUntil([this] { return Reap(false); }, seconds)) return _status;
  ::kill(_pid, SIGKILL);
  // Blocks until the killed child is collected, so no zombie is left.
  Reap(true);
  return -1;
}

}  // namespace play
