#include "stagekit2/platform/ReplaceFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

#include "stagekit2/platform/Paths.h"

namespace Platform {

namespace {

// The name of the file a temporary file would have replaced ("." name "."
// and the six letters or digits mkstemp put in), or the empty text.
std::string ReplacedName(const std::string& name) {
  constexpr size_t kSuffix = 6;
  if (name.size() < kSuffix + 3 || name[0] != '.' || name[name.size() - kSuffix - 1] != '.') return {};
  for (size_t i = name.size() - kSuffix; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return {};
  return name.substr(1, name.size() - kSuffix - 2);
}

// Removes the temporary files of folder (ending in "/") into removed, each
// as prefix + its name; then those of its subfolders, depth folders down.
void RemoveUnfinishedIn(const std::string& folder, const std::string& prefix, int depth,
                        const std::function<bool(const std::string&)>& ours, std::vector<std::string>& removed) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> subfolders;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // Links are not followed: only what lies in the folder itself goes.
    if (::lstat((folder + name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (depth > 0) subfolders.push_back(name);
      continue;
    }
    const std::string replaced = ReplacedName(name);
    if (S_ISREG(st.st_mode) && !replaced.empty() && ours(prefix + replaced) && ::unlink((folder + name).c_str()) == 0)
      removed.push_back(prefix + name);
  }
  ::closedir(dir);
  for (const std::string& sub : subfolders)
    RemoveUnfinishedIn(folder + sub + "/", prefix + sub + "/", depth - 1, ours, removed);
}

// Deeper than any folder the game writes in.
constexpr int kMostSubfolderDepth = 8;

bool NoSpaceLeft(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace

std::vector<std::string> RemoveUnfinishedReplacements(const std::string& folder, bool withSubfolders,
                                                      const std::function<bool(const std::string& file)>& ours) {
  std::vector<std::string> removed;
  if (folder.empty()) return removed;
  const std::string base = folder.back() == '/' ? folder : folder + "/";
  RemoveUnfinishedIn(base, std::string(), withSubfolders ? kMostSubfolderDepth : 0, ours, removed);
  return removed;
}

ReplaceFile::~ReplaceFile() { Abandon(); }

FILE* ReplaceFile::Begin(const std::string& target) {
  Abandon();
  m_target = ResolvePath(target);
  m_failed = false;
  m_outOfSpace = false;
  const size_t slash = m_target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
  std::string pattern = folder + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) {
    m_outOfSpace = NoSpaceLeft(errno);
    return nullptr;
  }
  // mkstemp makes owner-only files; keep the mode of the file being replaced,
  // or the usual one for a new file. What stands there and is no file (a
  // link to a device, open to all) lends it no mode.
  struct stat st;
  const mode_t mode = ::stat(m_target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : 0644;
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

void ReplaceFile::MarkFailed() {
  m_failed = true;
  m_outOfSpace = m_outOfSpace || NoSpaceLeft(errno);
}

bool ReplaceFile::Commit() {
  if (!m_stream) return false;
  // Each step's reason is read before the next step can change it.
  auto step = [this](bool done) {
    if (!done) m_outOfSpace = m_outOfSpace || NoSpaceLeft(errno);
    return done;
  };
  bool ok = !m_failed && step(std::fflush(m_stream) == 0) && !std::ferror(m_stream) &&
            step(::fsync(::fileno(m_stream)) == 0);
  ok = step(std::fclose(m_stream) == 0) && ok;
  m_stream = nullptr;
  ok = ok && step(std::rename(m_temp.c_str(), m_target.c_str()) == 0);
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
