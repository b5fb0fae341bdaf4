#include "stagekit2/platform/ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "stagekit2/platform/Paths.h"

namespace Platform {

ReplaceFile::~ReplaceFile() { Abandon(); }

FILE* ReplaceFile::Begin(const std::string& target) {
  Abandon();
  m_target = ResolvePath(target);
  m_failed = false;
  const size_t slash = m_target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
  std::string pattern = folder + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return nullptr;
  // mkstemp makes owner-only files; keep the mode of the file being replaced,
  // or the usual one for a new file.
  struct stat st;
  const mode_t mode = ::stat(m_target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);
  m_stream = ::fdopen(fd, "wb");
  if (!m_stream) {
    ::close(fd);
    ::unlink(buffer.data());
    return nullptr;
  }
  m_temp = buffer.data();
  return m_stream;
}

bool ReplaceFile::Commit() {
  if (!m_stream) return false;
  bool ok = !m_failed && std::fflush(m_stream) == 0 && !std::ferror(m_stream) && ::fsync(::fileno(m_stream)) == 0;
  ok = std::fclose(m_stream) == 0 && ok;
  m_stream = nullptr;
  ok = ok && std::rename(m_temp.c_str(), m_target.c_str()) == 0;
  if (!ok) ::unlink(m_temp.c_str());
  m_temp.clear();
  return ok;
}

void ReplaceFile::Abandon() {
  if (!m_stream) return;
  std::fclose(m_stream);
  m_stream = nullptr;
  ::unlink(m_temp.c_str());
  m_temp.clear();
}

}  // namespace Platform
