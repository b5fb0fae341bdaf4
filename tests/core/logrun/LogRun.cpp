// One run of a program's log, driven by its arguments:
//   LogRun [local] [savecrash] <text> [unlocal] [close]
// "local" forces local files first, "savecrash" asks for dated crash logs,
// "unlocal" lifts the forcing again after the log has opened,
// the text is written as a line, "close" ends the run cleanly; without it the
// run ends as a crash would, leaving its marker behind.
#include <cstring>
#include <string>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Text.h"

int main(int argc, char** argv) {
  bool close = false;
  bool saveCrash = false;
  bool unlocal = false;
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "local") == 0) Debug::ForceLocalFiles(1);
    else if (std::strcmp(argv[i], "savecrash") == 0) saveCrash = true;
    else if (std::strcmp(argv[i], "close") == 0) close = true;
    else if (std::strcmp(argv[i], "unlocal") == 0) unlocal = true;
    else text = argv[i];
  }
  {
    Debug run(u"Run", 0);
    if (saveCrash) Debug::SaveCrashCheck(1);
    run.DebugVar2(0, u"%ls", Text::Widen(text).c_str());
  }
  if (unlocal) Debug::ForceLocalFiles(0);
  if (close) Debug::CloseDebugFile();
  else Debug::DebugFlush();
  return 0;
}
