#pragma once
// Renames that never replace: the crash-log rule keeps an older saved log
// rather than overwrite it.
#include <string>

namespace Platform {

// Moves from to to; false (and nothing changed) when to already exists or
// the move fails.
bool RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace Platform
