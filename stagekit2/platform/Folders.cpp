/*
 * Makes and tests folders with mkdir and stat. The two chain calls share MakeChain and differ only
 * in whether the path goes through ResolvePath first.
 */
#include "stagekit2/platform/Folders.h"

#include <sys/stat.h>

#include <cerrno>

#include "stagekit2/platform/Paths.h"

namespace Platform {

bool CreateFolder(const std::string& path) {
  return !path.empty() && ::mkdir(ResolvePath(path).c_str(), 0777) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

bool MakeChain(const std::string& resolved) {
  if (resolved.empty()) return false;
  // Walk every prefix that ends just before a separator, then the whole path.
  for (size_t end = 1; end <= resolved.size(); ++end) {
    if (end < resolved.size() && resolved[end] != '/') continue;
    // Skips the root, a trailing separator and runs: "a//b" makes "a", then "a//b".
    if (resolved[end - 1] == '/') continue;
    const std::string prefix = resolved.substr(0, end);
    // A folder already there, or just made by another thread, is no failure. A plain file gives
    // EEXIST too, so the stat below must confirm a folder.
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    struct stat st;
    if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  }
  return true;
}

}  // namespace

bool CreateFolderChain(const std::string& path) { return MakeChain(ResolvePath(path)); }

bool CreateFolderChainAsNamed(const std::string& path) { return MakeChain(path); }

}  // namespace Platform
