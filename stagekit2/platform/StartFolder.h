#pragma once
// The working folder a program settles on at start-up, before any thread runs
// or any relative path is opened: from then on it never changes (other
// threads open relative paths at any time).
#include <string>

namespace Platform {

// True when the folder became the working folder.
bool EnterStartFolder(const std::string& folder);

}  // namespace Platform
