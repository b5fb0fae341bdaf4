// Tanglor3 over broken content: each fault shows in the log with the file it
// concerns, and the program keeps running (and ends cleanly on a close).
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/shell/GameRun.h"
#include "tests/support/TestSupport.h"

using shelltest::GameRun;

namespace {

void Truncate(const std::string& path) {
  std::vector<uint8_t> bytes = sktest::ReadBytes(path);
  bytes.resize(bytes.size() / 2);
  sktest::WriteBytes(path, bytes);
}

// Bytes of another kind of file: what a wrong copy or a damaged disk leaves.
void Garble(const std::string& path, const std::string& from) {
  std::vector<uint8_t> bytes = sktest::ReadBytes(from);
  bytes.resize(std::min<size_t>(bytes.size(), 3000));
  sktest::WriteBytes(path, bytes);
}

struct BrokenCase {
  const char* name;
  std::function<void(const std::string& folder)> breakIt;
  GameRun::Environment environment;
  std::vector<std::string> lines;  // each must be in the log
};

}  // namespace

TEST(BrokenContent, EachFaultIsLoggedAndTheProgramRunsOn) {
  const std::vector<BrokenCase> cases = {
      {"jpeg",
       [](const std::string& f) { Truncate(f + "/images/splash/brindlewick.jpg"); },
       {},
       {"Image file is cut short: images/splash/brindlewick.jpg"}},
      {"png",
       [](const std::string& f) { Truncate(f + "/images/splash/title.png"); },
       {},
       {"Image Init Failed - images/splash/title.png", "Surface is null!! images/splash/title.png"}},
      {"cursor",
       [](const std::string& f) { Garble(f + "/images/cursors/arrow.png", f + "/cfg/splash.cfg"); },
       {},
       {"Surface is null!! images/cursors/arrow.png", "No pointer picture in cfg/splash.cfg"}},
      {"menupicture",
       [](const std::string& f) { Garble(f + "/images/menu/banner.png", f + "/music/menu.ogg"); },
       {},
       {"Surface is null!! images/menu/banner.png"}},
      {"font",
       [](const std::string& f) { sktest::WriteText(f + "/fonts/DejaVuSans-Bold.ttf", ""); },
       {},
       {"Cannot create fonts/DejaVuSans-Bold.ttf font of size: 18, error: "}},
      {"images",
       [](const std::string& f) { Garble(f + "/cfg/images.cfg", f + "/images/menu/banner.png"); },
       {},
       {"No section in configuration file cfg/images.cfg"}},
      {"audio",
       [](const std::string& f) { Garble(f + "/cfg/audio.cfg", f + "/sounds/menu/click.ogg"); },
       {},
       {"No section in configuration file cfg/audio.cfg"}},
      {"nosection",
       [](const std::string& f) { sktest::WriteText(f + "/cfg/colors.cfg", "red=255,0,0\nblue=0,0,255\n"); },
       {},
       {"No section in configuration file cfg/colors.cfg"}},
      {"nodevice", [](const std::string&) {}, {{"SDL_AUDIODRIVER", "no-such-driver"}},
       {"No audio device could be opened, the game runs silent: "}},
  };

  struct Running {
    std::string folder;
    std::unique_ptr<GameRun> game;
  };
  std::vector<Running> runs;
  for (const BrokenCase& c : cases) {
    const std::string folder = shelltest::MakeGameFolder(std::string("broken-") + c.name);
    ASSERT_FALSE(folder.empty()) << sktest::ContentMissing();
    // The second page as a picture of another kind, for the truncated one.
    sktest::WriteBytes(folder + "/images/splash/title.png", sktest::ReadBytes(folder + "/images/menu/banner.png"));
    sktest::WriteText(folder + "/cfg/splash.cfg", sktest::ReadText(folder + "/cfg/splash.cfg") +
                                                      "[splashpages]\nsplash2img=images/splash/title.png\n");
    c.breakIt(folder);
    GameRun::Environment environment = c.environment;
    // Data and the single-instance lock of their own: the copies run side by side.
    environment.emplace_back("XDG_DATA_HOME", folder + "/data");
    environment.emplace_back("XDG_RUNTIME_DIR", folder);
    runs.push_back({folder, std::make_unique<GameRun>(folder, environment)});
  }

  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string log = runs[i].folder + "/data/Brindlewick/Tanglor3/debug.txt";
    // Into the main menu: every picture, font and group has been read.
    ASSERT_TRUE(shelltest::WaitForText(log, "Splash state 23")) << cases[i].name << "\n" << sktest::ReadText(log);
    EXPECT_TRUE(runs[i].game->Running()) << cases[i].name;
    runs[i].game->Signal(SIGTERM);
    EXPECT_EQ(runs[i].game->Wait(), 0) << cases[i].name << runs[i].game->Output();
    const std::string text = sktest::ReadText(log);
    for (const std::string& line : cases[i].lines)
      EXPECT_NE(text.find(line), std::string::npos) << cases[i].name << ": no line \"" << line << "\"\n" << text;
  }
}

// A garbled players file is named, once; the menu opens all the same, with
// the first player a new file gets.
TEST(BrokenContent, AGarbledPlayersFileIsNamedAndTheMenuOpens) {
  const std::string folder = shelltest::MakeGameFolder("broken-players");
  ASSERT_FALSE(folder.empty()) << sktest::ContentMissing();
  Garble(folder + "/players.cfg", folder + "/images/menu/banner.png");
  GameRun game(folder);
  ASSERT_TRUE(shelltest::WaitForLog("Splash state 23")) << shelltest::Log() << game.Output();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Output();
  const std::string log = shelltest::Log();
  const std::string line = "No section in configuration file players.cfg";
  EXPECT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line), log.rfind(line)) << "once\n" << log;
}
