/*
 * Finds the folder for the program's data and makes it on first use. An absolute XDG_DATA_HOME
 * wins, then HOME, then the password file's home, and the working folder is the last resort.
 * Folders taken from the first three get a closing slash, so names can be appended directly.
 */
#include "stagekit2/platform/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "stagekit2/platform/Folders.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ProgramFile.h"

namespace Platform {

namespace {

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Only an absolute path is a base folder: a relative one would follow
// whatever folder the program was started in.
bool IsBase(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string PasswordHome() {
  std::vector<char> buffer(4096);
  passwd entry;
  passwd* result = nullptr;
  // A zero result with a null pointer means no entry. pw_dir points into buffer, so the return
  // copies the text out.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result || !result->pw_dir)
    return {};
  return result->pw_dir;
}

}  // namespace

std::string UserProfileFolder() {
  const std::string home = Variable("HOME");
  if (IsBase(home)) return WithSlash(home);
  const std::string entry = PasswordHome();
  // Empty when neither source gives an absolute path; the callers below test for that.
  return IsBase(entry) ? WithSlash(entry) : std::string();
}

std::string CommonAppDataFolder() {
  const std::string data = Variable("XDG_DATA_HOME");
  if (IsBase(data)) return WithSlash(data);
  const std::string home = UserProfileFolder();
  // With HOME=/home/user this gives /home/user/.local/share/.
  return home.empty() ? WorkingFolder() : home + ".local/share/";
}

bool DataFolderFromEnvironment() { return IsBase(Variable("XDG_DATA_HOME")) || IsBase(Variable("HOME")); }

std::string NoDataFolderReason() {
  if (IsBase(Variable("XDG_DATA_HOME")) || !UserProfileFolder().empty()) return {};
  return "neither XDG_DATA_HOME nor HOME names an absolute folder, and the password file gives this user no home";
}

std::string ProgramDataFolder() {
  // Worked out and made once; the static's guard makes a first use from two
  // threads safe.
  static const std::string folder = [] {
    const std::string path = CommonAppDataFolder() + "Brindlewick/" + ProgramName() + "/";
    CreateFolderChainAsNamed(path);
    // The message also appears when the password file gave a home: only the two variables are
    // asked here.
    if (!DataFolderFromEnvironment())
      ShowMessageBox(ProgramName(),
                     "Neither XDG_DATA_HOME nor HOME names an absolute folder: the game keeps its data in " + path);
    return path;
  }();
  return folder;
}

}  // namespace Platform
