#include "tanglor3/shell/GameEntry.h"

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ContentFolder.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/platform/CloseRequests.h"
#include "stagekit2/platform/FileSizeLimit.h"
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

// Started where no content can be found: nothing to show.
constexpr int kNoContentStatus = 1;

}  // namespace

int GameEntry::Run(int argc, char** argv, const FrameworkMaker& make) {
  // Before the first write: the log is opened below.
  Platform::SurviveFileSizeLimit();
  // Before anything reads a file or starts a thread.
  if (!ContentFolder::Enter(kInstalledContent)) return kNoContentStatus;
  const bool forceLocal = File::Exists(u"forceLocal");
  if (forceLocal) Debug::ForceLocalFiles(1);
  // Another copy running is no failure; a start that could not check it is.
  if (!Framework::OkToRun(-1, u"", true)) return Framework::GetStartUpFault().empty() ? 0 : 1;

  ConfigFile::TurnEncryption(!forceLocal);
  ConfigFile::DisableBackup();
  Sound::SetLimitSoundCount(6);
  Platform::WatchCloseRequests();

  MyFramework* game = make();
  const int status = Application::Execute(argc, argv);
  delete game;
  Framework::ExitChecks();
  return status;
}
