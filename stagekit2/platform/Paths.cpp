/*
 * Turns paths as code or data write them into paths the disk knows, and answers questions about
 * path text. ResolvePath tries the exact path first and reads folders only when that fails, going
 * down one component at a time. FoldedPath, HasParentStep and IsAbsolutePath look at the text
 * alone.
 */
#include "stagekit2/platform/Paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "stagekit2/platform/Notice.h"

namespace Platform {

namespace {

bool PathPresent(const std::string& path) {
  struct stat st;
  // lstat does not follow a final link, so a link whose target is gone still counts as present.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of a folder equal to name without regard to ASCII case; the
// smallest such entry when several differ only by case, so the answer does
// not depend on the order the folder lists them in.
bool FindWithoutCase(const std::string& folder, const std::string& name, std::string& found) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool any = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (::strcasecmp(candidate.c_str(), name.c_str()) != 0) continue;
    if (!any || candidate < found) found = candidate;
    any = true;
  }
  ::closedir(dir);
  return any;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty parts are kept so that the path can be put together again: "/a//b" gives "", "a", "",
  // "b", and "a/" gives "a", "".
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

bool IsAbsolutePath(const std::string& path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

std::string FoldedPath(const std::string& path) {
  std::vector<std::string> parts;
  for (size_t start = 0; start < path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      // A ".." with nothing before it is dropped, so "../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string folded;
  for (const std::string& part : parts) folded += "/" + part;
  return folded;
}

bool HasParentStep(const std::string& path) {
  std::string exact = path;
  std::replace(exact.begin(), exact.end(), '\\', '/');
  const std::vector<std::string> parts = SplitComponents(exact);
  return std::find(parts.begin(), parts.end(), "..") != parts.end();
}

std::string WorkingFolder() {
  char buffer[4096];
  if (!::getcwd(buffer, sizeof buffer)) return {};
  const std::string folder = buffer;
  return folder.ends_with('/') ? folder : folder + "/";
}

std::string ResolvePath(const std::string& path) {
  std::string exact = path;
  std::replace(exact.begin(), exact.end(), '\\', '/');
  if (exact.empty() || PathPresent(exact)) return exact;

  // Rebuild the path component by component; empty components (a leading
  // "/", doubled separators) and "." / ".." are kept as written.
  const std::vector<std::string> parts = SplitComponents(exact);
  std::string built;
  bool matching = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) built += '/';
    const std::string& part = parts[i];
    std::string found;
    // built is empty or ends in "/" here, so built + part can be tested as it is. A component that
    // exists as written wins over one that differs in case.
    if (matching && !part.empty() && part != "." && part != ".." && !PathPresent(built + part)) {
      const std::string folder = built.empty() ? std::string(".") : built;
      if (FindWithoutCase(folder, part, found)) {
        built += found;
        continue;
      }
      // Nothing can lie below a missing component, so the rest is copied without reading more
      // folders.
      matching = false;
    }
    built += part;
  }
  // exact already has its separators changed, so turning "\" into "/" alone causes no notice.
  if (built != exact) Notice("path \"" + path + "\" found as \"" + built + "\"");
  return built;
}

}  // namespace Platform
