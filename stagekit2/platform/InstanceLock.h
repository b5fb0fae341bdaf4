#pragma once
// One running copy per program, host and user: an exclusive flock on a lock
// file named after them. The lock lives as long as the process; the system
// drops it when the process ends, however it ends.
#include <string>

namespace Platform {

// The login name of the user running the process; empty when unknown.
std::string UserName();
// The machine's host name; empty when unknown.
std::string HostName();
// Where the lock of name is kept: in the user's runtime folder
// ($XDG_RUNTIME_DIR, when it is an absolute path to a folder), else in
// fallbackFolder (the program's data folder, ending in "/").
std::string InstanceLockPath(const std::string& name, const std::string& fallbackFolder);
// Takes the lock of name for the rest of the process. False when another
// process holds it (or the lock file cannot be made). Taking a lock this
// process already holds answers true.
bool TakeInstanceLock(const std::string& name, const std::string& fallbackFolder);

}  // namespace Platform
