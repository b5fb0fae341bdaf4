#include "stagekit2/platform/CloseRequests.h"

#include <csignal>
#include <initializer_list>

namespace Platform {

namespace {

volatile std::sig_atomic_t g_closeRequested = 0;

void OnCloseSignal(int signal) {
  // A request the main loop never took: the loop is stuck, and a second
  // signal ends the process the default way.
  if (g_closeRequested != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  g_closeRequested = 1;
}

}  // namespace

void WatchCloseRequests() {
  struct sigaction action {};
  action.sa_handler = &OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TakeCloseRequest() {
  if (g_closeRequested == 0) return false;
  g_closeRequested = 0;
  return true;
}

}  // namespace Platform
