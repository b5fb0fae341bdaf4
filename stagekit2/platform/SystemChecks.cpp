/*
 * Answers the platform checks with constants, and takes the desktop from the environment and the
 * session from the kernel.
 */
#include "stagekit2/platform/SystemChecks.h"

#include <unistd.h>

#include <cstdlib>

namespace Platform {

bool SystemVersionAllowed() { return true; }
bool ParentalControlsAllow(const std::string&) { return true; }
std::string MediaCenterShellPath() { return {}; }

std::string DesktopName() {
  const char* display = std::getenv("DISPLAY");
  // An unset variable comes back null, which std::string cannot be built from.
  return display ? display : "";
}

unsigned long long SessionId() { return static_cast<unsigned long long>(::getsid(0)); }

}  // namespace Platform
