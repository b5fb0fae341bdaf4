#pragma once
// A name for the calling thread, as tools that list a process's threads
// show it (at most 15 characters are kept).
#include <string>

namespace Platform {

void NameThisThread(const std::string& name);

}  // namespace Platform
