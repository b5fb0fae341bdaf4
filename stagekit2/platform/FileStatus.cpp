/*
 * Asks the system about files and opens regular ones as C streams. Both forms of StatusOf share
 * FromStat. OpenRegularFile checks the kind by path, opens a descriptor, checks again on that
 * descriptor and only then wraps it in a stream; its refusals go through Refuse, which hands back
 * null and passes on the reason when the caller wants it.
 */
#include "stagekit2/platform/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

FileStatus FromStat(const struct stat& st) {
  FileStatus status;
  status.kind = S_ISREG(st.st_mode) ? FileKind::Plain : S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
  status.size = static_cast<long long>(st.st_size);
  // Seconds and the rest in one number, so changes within one second can be told apart: 2 s and 5
  // ns give 2000000005.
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
  // O_NONBLOCK lets the open of a pipe without a writer return at once. A folder opens read-only
  // too, so true does not mean a regular file.
  const int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace {

// open's flags for fopen's mode; -1 for a mode fopen would not take.
int OpenFlags(const std::string& mode) {
  // The "+" may stand anywhere after the first letter: "r+b" and "rb+" give the same flags.
  const bool update = mode.find('+') != std::string::npos;
  switch (mode.empty() ? '\0' : mode[0]) {
    case 'r':
      return update ? O_RDWR : O_RDONLY;
    case 'w':
      return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a':
      return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
      return -1;
  }
}

// Callers have ruled out a regular file already, so what is left at the end is called a device.
std::string KindRefused(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

FILE* Refuse(std::string* whyNot, const std::string& why) {
  if (whyNot) *whyNot = why;
  return nullptr;
}

}  // namespace

bool RemoveFile(const std::string& osPath) { return !osPath.empty() && ::unlink(osPath.c_str()) == 0; }

// A later call may overwrite errno, so this must be asked right after the failure.
std::string LastFailure() { return std::strerror(errno); }

FILE* OpenRegularFile(const std::string& osPath, const char* mode, std::string* whyNot) {
  const int flags = OpenFlags(mode ? mode : "");
  if (osPath.empty() || flags < 0) return Refuse(whyNot, std::strerror(EINVAL));
  struct stat st;
  // Looked at first, so that a device is never even opened.
  if (::stat(osPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Refuse(whyNot, KindRefused(st));
  // Without waiting: a pipe put there since the look opens at once (or
  // fails) and is refused below, instead of holding the program.
  const int fd = ::open(osPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return Refuse(whyNot, std::strerror(errno));
  // This tells of what was really opened, not of what the path names now, so a swap between the
  // look and the open shows here.
  const bool told = ::fstat(fd, &st) == 0;
  if (!told || !S_ISREG(st.st_mode)) {
    // Worked out before the close, which may change errno.
    const std::string why = told ? KindRefused(st) : std::string(std::strerror(errno));
    ::close(fd);
    return Refuse(whyNot, why);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor and fclose closes both; on failure the descriptor
  // must still be closed here.
  FILE* stream = ::fdopen(fd, mode);
  if (!stream) {
    const int error = errno;
    ::close(fd);
    return Refuse(whyNot, std::strerror(error));
  }
  return stream;
}

}  // namespace Platform
