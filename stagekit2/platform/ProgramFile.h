#pragma once
// The running program's own file.
#include <string>

namespace Platform {

// Full path of the executable (from /proc/self/exe); empty when unknown.
std::string ProgramFilePath();

}  // namespace Platform
