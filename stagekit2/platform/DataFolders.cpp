#include "stagekit2/platform/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Platform {

namespace {

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string PasswordHome() {
  std::vector<char> buffer(4096);
  passwd entry;
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result || !result->pw_dir)
    return {};
  return result->pw_dir;
}

}  // namespace

std::string UserProfileFolder() {
  const char* home = std::getenv("HOME");
  return WithSlash(home && *home ? std::string(home) : PasswordHome());
}

std::string CommonAppDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return WithSlash(data);
  const std::string home = UserProfileFolder();
  return home.empty() ? std::string() : home + ".local/share/";
}

}  // namespace Platform
