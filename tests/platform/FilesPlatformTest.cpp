// The platform layer's file services: path resolution, folders, renames,
// replacing writes and where data lives.
#include <gtest/gtest.h>

#include <dirent.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "stagekit2/platform/DataFolders.h"
#include "stagekit2/platform/FileSizeLimit.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/Folders.h"
#include "stagekit2/platform/InstanceLock.h"
#include "stagekit2/platform/Notice.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ProgramFile.h"
#include "stagekit2/platform/Rename.h"
#include "stagekit2/platform/ReplaceFile.h"
#include "stagekit2/platform/Ticks.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> g_notices;
void Collect(const std::string& text) { g_notices.push_back(text); }

// Every file is the caller's.
bool Any(const std::string&) { return true; }

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(dir);
  }
  return names;
}

TEST(Paths, BackslashesAndCaseFallback) {
  ASSERT_TRUE(Platform::CreateFolderChain("Cfg/Sub"));
  sktest::WriteText("Cfg/Sub/Menu.cfg", "x");
  const std::string abs = sktest::WorkDir();
  const struct {
    std::string asked, found;
    bool noticed;
  } cases[] = {
      {"Cfg\\Sub\\Menu.cfg", "Cfg/Sub/Menu.cfg", false},
      {"cfg\\sub\\menu.CFG", "Cfg/Sub/Menu.cfg", true},
      {"CFG/new.cfg", "Cfg/new.cfg", true},           // a new file in a folder that exists
      {"cfg/Missing/Menu.cfg", "Cfg/Missing/Menu.cfg", true},  // after a miss, as written
      {"nothing/at/all", "nothing/at/all", false},
      {abs + "/cfg/SUB/menu.cfg", abs + "/Cfg/Sub/Menu.cfg", true},
      {"./cfg//sub/../Sub/menu.cfg", "./Cfg//Sub/../Sub/Menu.cfg", true},
      {"", "", false},
  };
  Platform::SetNoticeSink(&Collect);
  for (const auto& c : cases) {
    g_notices.clear();
    EXPECT_EQ(Platform::ResolvePath(c.asked), c.found) << c.asked;
    EXPECT_EQ(g_notices.size(), c.noticed ? 1u : 0u) << c.asked;
  }
  Platform::SetNoticeSink(nullptr);
  EXPECT_TRUE(Platform::IsAbsolutePath("\\x"));
  EXPECT_FALSE(Platform::IsAbsolutePath("x/y"));
}

TEST(Folders, ChainMadeByPathWithoutChangingDirectory) {
  char before[4096];
  ASSERT_TRUE(getcwd(before, sizeof before));
  EXPECT_TRUE(Platform::CreateFolderChain("a\\\\b//c/"));
  EXPECT_TRUE(Platform::IsFolder("a/b/c"));
  EXPECT_TRUE(Platform::CreateFolderChain("a/b/c"));  // already there
  EXPECT_TRUE(Platform::CreateFolderChain(sktest::WorkDir() + "/abs/one"));
  EXPECT_TRUE(Platform::IsFolder("abs/one"));
  sktest::WriteText("a/file", "x");
  EXPECT_FALSE(Platform::CreateFolderChain("a/file/below"));
  EXPECT_FALSE(Platform::CreateFolder("a/b"));
  EXPECT_TRUE(Platform::CreateFolder("a/b2"));
  // A folder the program names itself is made by that name even beside one
  // that differs only in case, which the case fallback would take instead.
  EXPECT_TRUE(Platform::CreateFolderChain("A/B/c"));
  EXPECT_FALSE(sktest::PathExists("A"));
  EXPECT_TRUE(Platform::CreateFolderChainAsNamed("A/B/c"));
  EXPECT_TRUE(sktest::PathExists("A/B/c"));
  EXPECT_TRUE(sktest::PathExists("a/b/c"));
  char after[4096];
  ASSERT_TRUE(getcwd(after, sizeof after));
  EXPECT_STREQ(before, after);
}

TEST(Rename, NeverReplacesAnExistingFile) {
  sktest::WriteText("debug.txt", "new log");
  sktest::WriteText("LastCrash.txt", "old crash");
  EXPECT_FALSE(Platform::RenameNoReplace("debug.txt", "LastCrash.txt"));
  EXPECT_EQ(sktest::ReadText("LastCrash.txt"), "old crash");
  EXPECT_EQ(sktest::ReadText("debug.txt"), "new log");
  EXPECT_TRUE(Platform::RenameNoReplace("debug.txt", "crash_01_02_2024_1200.txt"));
  EXPECT_FALSE(sktest::PathExists("debug.txt"));
  EXPECT_EQ(sktest::ReadText("crash_01_02_2024_1200.txt"), "new log");
  EXPECT_FALSE(Platform::RenameNoReplace("missing.txt", "other.txt"));
}

TEST(ReplaceFile, OldFileStaysUntilEverythingIsWritten) {
  ASSERT_TRUE(Platform::CreateFolderChain("r"));
  sktest::WriteText("r/p.cfg", "old");
  {
    Platform::ReplaceFile write;
    FILE* out = write.Begin("r/p.cfg");
    ASSERT_NE(out, nullptr);
    std::fputs("half", out);
    write.MarkFailed();
    EXPECT_FALSE(write.Commit());
  }
  EXPECT_EQ(sktest::ReadText("r/p.cfg"), "old");
  {
    Platform::ReplaceFile abandoned;
    ASSERT_NE(abandoned.Begin("r/p.cfg"), nullptr);
    std::fputs("lost", abandoned.Stream());
  }
  EXPECT_EQ(sktest::ReadText("r/p.cfg"), "old");
  {
    Platform::ReplaceFile write;
    FILE* out = write.Begin("R\\P.cfg");
    ASSERT_NE(out, nullptr);
    std::fputs("new", out);
    EXPECT_TRUE(write.Commit());
  }
  EXPECT_EQ(sktest::ReadText("r/p.cfg"), "new");
  EXPECT_EQ(FilesIn("r"), std::vector<std::string>{"p.cfg"});
  Platform::ReplaceFile nowhere;
  EXPECT_EQ(nowhere.Begin("no/such/folder/f"), nullptr);
}

// The mode of the file replaced stays; what stands there and is no file (a
// link to a device, which anyone may write) lends the new file no mode.
TEST(ReplaceFile, KeepsTheModeOfAFileOnly) {
  ASSERT_TRUE(Platform::CreateFolderChain("m"));
  sktest::WriteText("m/own.plr", "old");
  ASSERT_EQ(::chmod("m/own.plr", 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", "m/device.plr"), 0);
  const struct {
    const char* path;
    mode_t mode;
  } cases[] = {{"m/own.plr", 0600}, {"m/device.plr", 0644}, {"m/new.plr", 0644}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Platform::ReplaceFile write;
    FILE* out = write.Begin(c.path);
    ASSERT_NE(out, nullptr);
    std::fputs("new", out);
    ASSERT_TRUE(write.Commit());
    struct stat st;
    ASSERT_EQ(::lstat(c.path, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link gives way to the file";
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
}

// A killed save leaves its temporary file; the next start takes it away, and
// nothing else: not the file it would have replaced, nor a name merely like it.
TEST(ReplaceFile, UnfinishedReplacementsAreRemoved) {
  ASSERT_TRUE(Platform::CreateFolderChain("u/sub"));
  for (const char* name : {".Robin.plre.ab12CD", ".game.cfg.Xy34zz", "Robin.plre", "game.cfg", ".hidden", ".a.b.c",
                           ".game.cfg.ab-12x", "plain.XXXXXX"})
    sktest::WriteText(std::string("u/") + name, "x");
  ASSERT_TRUE(Platform::CreateFolderChain("u/.folder.abcdef"));
  {
    Platform::ReplaceFile killed;
    ASSERT_NE(killed.Begin("u/players.cfg"), nullptr);
    std::vector<std::string> removed = Platform::RemoveUnfinishedReplacements("u", false, Any);
    std::sort(removed.begin(), removed.end());
    // The two left over, and one being written (the caller holds the lock: no writer is running).
    ASSERT_EQ(removed.size(), 3u);
    EXPECT_EQ(removed[0], ".Robin.plre.ab12CD");
    EXPECT_EQ(removed[1], ".game.cfg.Xy34zz");
    EXPECT_EQ(removed[2].rfind(".players.cfg.", 0), 0u);
    killed.Abandon();
  }
  std::vector<std::string> left = FilesIn("u");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".a.b.c", ".folder.abcdef", ".game.cfg.ab-12x", ".hidden", "Robin.plre",
                                            "game.cfg", "plain.XXXXXX", "sub"}));
  EXPECT_TRUE(Platform::RemoveUnfinishedReplacements("no/such/folder", false, Any).empty());
}

// The scrambled copies' folders keep the temporary files of their saves too:
// those go with the folder's own, named below it; links are not followed.
TEST(ReplaceFile, UnfinishedReplacementsBelowTheFolderAreRemovedOnlyWhenAsked) {
  ASSERT_TRUE(Platform::CreateFolderChain("w/cfg/minigames"));
  ASSERT_TRUE(Platform::CreateFolderChain("elsewhere"));
  for (const char* name : {"w/.game.cfg.Ab12cd", "w/cfg/.help.cfge.Xy34zz", "w/cfg/help.cfge",
                           "w/cfg/minigames/.lights.cfge.q1w2e3", "w/cfg/minigames/.keep", "elsewhere/.other.cfg.abcdef"})
    sktest::WriteText(name, "x");
  ASSERT_EQ(::symlink("../elsewhere", "w/cfg/linked"), 0);
  EXPECT_EQ(Platform::RemoveUnfinishedReplacements("w", false, Any), std::vector<std::string>{".game.cfg.Ab12cd"});
  EXPECT_TRUE(sktest::PathExists("w/cfg/.help.cfge.Xy34zz")) << "not below the folder unless asked";
  std::vector<std::string> removed = Platform::RemoveUnfinishedReplacements("w", true, Any);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"cfg/.help.cfge.Xy34zz", "cfg/minigames/.lights.cfge.q1w2e3"}));
  EXPECT_EQ(FilesIn("w/cfg/minigames"), std::vector<std::string>{".keep"});
  EXPECT_TRUE(sktest::PathExists("w/cfg/help.cfge"));
  EXPECT_TRUE(sktest::PathExists("elsewhere/.other.cfg.abcdef")) << "a link leads out of the folder";
}

// Only the caller knows which files it writes: a name merely shaped like a
// temporary file of a save (".notes.backup") is asked about with its path,
// and stays unless the caller writes that file.
TEST(ReplaceFile, OnlyTemporaryFilesOfTheCallersFilesAreRemoved) {
  ASSERT_TRUE(Platform::CreateFolderChain("v/cfg"));
  for (const char* name : {"v/.notes.backup", "v/cfg/.mine.config", "v/.game.cfg.Ab12cd", "v/cfg/.help.cfge.Xy34zz"})
    sktest::WriteText(name, "x");
  std::vector<std::string> asked;
  std::vector<std::string> removed = Platform::RemoveUnfinishedReplacements("v", true, [&asked](const std::string& file) {
    asked.push_back(file);
    return file == "game.cfg" || file == "cfg/help.cfge";
  });
  std::sort(removed.begin(), removed.end());
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(removed, (std::vector<std::string>{".game.cfg.Ab12cd", "cfg/.help.cfge.Xy34zz"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"cfg/help.cfge", "cfg/mine", "game.cfg", "notes"}));
  EXPECT_TRUE(sktest::PathExists("v/.notes.backup"));
  EXPECT_TRUE(sktest::PathExists("v/cfg/.mine.config"));
}

// Only an absolute path is a base folder: a relative HOME would put the data
// folder inside whatever folder the game started in (and every path of the
// file rule, which adds the data folder to a relative path, twice).
TEST(DataFolders, XdgDataHomeThenHomeEachOnlyWhenAbsolute) {
  const std::string home = std::getenv("HOME");
  const std::string xdg = std::getenv("XDG_DATA_HOME");
  const passwd* entry = getpwuid(getuid());
  ASSERT_TRUE(entry && entry->pw_dir && entry->pw_dir[0] == '/') << "this user has no home of their own";
  const std::string own = std::string(entry->pw_dir) + (std::string(entry->pw_dir).ends_with('/') ? "" : "/");
  const struct {
    const char* xdgValue;   // null: unset
    const char* homeValue;  // null: as the test runs
    std::string folder;
    bool fromEnvironment;
  } cases[] = {
      {"/data/x", nullptr, "/data/x/", true},
      {"relative/ignored", nullptr, home + "/.local/share/", true},
      {nullptr, nullptr, home + "/.local/share/", true},
      {"/data/x", "relative-home", "/data/x/", true},
      {nullptr, "relative-home", own + ".local/share/", false},
      {"relative/ignored", "relative-home", own + ".local/share/", false},
      {nullptr, "", own + ".local/share/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdgValue ? c.xdgValue : "unset") + ", HOME " + (c.homeValue ? c.homeValue : home));
    if (c.xdgValue) setenv("XDG_DATA_HOME", c.xdgValue, 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.homeValue ? c.homeValue : home.c_str(), 1);
    EXPECT_EQ(Platform::CommonAppDataFolder(), c.folder);
    EXPECT_EQ(Platform::DataFolderFromEnvironment(), c.fromEnvironment);
  }
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(Platform::UserProfileFolder(), home + "/");
}

// What may stand where a file belongs. A pipe opened as a file would hold the
// program until someone wrote to it; a device would be read or written as a
// file for ever: only files are opened, and nothing waits.
TEST(OpenRegularFile, OpensFilesOnlyAndNeverWaits) {
  ASSERT_TRUE(Platform::CreateFolderChain("o/folder"));
  sktest::WriteText("o/file", "text");
  ASSERT_EQ(::mkfifo("o/pipe", 0644), 0);
  ASSERT_EQ(::symlink("/dev/null", "o/device-link"), 0);
  ASSERT_EQ(::symlink("file", "o/file-link"), 0);
  const struct {
    const char* path;
    const char* mode;
    bool opens;
    const char* why;  // when refused
  } cases[] = {
      {"o/file", "rb", true, ""},
      {"o/file", "ab", true, ""},
      {"o/file-link", "rb", true, ""},
      {"o/new", "wb", true, ""},
      {"o/missing", "rb", false, "No such file or directory"},
      {"o/folder", "rb", false, "a folder"},
      {"o/folder", "wb", false, "a folder"},
      {"o/pipe", "rb", false, "a pipe"},
      {"o/pipe", "wb", false, "a pipe"},
      {"o/pipe", "ab", false, "a pipe"},
      {"/dev/zero", "rb", false, "a device"},
      {"o/device-link", "wb", false, "a device"},
      {"o/device-link", "r+b", false, "a device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.mode);
    std::string why;
    FILE* file = Platform::OpenRegularFile(c.path, c.mode, &why);
    EXPECT_EQ(file != nullptr, c.opens);
    if (file)
      std::fclose(file);
    else
      EXPECT_EQ(why, c.why);
  }
  EXPECT_EQ(sktest::ReadText("o/file"), "text") << "opened, not emptied";
  EXPECT_TRUE(sktest::PathExists("o/new"));
  EXPECT_FALSE(Platform::OpensForReading("o/folder/none"));
  EXPECT_TRUE(Platform::OpensForReading("o/pipe")) << "at once, without a writer";
}

// A file-size limit (ulimit -f) kills a process by SIGXFSZ at the first write
// past it; survived, the write fails as on a full disk and the process goes on.
TEST(FileSizeLimit, AWritePastTheLimitFailsInsteadOfKilling) {
  for (const bool survive : {false, true}) {
    SCOPED_TRACE(survive ? "survived" : "as it comes");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (survive) Platform::SurviveFileSizeLimit();
      rlimit small{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &small);
      FILE* out = std::fopen("limited.bin", "wb");
      const std::vector<char> bytes(8192, 'x');
      const bool written =
          out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
      ::_exit(!written && errno == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (survive) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "the write fails, as too large, and the process goes on";
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    }
  }
}

// Two starts on one data folder find one lock, whatever runtime folder each is given.
TEST(InstanceLock, InTheProgramsDataFolderWhateverTheRuntimeFolder) {
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  const char* const values[] = {runtime.c_str(), "relative/ignored", "/no/such/folder", "/tmp", nullptr};
  for (const char* value : values) {
    if (value) setenv("XDG_RUNTIME_DIR", value, 1);
    else unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(Platform::InstanceLockPath("game-host-a/b", "/data/prog/"), "/data/prog/game-host-a_b.lock")
        << (value ? value : "unset");
  }
  EXPECT_EQ(Platform::InstanceLockPath("g", ""), "/tmp/g.lock");
  if (runtime.empty()) unsetenv("XDG_RUNTIME_DIR");
  else setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

TEST(ProgramFile, NamesThisProgram) {
  const std::string path = Platform::ProgramFilePath();
  ASSERT_GT(path.size(), 14u);
  EXPECT_EQ(path.substr(path.size() - 14), "/test_platform");
}

TEST(Ticks, CountFromTheFirstUse) {
  const uint32_t first = Platform::Ticks();
  EXPECT_LT(first, 3600u * 1000u);  // from start-up, not from some epoch
  EXPECT_GE(Platform::Ticks(), first);
}

}  // namespace
