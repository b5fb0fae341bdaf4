#pragma once
// The working folder of a benchmark that runs the game's menu: a copy of
// content/ with the test pages' options, the splash pages bypassed and the
// caller's [game] lines, and a data folder of its own; headless unless told.
// Frames run without their pause unless framePause, when the game's own
// setting stays.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace benchkit {

inline bool EnterGameFolder(const std::string& gameLines = "", bool framePause = false) {
  char pattern[] = "/tmp/skbench-menu-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  const std::string work = pattern;
  const std::string game = work + "/game";
  const std::string copy = "mkdir -p '" + game + "' && cd '" SK_CONTENT_DIR "' && cp -r cfg images fonts sounds music '" +
                           game + "/' && cp -r '" SK_FIXTURES_DIR "/shell/.' '" + game +
                           "/' && printf '[game]\\nsplashbypass=1\\n" + (framePause ? "" : "windowsdelay=0\\n") + gameLines +
                           "' >> '" + game +
                           "/game.cfg'";
  if (std::system(copy.c_str()) != 0) return false;
  ::setenv("XDG_DATA_HOME", (work + "/data").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  return ::chdir(game.c_str()) == 0;
}

}  // namespace benchkit
