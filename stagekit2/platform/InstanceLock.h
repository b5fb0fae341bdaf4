#pragma once
// One running copy per program, host and user on one data folder: an
// exclusive flock on a lock file named after them, kept in that folder so
// that every start finds the same file whatever its environment says. The
// lock lives as long as the process; the system drops it when the process
// ends, however it ends.
#include <string>

namespace Platform {

// The login name of the user running the process; empty when unknown.
std::string UserName();
// The machine's host name; empty when unknown.
std::string HostName();
// Where the lock of name is kept: in dataFolder (the program's data folder,
// ending in "/"), or /tmp/ without one.
std::string InstanceLockPath(const std::string& name, const std::string& dataFolder);
// Takes the lock of name for the rest of the process. False when another
// process holds it, or when the lock file cannot be made or locked: then
// cannotMake (when given) gets the file and the system's reason, and stays
// empty when another process holds the lock. Taking a lock this process
// already holds answers true.
bool TakeInstanceLock(const std::string& name, const std::string& dataFolder, std::string* cannotMake = nullptr);

}  // namespace Platform
