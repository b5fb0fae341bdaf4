#include "stagekit2/core/ContentFolder.h"

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Resources.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ProgramFile.h"
#include "stagekit2/platform/StartFolder.h"
#include "stagekit2/stage/SplashScript.h"

namespace {

// The built program finds the content beside itself under this name.
constexpr const char* kBesideTheBuild = "content";

// The files a menu group's section names, each once: the first field of
// each value ("fonts/a.ttf,16", "images/b.png,1,1,perpixel").
std::vector<std::u16string> FilesOf(ConfigFile& config, const std::u16string& section) {
  std::vector<std::u16string> files;
  for (const std::u16string& key : config.GetKeysInSection(section)) {
    const auto value = static_cast<std::u16string>(config.Value(section, key, u""));
    const std::u16string file = value.substr(0, value.find(u','));
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

bool PresentHere(const std::u16string& file, ResourceType type) {
  // Pictures are read through a scrambled copy beside them when there is one.
  return File::Exists(file) || (type == RESOURCE_IMAGES && File::Exists(file + u"e"));
}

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

std::u16string ContentFolder::FirstScreensLack() {
  for (const SplashScript::MenuGroup& group : SplashScript::MenuGroups()) {
    if (group.type != RESOURCE_FONTS && group.type != RESOURCE_IMAGES) continue;
    ConfigFile* config = Resources::GetCfg(group.config);
    if (!config) continue;
    const std::vector<std::u16string> files = FilesOf(*config, group.section);
    if (files.empty()) continue;
    bool any = false;
    for (const std::u16string& file : files) any = any || PresentHere(file, group.type);
    if (any) continue;
    return Text::Format(u"the menu's %ls: none of the %d files %ls [%ls] names is in %S (%ls, for one)",
                        group.type == RESOURCE_FONTS ? u"fonts" : u"pictures", static_cast<int>(files.size()),
                        config->GetFileName().c_str(), group.section, Platform::WorkingFolder().c_str(),
                        files.front().c_str());
  }
  return {};
}
