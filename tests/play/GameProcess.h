#pragma once
// A game program run in a working folder of its own, as the play tests start
// it: its output (sanitizer reports included) goes to output.txt there, SDL's
// dummy drivers unless PLAY_WINDOW is set (then a real window, under
// xvfb-run). Every wait on it is bounded; a process still running when its
// GameProcess goes is killed.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace play {

class GameProcess {
 public:
  GameProcess(const std::string& folder, const std::string& program, const std::vector<std::string>& arguments);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Polls condition until it holds (true) or the bound passes or the program
  // has ended (false).
  bool WaitUntil(const std::function<bool()>& condition, int seconds);
  // Asks the program to end, as the system asks a program to close.
  void Terminate();
  // The exit status (128 + the signal when one ended it), or -1 when the bound
  // passed: the program is then killed.
  int Wait(int seconds);

 private:
  bool Reap(bool block);

  pid_t _pid = -1;
  int _status = -1;
};

}  // namespace play
