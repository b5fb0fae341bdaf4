#include "stagekit2/platform/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace Platform {

void MakeStandardStreamsSafe() {
  for (int stream = 0; stream <= 2; ++stream) {
    if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is the closed stream's: open takes it.
    const int fd = ::open("/dev/null", stream == 0 ? O_RDONLY : O_WRONLY);
    if (fd >= 0 && fd != stream) ::close(fd);
  }
}

void SurviveBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace Platform
