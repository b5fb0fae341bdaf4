#pragma once
// The working folder of a benchmark that runs the game: made as the tests
// make theirs (tools/make-game-folder.sh) with the test pages' options over
// it; EnterGameFolder adds the splash pages bypassed and the caller's [game]
// lines, a data folder of its own, and runs headless unless told. Frames run
// without their pause unless framePause, when the game's own setting stays.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace benchkit {

// The game's folder at game, from content/, with tests/fixtures/shell over it.
inline bool MakeGameFolder(const std::string& game) {
  const std::string command =
      "'" SK_TOOLS_DIR "/make-game-folder.sh' '" + game + "' && cp -r '" SK_FIXTURES_DIR "/shell/.' '" + game + "/'";
  return std::system(command.c_str()) == 0;
}

inline bool EnterGameFolder(const std::string& gameLines = "", bool framePause = false) {
  char pattern[] = "/tmp/skbench-menu-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  const std::string work = pattern;
  const std::string game = work + "/game";
  if (!MakeGameFolder(game)) return false;
  const std::string options = "printf '[game]\\nsplashbypass=1\\n" +
                              std::string(framePause ? "" : "windowsdelay=0\\n") + gameLines + "' >> '" + game +
                              "/game.cfg'";
  if (std::system(options.c_str()) != 0) return false;
  ::setenv("XDG_DATA_HOME", (work + "/data").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  return ::chdir(game.c_str()) == 0;
}

}  // namespace benchkit
