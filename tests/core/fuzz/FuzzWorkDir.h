#pragma once
// Each fuzz target works in a private working directory with its own data
// folder (in memory where SK_FUZZ_DIR points there), so every path it gets is
// its own and no debug log is written.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "stagekit2/core/Debug.h"

inline void EnterFuzzWorkDir(const char* name) {
  const char* base = std::getenv("SK_FUZZ_DIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/" + name + "-XXXXXX";
  if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) std::abort();
  ::setenv("HOME", dir.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  Debug::_AllowDebugDotText = false;
}
