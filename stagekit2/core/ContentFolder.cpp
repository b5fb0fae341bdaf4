#include "stagekit2/core/ContentFolder.h"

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

bool ContentFolder::s_installed = false;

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

bool ContentFolder::Holds(const std::string& folder) {
  return Platform::StatusOf(Platform::ResolvePath(folder + kListFile)).kind == Platform::FileKind::Plain;
}

bool ContentFolder::Enter(const std::string& installed) {
  const std::vector<std::string> folders = Candidates(installed);
  const std::string working = Platform::WorkingFolder();
  std::string looked;
  for (const std::string& folder : folders) {
    if (Holds(folder) && (folder == working || Platform::EnterStartFolder(folder))) {
      s_installed = folder == Platform::FolderBesideProgram(installed);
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
