/*
 * Reads what the system tells a process about itself under /proc/self: the link to its executable
 * and its command line. The program's name and the folders beside it are both cut from the
 * executable's path, so an unreadable link leaves them empty.
 */
#include "stagekit2/platform/ProgramFile.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "stagekit2/platform/Paths.h"

namespace Platform {

std::string ProgramFilePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a long path short without an error. A result that fills the buffer may have
    // been cut, so the buffer doubles and the read is repeated.
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramName() {
  std::string file = ProgramFilePath();
  const size_t slash = file.rfind('/');
  if (slash != std::string::npos) file.erase(0, slash + 1);
  const size_t dot = file.find('.');
  if (dot != std::string::npos) file.erase(dot);
  return file;
}

std::string FolderBesideProgram(const std::string& relative) {
  const std::string program = ProgramFilePath();
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  // Folded by name only: the folder need not exist, and a link on the way is
  // taken as the path gives it.
  return Platform::FoldedPath(program.substr(0, slash + 1) + relative) + "/";
}

std::vector<std::string> CommandLineArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  size_t start = 0;
  while (start < all.size()) {
    const size_t end = all.find('\0', start);
    // A NUL ends each argument, so an empty argument is kept as an empty string, while the last
    // NUL adds nothing.
    args.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return args;
}

}  // namespace Platform
