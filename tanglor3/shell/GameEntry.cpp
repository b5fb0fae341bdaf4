#include "tanglor3/shell/GameEntry.h"

#include <cstdio>
#include <optional>
#include <string>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ContentFolder.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/platform/CloseRequests.h"
#include "stagekit2/platform/DataFolders.h"
#include "stagekit2/platform/FileSizeLimit.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/StandardStreams.h"
#include "stagekit2/platform/VideoDriver.h"
#include "stagekit2/platform/WindowEvents.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MyFramework.h"

namespace {

// Where an installed program finds its content, from its own folder; the
// build gives the place its install step puts it.
#ifdef TANGLOR3_INSTALLED_CONTENT
constexpr const char* kInstalledContent = TANGLOR3_INSTALLED_CONTENT;
#else
constexpr const char* kInstalledContent = "../share/tanglor3";
#endif

#ifndef TANGLOR3_VERSION
#define TANGLOR3_VERSION "unknown"
#endif

std::string CalledAs(int argc, char** argv) {
  std::string name = argc > 0 && argv[0] && *argv[0] ? argv[0] : "tanglor3";
  return name.substr(name.find_last_of('/') + 1);
}

void PrintUsage(std::FILE* to, const std::string& name) {
  std::fprintf(to,
               "Usage: %s [SAVED-GAME]\n"
               "       %s --help | --version\n"
               "Tanglor 3, a puzzle game: click matching picture objects off the board.\n"
               "  SAVED-GAME  resume the saved game of that name\n"
               "  --help      print this help and end\n"
               "  --version   print the version and end\n"
               "See the manual page tanglor3(6) for files, environment and exit statuses.\n",
               name.c_str(), name.c_str());
}

// The options the entry answers itself, before any file or window: a status
// when the program ends here. The framework's own options ("-mcl", "-op"
// with its value) and a saved game's name go on to the game.
std::optional<int> AnswerOptions(int argc, char** argv) {
  const std::string name = CalledAs(argc, argv);
  for (int i = 1; i < argc && argv[i]; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      PrintUsage(stdout, name);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? GameEntry::kPlayed : GameEntry::kUsage;
    }
    if (arg == "--version") {
      std::fprintf(stdout, "Tanglor 3 %s\n", TANGLOR3_VERSION);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? GameEntry::kPlayed : GameEntry::kUsage;
    }
    for (char& c : arg) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (arg == "-op") {
      ++i;  // its value is the game's, whatever it looks like
      continue;
    }
    if (arg.size() < 2 || arg[0] != '-' || arg == "-mcl") continue;
    std::fprintf(stderr, "%s: unknown option %s\n", name.c_str(), argv[i]);
    PrintUsage(stderr, name);
    return GameEntry::kUsage;
  }
  return std::nullopt;
}

// The status for a run that Execute ended with status.
int EndStatus(int status) {
  switch (Framework::GetStartUpEnd()) {
    case Framework::StartUpEnd::kNoDisplay:
      return GameEntry::kNoDisplay;
    case Framework::StartUpEnd::kContentLacking:
      return GameEntry::kContentLacking;
    case Framework::StartUpEnd::kDataFolder:
      return GameEntry::kNoDataFolder;
    case Framework::StartUpEnd::kNone:
      break;
  }
  if (status == Application::kQuitContentLacking) return GameEntry::kContentLacking;
  return status == 0 ? GameEntry::kPlayed : GameEntry::kStartFailed;
}

}  // namespace

int GameEntry::Run(int argc, char** argv, const FrameworkMaker& make) {
  // Before the first open: a closed standard stream's number would go to the
  // lock, the log or the X connection, and a line for standard error with it.
  Platform::MakeStandardStreamsSafe();
  // Before the first write: the log is opened below, and standard error may
  // be a pipe nobody reads any more.
  Platform::SurviveFileSizeLimit();
  Platform::SurviveBrokenPipes();
  if (const std::optional<int> answered = AnswerOptions(argc, argv)) return *answered;
  // Before SDL starts, and before any thread that reads the environment
  // (a picture decoder does) while a variable added to it moves it.
  Platform::KeepToWindowDrivers();
  Platform::CenterNextWindow();
  // Asked before the content is entered: without a home the data folder
  // would be the working folder, which is then the content's.
  if (const std::string reason = Platform::NoDataFolderReason(); !reason.empty()) {
    Platform::ShowMessageBox(CalledAs(argc, argv), "no folder for the game's data: " + reason +
                                                       ". Set HOME or XDG_DATA_HOME to an absolute folder.");
    return kNoDataFolder;
  }
  // Before anything reads a file or starts a thread.
  if (!ContentFolder::Enter(kInstalledContent)) return kNoContent;
  const bool forceLocal = File::Exists(u"forceLocal");
  if (forceLocal) Debug::ForceLocalFiles(1);
  if (!Framework::OkToRun(-1, u"", true)) {
    // Another copy running is no failure: it ends as it always has, with 0,
    // but says why. A start that could not check it has said why already.
    if (!Framework::GetStartUpFault().empty()) return kNoDataFolder;
    Platform::ShowMessageBox(CalledAs(argc, argv), "another copy of the game is running on the data folder " +
                                                       File::GetAppDataFolderAsString() + ": this one ends");
    return kPlayed;
  }

  ConfigFile::TurnEncryption(!forceLocal);
  ConfigFile::DisableBackup();
  Sound::SetLimitSoundCount(6);
  Platform::WatchCloseRequests();

  MyFramework* game = make();
  const int status = Application::Execute(argc, argv);
  delete game;
  Framework::ExitChecks();
  return EndStatus(status);
}
