#include "stagekit2/platform/Rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "stagekit2/platform/Paths.h"

namespace Platform {

bool RenameNoReplace(const std::string& from, const std::string& to) {
  const std::string source = ResolvePath(from);
  const std::string target = ResolvePath(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // File systems without the flag: a hard link fails on an existing target
  // just the same; the old name goes once the new one is in place.
  if (::link(source.c_str(), target.c_str()) != 0) return false;
  ::unlink(source.c_str());
  return true;
}

}  // namespace Platform
