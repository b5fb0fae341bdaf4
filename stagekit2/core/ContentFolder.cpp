/*
 * Finds the folder that holds the game's content, makes it the working folder and later guards it
 * against writes. Enter walks the candidate folders in order, settles in the first that has the
 * list file and records it in a shared static. MayWriteAt compares paths with that static, so its
 * answers depend on Enter having run first.
 */
#include "stagekit2/core/ContentFolder.h"

#include <algorithm>

#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ProgramFile.h"
#include "stagekit2/platform/StartFolder.h"

namespace {

// The built program finds the content beside itself under this name.
constexpr const char* kBesideTheBuild = "content";

}  // namespace

std::string ContentFolder::s_folder;

std::vector<std::string> ContentFolder::Candidates(const std::string& installed) {
  std::vector<std::string> folders;
  const std::string working = Platform::WorkingFolder();
  if (!working.empty()) folders.push_back(working);
  for (const std::string& relative : {std::string(kBesideTheBuild), installed}) {
    const std::string folder = Platform::FolderBesideProgram(relative);
    if (!folder.empty()) folders.push_back(folder);
  }
  return folders;
}

// The folder must end in a slash, since the list's name is joined to it directly: "/g" would be
// searched as "/gcfg/configs.cfg".
bool ContentFolder::Holds(const std::string& folder) {
  return Platform::StatusOf(Platform::ResolvePath(folder + kListFile)).kind == Platform::FileKind::Plain;
}

bool ContentFolder::Enter(const std::string& installed) {
  const std::vector<std::string> folders = Candidates(installed);
  const std::string working = Platform::WorkingFolder();
  std::string looked;
  for (const std::string& folder : folders) {
    // A folder that has the list but cannot be entered counts as a miss, and the next is tried.
    // The working folder itself needs no entering.
    if (Holds(folder) && (folder == working || Platform::EnterStartFolder(folder))) {
      // Named as the working folder is, whatever link led there.
      s_folder = Platform::WorkingFolder();
      if (s_folder.empty()) s_folder = folder;
      return true;
    }
    looked += (looked.empty() ? "" : ", ") + folder;
  }
  Platform::ShowMessageBox(Text::Narrow(File::GetAppName()),
                           Text::Narrow(Text::Format(u"The game finds its content (%S) in none of these folders: %S: it "
                                                     u"ends here",
                                                     kListFile, looked.c_str())));
  return false;
}

bool ContentFolder::MayWriteAt(const std::string& path) {
  if (s_folder.empty()) return true;
  const std::string working = Platform::WorkingFolder();
  // A relative path with no known base could be anywhere: not written.
  if (!Platform::IsAbsolutePath(path) && working.empty()) return false;
  std::string absolute = Platform::IsAbsolutePath(path) ? path : working + path;
  std::replace(absolute.begin(), absolute.end(), '\\', '/');
  // The slash after the content folder ends the prefix at a whole folder name, so
  // /g/content2/a.cfg is not taken for a path inside /g/content.
  return !(Platform::FoldedPath(absolute) + "/").starts_with(Platform::FoldedPath(s_folder) + "/");
}
