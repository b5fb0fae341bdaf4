// The framework's start-up and shut-down under the dummy drivers, the exit
// messages, the command line and the start-up checks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/CommandLine.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/WebUpdater.h"
#include "stagekit2/platform/InstanceLock.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Script.h"
#include "tests/core/LocalHttpServer.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/TestSupport.h"

namespace {

using sktest::LogText;

// A small content set: the configuration list, game options and players.
void WriteStartUpFiles() {
  ::mkdir("cfg", 0755);
  sktest::WriteText("cfg/configs.cfg", "[FirstCfgs]\nCFG_FIRST=cfg/first.cfg\n[Cfgs]\nCFG_SKIN=cfg/skin.cfg\n");
  sktest::WriteText("cfg/first.cfg", "[first]\nvalue=1\n");
  sktest::WriteText("cfg/skin.cfg", "[controllabel]\nfont=FONT_DEFAULT\n");
  sktest::WriteText("game.cfg",
                    "[game]\nappwidth=320\nappheight=240\nfullscreen=0\ndebugAllowed=1\nusedebugvar=1\n"
                    "checkcpu=0\n");
  sktest::WriteText("players.cfg", "[players]\nAnna=1\n");
}

// Derived as a game derives its application object (the framework's public
// constructor does the start-up); quits through a pushed close event once it
// has drawn a few frames.
class HeadlessGame : public Framework {
 public:
  HeadlessGame() { SetMyTitle(u"Headless"); }
  void DoIt() override {
    Framework::DoIt();
    if (++frames == 3) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  int frames = 0;
};

TEST(FrameworkStartUp, RunsHeadlessAndQuitsCleanlyOnAClose) {
  WriteStartUpFiles();
  Debug::SetProductName(u"Tanglor3");
  const std::string cwd = sktest::WorkDir();
  // A test before this one may have switched the log off; it opens now, not mid-way.
  Debug::_AllowDebugDotText = true;
  { Debug open(u"open", 0); }
  const size_t mark = LogText().size();
  int code = -99;
  {
    HeadlessGame game;
    EXPECT_EQ(Framework::GetApp(), &game);
    ASSERT_NE(game.GetGameOptions(), nullptr);
    EXPECT_EQ(game.GetAppWidth(), 320);
    EXPECT_NE(Resources::GetCfg(u"CFG_FIRST"), nullptr) << "FirstCfgs registered";
    EXPECT_EQ(game.GetThemeConfig(), Resources::GetCfg(u"CFG_SKIN")) << "Cfgs registered";
    ASSERT_NE(game.GetPlayers(), nullptr);
    EXPECT_EQ(game.GetPlayers()->ContainsPlayer(u"anna"), u"Anna") << "players.cfg read";
    EXPECT_GE(game.GetSessionId(), 0);
    EXPECT_EQ(game.GetAccessLevel(), Framework::kPlayer);

    char program[] = "Tanglor3";
    char* argv[] = {program, nullptr};
    code = Application::Execute(1, argv);
    EXPECT_EQ(game.frames, 3);
    ASSERT_NE(game.GetAnimationManager(), nullptr);
    EXPECT_EQ(game.GetAnimationManager()->GetW(), 320);
    EXPECT_EQ(game.GetAnimationManager()->GetH(), 240);
    EXPECT_FALSE(game.GetAnimationManager()->MasterInput()) << "the main stage starts with its input off";
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Framework::GetApp(), nullptr);
  char now[4096];
  ASSERT_NE(getcwd(now, sizeof now), nullptr);
  EXPECT_EQ(std::string(now), cwd) << "the working directory never changes";

  // The start-up order as the log tells it.
  const std::string log = LogText().substr(mark);
  const char* order[] = {"Framework version: 3.002",
                         "Tanglor3 Version:",
                         "Note: Flash player wasn't initialized.",
                         "Hardware Surfaces available: ",
                         "Session ID",
                         "Center at ",
                         "Display format: BitsPerPixel: ",
                         "Display format: Ashift: ",
                         "Exiting with code "};
  size_t at = 0;
  for (const char* line : order) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    at = found;
  }
  for (const char* made : {"game.cfg", "players.cfg", "cfg/configs.cfg", "cfg/first.cfg", "cfg/skin.cfg"}) {
    std::remove(made);
    std::remove((File::GetAppDataFolderAsString() + made).c_str());
  }
}

// The close box: a running script is sent to its quit state; without one the
// program quits with 0.
TEST(FrameworkStartUp, CloseBoxAsksTheScriptToQuitOrQuits) {
  sktest::StandInFramework app;
  SDL_Event close{};
  close.type = SDL_QUIT;
  {
    Script script(nullptr);
    app.SetScript(&script);
    EXPECT_FALSE(app.OnWindowEvent(close)) << "the close event is dropped";
    EXPECT_EQ(script.GetNextState(), 90);
    EXPECT_FALSE(Application::IsQuitting());
    app.SetScript(nullptr);
  }
  EXPECT_TRUE(app.OnWindowEvent(close));
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Application::GetQuitCode(), 0);
  EXPECT_TRUE(Framework::IsExiting());
  SDL_Event again = close;
  EXPECT_TRUE(app.OnWindowEvent(again)) << "while exiting every event passes";
}

// A clock whose pauses pass at once.
uint32_t g_now = 0;
uint32_t Now() { return g_now; }
void Pause(uint32_t ms) { g_now += ms; }

TEST(FrameworkStartUp, ShutDownStopsAnUpdateRequestThatDoesNotEnd) {
  LocalHttpServer silent("", true);
  sktest::WriteText("services.cfg", "[WebServices]\nupdatehost=127.0.0.1\nupdateport=" +
                                        std::to_string(silent.Port()) + "\ntimeout=600000\n");
  Resources::RegisterCfg(new ConfigFile(u"services.cfg"), u"CFG_GLOBALS");
  Debug::_AllowDebugDotText = true;
  const size_t mark = LogText().size();
  Ticks::Replace(&Now, &Pause);
  {
    sktest::StandInFramework app;
    app.CreateNewWebUpdater(WebUpdater::kVersionCheck, u"", u"");
    ASSERT_TRUE(app.GetWebUpdater()->IsRunning());
  }  // waits its 5000 ms, then stops the request and its thread before the object goes
  Ticks::Replace(nullptr, nullptr);
  EXPECT_GT(g_now, 5000u);
  EXPECT_NE(LogText().find("Web Updater Did not Quit Properly!", mark), std::string::npos);
  Resources::DestroyCfgs();
}

TEST(FrameworkStartUp, ExitMessagesForNegativeQuitCodes) {
  const struct {
    int code;
    const char16_t* text;
  } cases[] = {{-1, u"SDL initialization failed."}, {-2, u"Only one copy of the game can run."},
               {-3, u"Internal error."},            {-4, u"Initialization failed."},
               {-5, u"Internal error."},            {-10, u"Internal error."},
               {-7, u""},                           {0, u""},
               {3, u""}};
  for (const auto& c : cases) EXPECT_EQ(Framework::ExitMessageText(c.code), c.text) << c.code;

  // The message goes to standard error and to the log; a clean exit shows none.
  Application::Quit(-2);
  testing::internal::CaptureStderr();
  Framework::ExitChecks();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Application: Only one copy of the game can run.\n");
  Application::Quit(0);
  testing::internal::CaptureStderr();
  Framework::ExitChecks();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The tests after this one find the log open with its crash marker, as in a running program.
  { Debug reopen(u"reopen", 0); }
  Debug::WriteSemaphoreFile(File::GetAppDataFolder() + u"crash.txt");
}

TEST(FrameworkStartUp, CommandLineArguments) {
  const CommandLine line({u"game", u"-op", u"level3", u"save.sav", u"other.sav"});
  EXPECT_EQ(line.OpParamIndexes(), std::vector<int>{2});
  EXPECT_EQ(line.SavedGame(), u"save.sav");
  EXPECT_FALSE(line.MediaCenterLaunch());

  EXPECT_TRUE(CommandLine({u"game", u"-MCL"}).MediaCenterLaunch());
  EXPECT_TRUE(CommandLine({u"game", u"-mcl"}).SavedGame().empty());
  EXPECT_TRUE(CommandLine({u"game", u"-op"}).OpParamIndexes().empty()) << "no index past the list";

  std::vector<std::u16string> many(14, u"x");
  many[12] = u"-mcl";
  const CommandLine longLine(many);
  EXPECT_EQ(longLine.Count(), CommandLine::kMaxArgs);
  EXPECT_FALSE(longLine.MediaCenterLaunch()) << "arguments past the tenth are not read";
}

// Takes the lock of name in a child process: 0 when it got it, 1 when
// another process holds it, 2 when the lock file cannot be made.
int LockInChild(const std::string& name, const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    std::string cannotMake;
    _exit(Platform::TakeInstanceLock(name, folder, &cannotMake) ? 0 : cannotMake.empty() ? 1 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FrameworkStartUp, SingleInstanceLockHoldsAgainstAnotherProcess) {
  const std::string name = "sktest-" + std::to_string(getpid());
  const std::string data = File::GetAppDataFolderAsString();
  ASSERT_TRUE(Platform::TakeInstanceLock(name, data));
  EXPECT_TRUE(Platform::TakeInstanceLock(name, data)) << "the holder may ask again";
  EXPECT_EQ(LockInChild(name, data), 1) << "a second copy is refused";
  EXPECT_EQ(LockInChild(name + "-other", data), 0) << "another program runs";

  // The program's own lock is named after program, host and user.
  EXPECT_TRUE(Framework::OkToRun(-1, u"", true));
  const std::u16string expected = u"-" + Text::Widen(Platform::HostName()) + u"-" + Text::Widen(Platform::UserName());
  ASSERT_GT(Framework::_mutexName.size(), expected.size());
  EXPECT_EQ(Framework::_mutexName.substr(Framework::_mutexName.size() - expected.size()), expected);
  // Named after the program that runs it (test_core, or the thread checker's program).
  EXPECT_EQ(Framework::_applicationName, Text::Widen(program_invocation_short_name));
  EXPECT_EQ(LockInChild(Text::Narrow(Framework::_mutexName), data), 1);
  EXPECT_TRUE(Framework::OkToRun(-1, u"", false));
  EXPECT_TRUE(Framework::OkToRun(1, u"", false)) << "every system here is new enough";
}

// A data folder the lock cannot be made in is no sign of another copy: the
// answer names the file and the system's reason, for the start to say.
TEST(FrameworkStartUp, ALockThatCannotBeMadeIsToldApartFromAnotherCopy) {
  const std::string file = sktest::WorkDir() + "/lock-through-a-file";
  sktest::WriteText(file, "not a folder");
  const std::string name = "sktest-unmade-" + std::to_string(getpid());
  for (const std::string& folder : {file + "/", file + "/data/Brindlewick/Game/"}) {
    SCOPED_TRACE(folder);
    std::string cannotMake = "stale";
    EXPECT_FALSE(Platform::TakeInstanceLock(name, folder, &cannotMake));
    EXPECT_EQ(cannotMake, Platform::InstanceLockPath(name, folder) + " (Not a directory)");
    EXPECT_EQ(LockInChild(name, folder), 2);
  }
}

TEST(FrameworkStartUp, ExclusionNames) {
  EXPECT_EQ(Framework::CreateExclusionName(u"x", 0), u"x");
  EXPECT_EQ(Framework::CreateExclusionName(u"x", 7), u"x");
  EXPECT_EQ(Framework::CreateExclusionName(u"x", -1), u"x");
  EXPECT_EQ(Framework::CreateExclusionName(u"x", 2).size(), 1u + 1u + 16u);
  EXPECT_EQ(Framework::CreateExclusionName(u"Game", 3),
            u"Game-" + Text::Widen(Platform::HostName()) + u"-" + Text::Widen(Platform::UserName()));
}

}  // namespace

// The only copy on its data folder removes what killed saves left: the
// temporary files (".NAME.XXXXXX", six letters or digits) of the files the
// program writes, and of those only. A player's own file of that shape, of a
// name the program never writes, stays.
TEST(LeftoverTemporaries, OnlyThoseOfTheFilesTheProgramWritesAreRemoved) {
  ::mkdir("cfg", 0755);
  ::mkdir("images", 0755);
  sktest::WriteText("cfg/help.cfg", "[s]\n");
  sktest::WriteText("images/a.png", "png");
  // The players file lists Robin, and a name above Latin-1 (a hand edit
  // in UTF-8 with its mark).
  sktest::WriteText("players.cfg", "\xEF\xBB\xBF[info]\nn=3\n[players]\nRobin=1\n\xE5\xBC\xA0\xE4\xBC\x9F=2\n");
  const std::string data = File::GetAppDataFolderAsString();
  ::mkdir((data + "cfg").c_str(), 0755);
  ::mkdir((data + "images").c_str(), 0755);
  const struct {
    const char* name;  // in the data folder
    bool removed;
  } cases[] = {
      {".game.cfg.Ab12cd", true},
      {".players.cfg.Zz99zz", true},
      {".players.cfge.q1W2e3", true},
      {".registry.dat.000000", true},
      {".Robin.plr.Ab12cd", true},
      {".Robin.plre.AAAAAA", true},
      {".Robin.plrb.x1y2z3", true},
      {".#5f20#4f1f.plre.Ab12cd", true},
      {"cfg/.help.cfge.Ab12cd", true},
      {"cfg/.help.cfg.Ab12cd", true},
      {"images/.a.pnge.Ab12cd", true},
      // A file of no player, or one the program never writes.
      {".old-save.plr.backup", false},
      {".settings.cfg.bak123", false},
      {".Bob.plr.Ab12cd", false},
      {". \x1f.plr.Ab12cd", false},
      {".notes.backup", false},
      {"cfg/.mine.cfg.Ab12cd", false},
      {"images/.a.png.backup", false},
      // Not the shape of a temporary file.
      {".Robin.plr.Ab12c", false},
      {".Robin.plr.Ab12cde", false},
      {".Robin.plr.Ab-2cd", false},
      {"Robin.plr.Ab12cd", false},
  };
  for (const auto& c : cases) sktest::WriteText(data + c.name, "half a save");
  const size_t mark = LogText().size();
  ASSERT_TRUE(Framework::OkToRun(-1, u"", true));
  const std::string log = LogText().substr(mark);
  for (const auto& c : cases) {
    EXPECT_EQ(sktest::PathExists(data + c.name), !c.removed) << c.name;
    EXPECT_EQ(log.find(std::string("Removed ") + c.name + ", left by a save that did not finish") != std::string::npos,
              c.removed)
        << c.name << "\n"
        << log;
  }
}
