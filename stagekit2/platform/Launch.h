#pragma once
// Starting other programs: the desktop's handler for an address ("open" on
// the original platform: xdg-open here, when present) and a program by path.
// Both go through posix_spawnp with an argument list (never a shell) and do
// not wait for what they started.
#include <string>

namespace Platform {

// False when the handler could not be started.
bool OpenWithDesktop(const std::string& target);
bool StartProgram(const std::string& path);

}  // namespace Platform
