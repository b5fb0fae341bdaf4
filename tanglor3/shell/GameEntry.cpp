#include "tanglor3/shell/GameEntry.h"

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/platform/CloseRequests.h"
#include "stagekit2/platform/FileSizeLimit.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MyFramework.h"

int GameEntry::Run(int argc, char** argv, const FrameworkMaker& make) {
  // Before the first write: the log is opened below.
  Platform::SurviveFileSizeLimit();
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
