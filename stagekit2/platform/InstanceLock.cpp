#include "stagekit2/platform/InstanceLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "stagekit2/platform/Folders.h"

namespace Platform {

std::string UserName() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name) return entry->pw_name;
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return {};
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string InstanceLockPath(const std::string& name, const std::string& dataFolder) {
  // Not the runtime folder: two starts on one data folder may be given
  // different ones, and would then both run and write the same files.
  std::string folder = dataFolder;
  if (folder.empty()) folder = "/tmp/";
  if (folder.back() != '/') folder += '/';
  std::string file = name;
  // The name comes from the program, host and user: keep it one file name.
  for (char& c : file)
    if (c == '/') c = '_';
  return folder + file + ".lock";
}

bool TakeInstanceLock(const std::string& name, const std::string& dataFolder, std::string* cannotMake) {
  static std::mutex lock;
  // Never closed: the lock lasts the process. A forked child inherits the
  // table but not the lock (it shares the parent's open file), so entries
  // count only for the process that made them.
  static std::map<std::string, pid_t> held;
  std::lock_guard<std::mutex> guard(lock);
  const std::string path = InstanceLockPath(name, dataFolder);
  if (const auto it = held.find(path); it != held.end() && it->second == ::getpid()) return true;
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  if (!folder.empty() && !IsFolder(folder)) CreateFolderChain(folder);
  if (cannotMake) cannotMake->clear();
  const auto cannot = [&](int error) {
    if (cannotMake) *cannotMake = path + " (" + std::strerror(error) + ")";
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return cannot(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    // Only a lock held elsewhere means another copy runs; any other failure
    // leaves the question open, and the caller must say why.
    return error == EWOULDBLOCK ? false : cannot(error);
  }
  held[path] = ::getpid();
  return true;
}

}  // namespace Platform
