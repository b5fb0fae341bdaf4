#include "stagekit2/platform/VideoDriver.h"

#include <atomic>
#include <cstdlib>

namespace Platform {

namespace {

// Set when the driver in the environment is ours, not the player's.
std::atomic<bool> g_driverChosenHere{false};

}  // namespace

void KeepToWindowDrivers() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return;
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  g_driverChosenHere = true;
}

bool VideoDriverNamed() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver && !g_driverChosenHere;
}

}  // namespace Platform
