// Where Tanglor3 finds its content, wherever it is started: the working
// folder when it holds it, else beside the program (as a build keeps it),
// else where the program is installed (../share/tanglor3 from its folder);
// wherever it is, the content stays as it was (no copies beside its
// pictures). Started where there is none, or in a folder without the menu's
// fonts or pictures, it ends at once with a status other than 0 and says on standard
// error which folder it looked in, however much an earlier run left in the
// data folder.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shell/GameRun.h"
#include "tests/support/TestSupport.h"

using shelltest::Count;
using shelltest::GameRun;
using shelltest::kWindowOpen;

namespace {

constexpr const char* kProgram = SK_BINARY_DIR "/Tanglor3";

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// A tree of its own: the built program copied to root/bin/tanglor3, named
// as installed (it finds the library where it was built), and an empty
// folder to start it from, root/elsewhere.
struct Tree {
  std::string root;
  std::string Program() const { return root + "/bin/tanglor3"; }
  std::string Elsewhere() const { return root + "/elsewhere"; }
};

// The data folder of the program named as installed.
std::string InstalledDataFolder() { return std::string(std::getenv("XDG_DATA_HOME")) + "/Brindlewick/tanglor3/"; }

Tree MakeTree(const std::string& name) {
  Tree tree{sktest::WorkDir() + "/" + name};
  if (!Shell("mkdir -p '" + tree.root + "/bin' '" + tree.Elsewhere() + "' && cp '" + kProgram + "' '" + tree.Program() +
           "'"))
    tree.root.clear();
  return tree;
}

// A game folder (content/ with the shell's fixture) of the given name, linked
// from root/relative; its log stays in it (local files forced), so the log
// shows which folder the program settled in.
std::string PlaceContent(const Tree& tree, const std::string& name, const std::string& relative) {
  const std::string game = shelltest::MakeGameFolder(name);
  if (game.empty()) return {};
  sktest::WriteText(game + "/forceLocal", "");
  if (!Shell("mkdir -p \"$(dirname '" + tree.root + "/" + relative + "')\" && ln -s '" + game + "' '" + tree.root + "/" +
           relative + "'"))
    return {};
  return game;
}

}  // namespace

TEST(ContentFolder, FoundBesideTheProgramOrWhereItIsInstalledAndTheWorkingFolderComesFirst) {
  struct Case {
    const char* name;
    const char* content;     // where the content lies, from the tree's root
    bool startedInIt;        // the working folder is that content
    const char* alsoThere;   // other content that must stay unused, or null
  };
  const Case cases[] = {
      {"beside", "bin/content", false, nullptr},
      {"installed", "share/tanglor3", false, nullptr},
      {"working", "mine", true, "share/tanglor3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tree tree = MakeTree(std::string("found-") + c.name);
    ASSERT_FALSE(tree.root.empty());
    const std::string game = PlaceContent(tree, std::string("game-") + c.name, c.content);
    ASSERT_FALSE(game.empty()) << sktest::ContentMissing();
    const std::string other =
        c.alsoThere ? PlaceContent(tree, std::string("other-") + c.name, c.alsoThere) : std::string();
    // The built game's data folder, whose name differs only in case, is
    // there too: the installed program makes and locks its own.
    ASSERT_TRUE(Shell("mkdir -p '" + std::string(std::getenv("XDG_DATA_HOME")) + "/Brindlewick/Tanglor3'"));
    GameRun run(c.startedInIt ? game : tree.Elsewhere(), {}, tree.Program());
    // The first splash page shows: its picture is loaded.
    ASSERT_TRUE(shelltest::WaitForText(game + "/debug.txt", "Splash state 3")) << run.Output();
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), 0) << run.Output();
    EXPECT_FALSE(sktest::PathExists(game + "/images/splash/brindlewick.jpge")) << "no copy beside its pictures";
    EXPECT_TRUE(sktest::PathExists(InstalledDataFolder())) << "its own data folder";
    if (!other.empty()) {
      EXPECT_FALSE(sktest::PathExists(other + "/debug.txt")) << "the working folder's content comes first";
    }
  }
}

// As a player who ran the game once finds it after moving its program: the
// data folder holds the copies of the configuration files an earlier run
// made, and they lead to no picture or font.
TEST(ContentFolder, NoneFoundEndsAtOnceNamingEachFolderLookedIn) {
  const Tree tree = MakeTree("none");
  ASSERT_FALSE(tree.root.empty());
  const std::string game = shelltest::MakeGameFolder("none-earlier");
  ASSERT_FALSE(game.empty()) << sktest::ContentMissing();
  {
    GameRun earlier(game, {}, tree.Program());
    ASSERT_TRUE(shelltest::WaitForText(InstalledDataFolder() + "debug.txt", kWindowOpen)) << earlier.Output();
    earlier.Signal(SIGTERM);
    ASSERT_EQ(earlier.Wait(), 0) << earlier.Output();
  }
  ASSERT_TRUE(sktest::PathExists(InstalledDataFolder() + "cfg/configs.cfge")) << "the earlier run's copy";
  const std::string earlierLog = sktest::ReadText(InstalledDataFolder() + "debug.txt");

  GameRun run(tree.Elsewhere(), {}, tree.Program());
  const int status = run.Wait();
  EXPECT_EQ(status, 1) << run.Output();
  const std::string said = "tanglor3: The game finds its content (cfg/configs.cfg) in none of these folders: " +
                           tree.Elsewhere() + "/, " + tree.root + "/bin/content/, " + tree.root +
                           "/share/tanglor3/: it ends here\n";
  EXPECT_EQ(run.Output(), said);
  EXPECT_EQ(sktest::ReadText(InstalledDataFolder() + "debug.txt"), earlierLog) << "nothing started: no log, no window";
}

// A working folder that holds the list of files but lost what the menu
// shows first: the start ends before a window that nothing would fill.
TEST(ContentFolder, AFolderWithoutTheMenusFontsOrPicturesEndsSayingWhich) {
  struct Case {
    const char* name;
    const char* removed;
    const char* what;  // what the line names
    const char* list;  // the list of them
    const char* one;   // one of the files it names
  };
  const Case cases[] = {
      {"fonts", "fonts", "the menu's fonts", "cfg/fonts.cfg [Fonts]", "fonts/DejaVuSans"},
      {"pictures", "images", "the menu's pictures", "cfg/images.cfg [mainmenuimages]", "images/menu/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string game = shelltest::MakeGameFolder(std::string("lacking-") + c.name);
    ASSERT_FALSE(game.empty()) << sktest::ContentMissing();
    ASSERT_TRUE(Shell("rm -r '" + game + "/" + c.removed + "'"));
    GameRun run(game);
    const int status = run.Wait();
    EXPECT_GT(status, 0) << "ends by itself, and not as a success" << run.Output();
    for (int signal : {SIGABRT, SIGSEGV, SIGKILL}) EXPECT_NE(status, 128 + signal) << "not by a signal" << run.Output();
    // "... none of the N files ...": N follows the content.
    const std::vector<std::string> parts = {std::string("The game cannot run without ") + c.what + ": none of the ",
                                            std::string(" files ") + c.list + " names is in " + game + "/ (" + c.one,
                                            ", for one): it ends here"};
    for (const std::string& text : {run.Output(), shelltest::Log()}) {
      for (const std::string& part : parts) EXPECT_EQ(Count(text, part), 1u) << part << "\n" << text;
    }
    EXPECT_EQ(Count(shelltest::Log(), kWindowOpen), 0u) << shelltest::Log();
  }
}
