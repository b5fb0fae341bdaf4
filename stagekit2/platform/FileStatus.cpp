#include "stagekit2/platform/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

FileStatus FromStat(const struct stat& st) {
  FileStatus status;
  status.kind = S_ISREG(st.st_mode) ? FileKind::Plain : S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
  status.size = static_cast<long long>(st.st_size);
  status.changedNanoseconds = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return status;
}

}  // namespace

FileStatus StatusOf(const std::string& osPath) {
  struct stat st;
  if (osPath.empty() || ::stat(osPath.c_str(), &st) != 0) return {};
  return FromStat(st);
}

FileStatus StatusOf(FILE* stream) {
  struct stat st;
  if (!stream || ::fstat(::fileno(stream), &st) != 0) return {};
  return FromStat(st);
}

bool OpensForReading(const std::string& osPath) {
  const int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace Platform
