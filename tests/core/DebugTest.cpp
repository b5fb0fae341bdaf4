/*
 * Checks the debug log by the text it writes. A test in this process notes the log's length, makes
 * its calls and matches the lines added since against regular expressions. The log, the object
 * ids, the count of live objects and the static switches are shared by the whole process, so a
 * test that flips a switch puts it back. What happens between one run and the next, such as a
 * crash marker left behind or an old log kept, is tested by starting a separate program several
 * times and looking at the files it leaves. The last test writes from several threads at once.
 */
#include "stagekit2/core/Debug.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <thread>
#include <string>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

namespace {

// Ten columns of ticks, a colon and a blank.
const std::string kTime = "[ 0-9]{9}[0-9]: ";

std::string LogPath() { return File::GetAppDataFolderAsString() + "debug.txt"; }

using sktest::LogText;

// The log's lines (split at CR LF) written since the mark.
std::vector<std::string> LinesSince(size_t mark) {
  // The mark must come from the log as it stands: if the log was emptied and is now shorter than
  // the mark, substr throws.
  const std::string text = LogText().substr(mark);
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits at the CR LF pair alone, so a bare line feed stays inside its line; the error block
  // test relies on this. Two CR LF in a row give an empty string, and start ends at the text's
  // size when the last line is closed.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

size_t Mark() { return LogText().size(); }

std::string Id(const Debug& d) { return std::to_string(d.GetObjectId()); }

// The identity in brackets is name, position, size, id and live count: unset fields stay empty, as
// in "(Cast:::id---n)", while the placed object gives "(Box:1,2:3x4:id---n)". A short name
// replaces all of it. Level -99 and DebugRaw leave the identity out.
TEST(Debug, LineForms) {
  Debug cast(u"Cast", 0);
  Debug shorter(u"Long name", 0);
  shorter.SetShortName(u"LN");
  Debug placed(u"Box", 0);
  placed.SetPos(u"1,2");
  placed.SetSize(u"3x4");
  struct Case {
    std::function<void()> write;
    std::string line;  // regular expression of the one line written
  } cases[] = {
      {[&] { cast.DebugVar2(0, u"hello %d %ls", 5, u"you"); },
       kTime + "\\(Cast:::" + Id(cast) + "---[0-9]+\\): hello 5 you"},
      {[&] { shorter.DebugVar2(0, u"x"); }, kTime + "\\(LN\\): x"},
      {[&] { placed.DebugOut(u"moved", 7); }, kTime + "\\(Box:1,2:3x4:" + Id(placed) + "---[0-9]+\\): moved 7"},
      {[&] { cast.DebugOut(u"a", u"b"); }, kTime + "\\(Cast:::[0-9]+---[0-9]+\\): a b"},
      {[&] { cast.DebugVar2(-99, u"abc"); }, kTime + "abc"},
      {[&] { cast.DebugRaw(u"raw 100%"); }, kTime + "raw 100%"},
  };
  for (const auto& c : cases) {
    const size_t mark = Mark();
    c.write();
    const auto lines = LinesSince(mark);
    // Stops the test here, as lines[0] below would not exist if nothing had been written.
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.line))) << lines[0];
  }
}

// The number after the dashes is how many objects live now, not an id: it rises by one while other
// exists and falls back once the block ends. SetId puts its text where the object's own number
// would stand.
TEST(Debug, FullNameCountsLiveObjects) {
  Debug cast(u"Cast", 0);
  cast.SetId(u"17");
  std::string before = Debug::WS2S(cast.GetFullName());
  std::smatch m;
  ASSERT_TRUE(std::regex_match(before, m, std::regex("\\(Cast:::17---([0-9]+)\\)")));
  const int live = std::stoi(m[1]);
  {
    Debug other;
    EXPECT_EQ(Debug::WS2S(cast.GetFullName()), "(Cast:::17---" + std::to_string(live + 1) + ")");
  }
  EXPECT_EQ(Debug::WS2S(cast.GetFullName()), before);
}

// The cases run in order and each starts from the switches the one before left, so none can be
// moved alone. With the log level at 5, a message of level 3 is written and one of level 5 is not,
// while -1 passes. DebugOff(false) silences its own object and DebugOff(true) all of them, which
// DebugOn(false) on b does not lift for a. DebugOut still writes while _AllowDebugDotText is
// false, and its case turns that switch on again. ForceDebugOn reaches the next object built but
// not the one after.
TEST(Debug, GatesOfLevelsAndSwitches) {
  Debug a(u"A", 0);
  Debug b(u"B", 0);
  struct Case {
    std::function<void()> write;
    bool written;
  } cases[] = {
      {[&] { a.DebugVar2(3, u"probe"); }, false},
      {[&] { a.SetLogLevel(5); a.DebugVar2(3, u"probe"); }, true},
      {[&] { a.DebugVar2(5, u"probe"); }, false},
      {[&] { a.DebugVar2(-1, u"probe"); }, true},
      {[&] { a.DebugOff(false); a.DebugVar2(0, u"probe"); }, false},
      {[&] { b.DebugVar2(0, u"probe"); }, true},
      {[&] { a.DebugOut(u"probe"); }, false},
      {[&] { a.DebugOn(false); a.DebugVar2(0, u"probe"); }, true},
      {[&] { b.DebugOff(true); b.DebugOn(false); a.DebugVar2(0, u"probe"); }, false},
      {[&] { b.DebugOn(true); a.DebugVar2(0, u"probe"); }, true},
      {[&] { Debug::_AllowDebugDotText = false; a.DebugVar2(0, u"probe"); }, false},
      {[&] { a.DebugOut(u"probe"); Debug::_AllowDebugDotText = true; }, true},
      {[&] { Debug::ForceDebugOn(); Debug forced(u"F", 0); forced.DebugVar2(9, u"probe"); }, true},
      {[&] { Debug after(u"G", 0); after.DebugVar2(9, u"probe"); }, false},
  };
  int i = 0;
  for (const auto& c : cases) {
    const size_t mark = Mark();
    c.write();
    int probes = 0;
    // Counts the lines holding the word, not all lines, because a message of level -1 comes inside
    // a block of several lines.
    for (const auto& line : LinesSince(mark)) probes += line.find("probe") != std::string::npos;
    EXPECT_EQ(probes, c.written ? 1 : 0) << "case " << i;
    ++i;
  }
}

// The place given to DebugSet is used up by the first error: the second block has the same seven
// lines, but its message carries no code, file or line.
TEST(Debug, ErrorBlockWithSourceHeaderOnce) {
  Debug e(u"E", 0);
  e.DebugSet("a", 12);
  size_t mark = Mark();
  e.DebugVar2(-1, u"boom %d", 3);
  const std::string head = "\\(E:::" + Id(e) + "---[0-9]+\\): ";
  // Seven lines when split at CR LF. The fourth holds the whole message, with its bare line feeds
  // inside.
  std::vector<std::string> want = {
      "\\*\\*\\*ERROR\\*\\*\\*\\*\\*\\*",
      "",
      "\\*\\*\\*ERROR\\*\\*\\*",
      kTime + head + "\n\n----> Code: -1   File: a   Line: 12\n\n\\*\\*\\*Error\\*\\*\\*      boom 3",
      "",
      "\\*\\*\\*ERROR\\*\\*\\*\\*\\*\\*",
      "",
  };
  auto lines = LinesSince(mark);
  ASSERT_EQ(lines.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], std::regex(want[i]))) << lines[i];

  mark = Mark();
  e.DebugVar2(-1, u"again");
  lines = LinesSince(mark);
  ASSERT_EQ(lines.size(), want.size());
  EXPECT_TRUE(std::regex_match(lines[3], std::regex(kTime + head + "again"))) << lines[3];
}

TEST(Debug, CatchBlockKeepsCallerTextVerbatim) {
  const size_t mark = Mark();
  // Conversions in the caller's text must not read arguments that are not there.
  Debug::DebugCatch(u"failed at 100% %s %d %n");
  const auto lines = LinesSince(mark);
  // Five catch lines, one empty line and the seven lines of an error block make 13. The block
  // starts at index 6, so its message, fourth in the block, is at index 9.
  ASSERT_EQ(lines.size(), 13u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[i], "***CATCH-ERROR***");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "***ERROR******");
  EXPECT_TRUE(std::regex_match(lines[9], std::regex(kTime + "\\(:::[0-9]+---[0-9]+\\): failed at 100% %s %d %n")))
      << lines[9];
}

TEST(Debug, BannerNamesFrameworkAndProduct) {
  Debug::SetProductName(u"Tanglor3");
  Debug::SetProductVersion(u"1.0");
  Debug app(u"App", 0);
  const size_t mark = Mark();
  app.DebugInit();
  const auto lines = LinesSince(mark);
  ASSERT_EQ(lines.size(), 5u);
  // The upper rule has 50 dashes and the lower one 49.
  const std::string want[] = {std::string(50, '-'), Debug::WS2S(app.GetCopyright()), "Framework version: 3.002",
                              "Tanglor3 Version: 1.0 (BWK)", std::string(49, '-')};
  for (size_t i = 0; i < 5; ++i) {
    // The time takes 12 characters: ten columns, a colon and a blank. A shorter line would make
    // substr(12) below throw.
    ASSERT_GE(lines[i].size(), 12u);
    EXPECT_TRUE(std::regex_match(lines[i].substr(0, 12), std::regex(kTime)));
    EXPECT_EQ(lines[i].substr(12), want[i]);
  }
}

// An object takes over the DebugVar switch when it is built: quiet comes before the switch is
// turned on and loud while it is on, so loud still writes after it is turned off again. The
// rectangle's numbers follow the text, whose conversions are printed as they stand.
TEST(Debug, RectLineOnlyWithDebugVarAndTextNeverAFormat) {
  Rectangle r(1, -2, 30, 40);
  Debug quiet(u"Q", 0);
  Debug::UseDebugVar(true);
  Debug loud(u"R", 0);
  Debug::UseDebugVar(false);
  const size_t mark = Mark();
  quiet.DebugRect(0, u"skipped", r);
  loud.DebugRect(0, u"area %s%n", r);
  const auto lines = LinesSince(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(kTime + "\\(R:::[0-9]+---[0-9]+\\): area %s%n - 1, -2, 30, 40")))
      << lines[0];
}

// The hook gets the text with its arguments filled in but without time or identity. A message its
// level filters out does not reach it.
TEST(Debug, DebugFinalSeesMessageWithoutIdentity) {
  struct Hooked : Debug {
    Hooked() : Debug(u"H", 0) {}
    void DebugFinal(std::u16string text) override { seen.push_back(text); }
    std::vector<std::u16string> seen;
  } h;
  h.DebugVar2(0, u"n=%d", 4);
  h.DebugVar2(1, u"filtered");
  ASSERT_EQ(h.seen.size(), 1u);
  EXPECT_EQ(h.seen[0], u"n=4");
}

TEST(Debug, ForcedFlushPutsEveryLineOnDiskAtOnce) {
  Debug d(u"D", 0);
  // Writes out what is pending first, so that the forced flush is tested on the one line that
  // follows.
  Debug::DebugFlush();
  Debug::ForceDebugFlush(1);
  d.DebugVar2(0, u"on disk");
  Debug::ForceDebugFlush(0);
  // Reads the file itself, since the test is about what has reached the disk.
  EXPECT_NE(sktest::ReadText(LogPath()).find("on disk\r\n"), std::string::npos);
}

// The file is asked for in another case than it was written: it is found, and the one line logged
// bears the identity "(Platform)", with no id or count.
TEST(Debug, PathsFoundOnlyWithoutCaseAreLogged) {
  Debug d(u"D", 0);
  sktest::WriteText("Mixed.CFG", "x");
  const size_t mark = Mark();
  EXPECT_TRUE(File::Exists(u"mixed.cfg"));
  const auto lines = LinesSince(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(kTime + "\\(Platform\\): path \"mixed.cfg\" found as \"Mixed.CFG\"")))
      << lines[0];
}

// After 99998 the next id is 999, not 0, so an id is unique only until the numbers restart.
TEST(Debug, IdsRestartAfterTheTableIsFull) {
  int last = -1;
  // Each object dies at once, so the ids climb while the live count does not. Earlier tests have
  // used some ids, so the loop stops at the last one and not after a fixed number of turns; the
  // bound ends it should that id never come.
  for (int i = 0; i < 100000 && last != 99998; ++i) last = Debug().GetObjectId();
  ASSERT_EQ(last, 99998);
  EXPECT_EQ(Debug().GetObjectId(), 999);
  EXPECT_EQ(Debug().GetObjectId(), 1000);
}

// Widening extends the sign of a byte, so 0xE9 becomes 0xFFE9 and 0x80 becomes 0xFF80. Narrowing
// keeps the low byte, so 0x0141 becomes 0x41, the letter A. Null gives null, and a text of 300000
// characters comes through at full length.
TEST(Debug, ConversionsWidenBySignAndNarrowToLowByte) {
  Debug d;
  EXPECT_EQ(std::u16string(d.C2W("a\xE9")), u"a\uFFE9");
  EXPECT_EQ(Debug::S2WS("\x80z"), u"\uFF80z");
  EXPECT_EQ(std::string(d.W2C(u"A\u0141")), "A\x41");
  EXPECT_EQ(Debug::WS2S(u"\u00E9x"), "\xE9x");
  EXPECT_EQ(d.C2W(nullptr), nullptr);
  EXPECT_EQ(d.W2C(nullptr), nullptr);
  EXPECT_EQ(Debug::SPN(u"Level", 12), u"Level12");
  const std::string longText(300000, 'q');
  EXPECT_EQ(Text::Length(d.C2W(longText.c_str())), longText.size());
}

// A copy keeps the name but draws a new id, so two live objects do not share one.
TEST(Debug, CopiesTakeTheirOwnId) {
  Debug original(u"Orig", 0);
  Debug copy(original);
  EXPECT_NE(copy.GetObjectId(), original.GetObjectId());
  EXPECT_EQ(copy.GetName(), u"Orig");
}

TEST(Debug, ExitReportListsObjectsLeftAndRemovesMarker) {
  // These five are gone before the report, so they add to the objects used but not to those left.
  for (int i = 0; i < 5; ++i) Debug filler;
  auto* unnamed = new Debug();
  auto* leaky = new Debug(u"Leaky", 0);
  const std::string folder = File::GetAppDataFolderAsString();
  ASSERT_TRUE(sktest::PathExists(folder + "crash.txt"));
  const size_t mark = Mark();
  // Writes the report and removes crash.txt, the sign of a run still open. The two objects must
  // live until after this call to be listed; marks taken before it do not fit the log opened next.
  Debug::CloseDebugFile();
  const std::string text = sktest::ReadText(LogPath()).substr(mark);
  EXPECT_NE(text.find("Object Not Cleaned UP: " + Id(*unnamed) + "-noname\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Object Not Cleaned UP: " + Id(*leaky) + "-Leaky\r\n"), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex("You Left [0-9]+ objects not cleaned up - out of [0-9]+ objects used")));
  EXPECT_FALSE(sktest::PathExists(folder + "crash.txt"));
  delete unnamed;
  delete leaky;
  // An object built afterwards opens a new, emptied log.
  Debug later(u"Later", 0);
  // The match below covers the entire log, so a single older line left in it would fail the test.
  later.DebugVar2(0, u"fresh");
  EXPECT_TRUE(std::regex_match(LogText(), std::regex(kTime + "\\(Later:::[0-9]+---[0-9]+\\): fresh\r\n")));
}

// ---- runs of a whole program ----

void RunProgram(const std::string& args) {
  // The program's path is quoted but args is not: the shell splits it into words and obeys a
  // redirection in it. A failed ASSERT leaves just this function, and the calling test goes on.
  const std::string command = std::string("'") + SK_LOGRUN_PATH + "' " + args;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Gives the names in the folder in no set order, without those that start with a dot. A folder
// that cannot be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(dir);
  }
  return names;
}

// A run without "close" leaves crash.txt behind, and the next start takes that as a crash and
// keeps the old log as LastCrash.txt. FIRST and SECOND both end so, yet LastCrash.txt still holds
// FIRST after the third run.
TEST(DebugRuns, CrashedRunKeepsItsLogAsLastCrash) {
  const std::string folder = sktest::WorkDir() + "/home/.local/share/Brindlewick/sk_logrun/";
  RunProgram("FIRST");
  EXPECT_TRUE(sktest::PathExists(folder + "crash.txt"));
  EXPECT_EQ(sktest::ReadText(folder + "crash.txt"), "1\r\n");
  RunProgram("SECOND");
  EXPECT_NE(sktest::ReadText(folder + "LastCrash.txt").find("FIRST"), std::string::npos);
  EXPECT_EQ(sktest::ReadText(folder + "debug.txt").find("FIRST"), std::string::npos);
  // The kept log is never replaced: this run's predecessor log is emptied.
  RunProgram("THIRD close");
  EXPECT_NE(sktest::ReadText(folder + "LastCrash.txt").find("FIRST"), std::string::npos);
  const std::string third = sktest::ReadText(folder + "debug.txt");
  EXPECT_EQ(third.find("SECOND"), std::string::npos);
  EXPECT_NE(third.find("THIRD"), std::string::npos);
  EXPECT_NE(third.find("Total objects used - "), std::string::npos);
  EXPECT_FALSE(sktest::PathExists(folder + "crash.txt"));
  // A clean end leaves nothing to keep.
  RunProgram("FOURTH close");
  EXPECT_EQ(sktest::ReadText(folder + "debug.txt").find("THIRD"), std::string::npos);
}

// What stands where the log belongs and is no file (a folder, a pipe nobody
// reads, a link to a device): the run never waits on it, and says once on
// standard error that it has no log, then goes on to its end.
TEST(DebugRuns, ALogThatIsNoFileIsSaidOnceAndTheRunGoesOn) {
  const std::string folder = sktest::WorkDir() + "/home/.local/share/Brindlewick/sk_logrun/";
  const std::string said = "sk_logrun: The log " + folder + "debug.txt cannot be written (";
  const struct {
    const char* what;
    const char* make;  // given the log's path
    const char* why;
  } cases[] = {
      {"a folder", "mkdir", "a folder"},
      {"a pipe", "mkfifo", "a pipe"},
      {"a link to a device", "ln -s /dev/null", "a device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what earlier runs left, then puts the log's path as the last argument of make, so "ln
    // -s /dev/null" makes a link standing where the log belongs.
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && rm -rf '" + folder + "debug.txt' '" + folder +
                           "crash.txt' && " + c.make + " '" + folder + "debug.txt'")
                              .c_str()),
              0);
    const std::string errors = sktest::WorkDir() + "/logrun-errors.txt";
    RunProgram("LOGLESS close 2>'" + errors + "'");
    const std::string output = sktest::ReadText(errors);
    // Compares the whole of standard error, so a message said twice would fail as well.
    EXPECT_EQ(output, said + c.why + "): the game plays on without it\n");
    EXPECT_FALSE(sktest::PathExists(folder + "crash.txt")) << "the run ended as it should";
  }
  // Clears the path for later runs; rm takes away the link itself, not the device it points to.
  ASSERT_EQ(std::system(("rm -rf '" + folder + "debug.txt'").c_str()), 0);
}

// With savecrash, YesSaveCrash.txt stays in the folder, and the next start keeps the crashed log
// under a name with date and time instead of as LastCrash.txt. The second run leaves local mode
// before it closes, yet its log is finished and its crash.txt removed in the working folder.
TEST(DebugRuns, SaveCrashKeepsDatedLogInWorkingFolderWhenLocal) {
  const std::string folder = sktest::WorkDir() + "/";
  RunProgram("local savecrash DATED");
  EXPECT_TRUE(sktest::PathExists(folder + "YesSaveCrash.txt"));
  EXPECT_TRUE(sktest::PathExists(folder + "crash.txt"));
  // The log keeps its folder when the switch changes during the run.
  RunProgram("local NEXT unlocal close");
  std::vector<std::string> dated;
  for (const auto& name : FilesIn(folder))
    if (std::regex_match(name, std::regex("crash_[01][0-9]_[0-3][0-9]_2[0-9]{3}_[0-2][0-9][0-5][0-9]\\.txt")))
      dated.push_back(name);
  ASSERT_EQ(dated.size(), 1u);
  EXPECT_NE(sktest::ReadText(folder + dated[0]).find("DATED"), std::string::npos);
  EXPECT_FALSE(sktest::PathExists(folder + "LastCrash.txt"));
  EXPECT_FALSE(sktest::PathExists(folder + "crash.txt"));
  EXPECT_NE(sktest::ReadText(folder + "debug.txt").find("Total objects used"), std::string::npos);
  EXPECT_FALSE(sktest::PathExists(sktest::WorkDir() + "/home/.local/share/Brindlewick/sk_logrun/crash.txt"));
}

}  // namespace

namespace {

// Any thread may log and build objects; every line must arrive whole.
TEST(DebugThreads, LinesFromManyThreadsStayWhole) {
  // Built before the threads start, so its full name gives the live count to compare with once
  // they have ended.
  Debug probe(u"Probe", 0);
  const std::string before = Debug::WS2S(probe.GetFullName());
  const size_t mark = Mark();
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Takes t by value, as the loop changes it while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        Debug worker(u"W", 0);
        worker.DebugVar2(0, u"thread %d line %d", t, i);
        if (i % 50 == 0) Debug::DebugFlush();
      }
    });
  }
  // The threads must have ended before the log is read, or the count of 4 * 200 = 800 lines could
  // fall short.
  for (auto& thread : threads) thread.join();
  const auto lines = LinesSince(mark);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  const std::regex form(kTime + "\\(W:::[0-9]+---[0-9]+\\): thread [0-3] line [0-9]+");
  for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, form)) << line;
  EXPECT_EQ(Debug::WS2S(probe.GetFullName()), before);  // the live count is back where it was
}

}  // namespace
