#include "stagekit2/platform/Launch.h"

#include <spawn.h>
// environ, declared here (the build defines _GNU_SOURCE): a declaration of
// our own clashes with this one when sources are compiled in one batch.
#include <unistd.h>

#include <vector>

namespace Platform {

namespace {

// The child is not waited for; the few a run starts are reaped when it ends.
// (Ignoring SIGCHLD instead would break every waitpid elsewhere in the process.)
bool Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  return posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace

bool OpenWithDesktop(const std::string& target) { return !target.empty() && Spawn({"xdg-open", target}); }

bool StartProgram(const std::string& path) { return !path.empty() && Spawn({path}); }

}  // namespace Platform
