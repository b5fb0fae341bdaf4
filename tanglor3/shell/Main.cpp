// The program's entry: the library's process-wide switches, the one
// application object, the main loop, and the process's exit with the loop's
// status. A second copy of the program ends here at once, before anything
// is logged.
#include <cstdlib>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/platform/CloseRequests.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MyFramework.h"

int main(int argc, char** argv) {
  const bool forceLocal = File::Exists(u"forceLocal");
  if (forceLocal) Debug::ForceLocalFiles(1);
  if (!Framework::OkToRun(-1, u"", true)) std::exit(0);

  ConfigFile::TurnEncryption(!forceLocal);
  ConfigFile::DisableBackup();
  Sound::SetLimitSoundCount(6);
  Platform::WatchCloseRequests();

  auto* game = new MyFramework();
  const int status = Application::Execute(argc, argv);
  delete game;
  Framework::ExitChecks();
  std::exit(status);
}
