// A player's progress file: what each operation leaves in "<player>.plr",
// read back from the file by a fresh reader, and that a save killed halfway
// leaves the last whole file.
#include "tanglor3/shell/PlayerStats.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace {

const char16_t kPath[] = u"Anna.plr";

std::string StoredPath() { return File::GetAppDataFolderAsString() + "Anna.plr"; }

// What a fresh reader finds in the file; "-" when the key is missing.
std::string Stored(const std::u16string& section, const std::u16string& key) {
  ConfigFile file(kPath, true, false, true, false);
  return Text::Narrow(file.Value(section, key, u"-").Text());
}

class PlayerStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigFile::TurnEncryption(false);
    Debug::ForceLocalFiles(0);
    Debug::_AllowDebugDotText = true;
    ::unlink(StoredPath().c_str());
    ::unlink((StoredPath() + "e").c_str());
  }
  void TearDown() override {
    PlayerStats::SetForceStrength(-1);
    ConfigFile::TurnEncryption(false);
  }
  // A hand-written progress file.
  void Given(const std::string& text) { sktest::WriteText(StoredPath(), text); }
};

std::vector<int> Statuses(const PlayerStats& stats) {
  std::vector<int> out;
  for (int i = 1; i <= PlayerStats::kMaxPuzzles; ++i) out.push_back(stats.GetStat(i));
  return out;
}

TEST_F(PlayerStatsTest, NewPlayerStartsWithDefaults) {
  PlayerStats stats(kPath, true);
  EXPECT_EQ(stats.GetSection(), u"game9");
  EXPECT_EQ(stats.gameAt, 0);
  EXPECT_EQ(stats.stepMarker, 0);
  EXPECT_EQ(stats.GetFirstUnsolved(), 1);
  EXPECT_EQ(stats.GetStat(0), -2);
  EXPECT_EQ(stats.GetStat(26), -2);

  stats.LoadGame(4, 3);
  stats.Load();
  EXPECT_EQ(stats.GetSection(), u"game4");
  EXPECT_EQ(stats.GetPuzzleCount(), 15);
  EXPECT_EQ(stats.curHints, 10);
  EXPECT_EQ(stats.posHints, 0);
  EXPECT_EQ(stats.strength, -50);
  EXPECT_EQ(stats.curStep, 1);
  EXPECT_EQ(stats.gameAt, 1);
  std::vector<int> expected(15, 0);
  expected.resize(25, -1);
  EXPECT_EQ(Statuses(stats), expected);
  // Loading writes the strength it settled on.
  EXPECT_EQ(Stored(u"game4", u"strength"), "-50");
}

TEST_F(PlayerStatsTest, StatusLettersReadAndSolvingMovesThem) {
  Given("[game5]\r\nstats=cab\r\n");
  PlayerStats stats(kPath, true);
  stats.LoadGame(5, 5);
  std::vector<int> expected(25, 0);
  expected[0] = 2;
  expected[2] = 1;
  EXPECT_EQ(Statuses(stats), expected);

  // Solving puzzle 2 four times: c, d, e, e.
  std::vector<std::string> letters;
  for (int k = 0; k < 4; ++k) {
    stats.RecordSolved(2, -1);
    letters.push_back(Stored(u"game5", u"stats").substr(1, 1));
  }
  EXPECT_EQ(letters, (std::vector<std::string>{"c", "d", "e", "e"}));
  EXPECT_EQ(Stored(u"game5", u"stats"), "cebaaaaaaaaaaaaaaaaaaaaaa");

  // Outside the game's count nothing changes.
  stats.LoadGame(5, 1);
  stats.RecordSolved(6, 3);
  stats.RecordStart(0, 3);
  EXPECT_EQ(Stored(u"game5", u"stats"), "cebaaaaaaaaaaaaaaaaaaaaaa");
}

TEST_F(PlayerStatsTest, FactsReadBackFromTheFile) {
  // One row per rule: a file as a player's disk may hold it, what is done
  // with it, and what the file holds afterwards.
  struct Case {
    const char* name;
    const char* file;
    std::function<void(PlayerStats&)> act;
    std::vector<std::pair<std::u16string, std::string>> stored;  // "section/key", value
  };
  const std::vector<Case> cases = {
      {"forced strength above 100 sets it once", "[game9]\r\ncurStep=1\r\nstrength=-20\r\n",
       [](PlayerStats& s) {
         PlayerStats::SetForceStrength(130);
         s.SaveStrength(0);
         EXPECT_EQ(s.strength, 30);
         EXPECT_EQ(PlayerStats::GetForceStrength(), -1);
         s.SaveStrength(-5);
       },
       {{u"game9/strength", "25"}}},
      {"forced strength 20 holds at every save", "[game9]\r\nstrength=-20\r\n",
       [](PlayerStats& s) {
         PlayerStats::SetForceStrength(20);
         s.SaveStrength(-5);
         s.SaveStrength(7);
       },
       {{u"game9/strength", "20"}}},
      {"the quest step raises the floor", "[game9]\r\ncurStep=40\r\nstrength=-25\r\n",
       [](PlayerStats& s) {
         for (int k = 0; k < 3; ++k) s.SaveStrength(-40);  // counts as -10 each time
       },
       {{u"game9/strength", "-30"}}},
      {"strength stays at most 50", "[game9]\r\nstrength=45\r\n", [](PlayerStats& s) { s.SaveStrength(9); },
       {{u"game9/strength", "50"}}},
      {"a drop counts as 10 at most", "[game9]\r\ncurStep=1\r\nstrength=20\r\n",
       [](PlayerStats& s) { s.SaveStrength(-40); }, {{u"game9/strength", "10"}}},
      {"coins outside the meter are brought into it", "[game9]\r\nposHints=7\r\ncurHints=12\r\n",
       [](PlayerStats& s) { s.SaveHints(); }, {{u"game9/posHints", "4"}, {u"game9/curHints", "12"}}},
      {"negative coins read as none", "[game9]\r\nposHints=-3\r\n", [](PlayerStats& s) { s.SaveHints(); },
       {{u"game9/posHints", "0"}}},
      {"game 13 keeps its picture in game 12", "[game12]\r\ncurBase=6\r\n",
       [](PlayerStats& s) {
         s.LoadGame(13, 1);
         EXPECT_EQ(s.GetBase(), 6);
         s.RecordStart(2, 9);
       },
       {{u"game12/curBase", "9"}, {u"game13/curBase", "-"}, {u"game13/gameAt", "2"}, {u"game13/stats", "abaaa"}}},
      {"a start records the puzzle", "[game9]\r\nstats=ac\r\n",
       [](PlayerStats& s) {
         s.RecordStart(2, -1);
         s.RecordStart(1, 4);
       },
       {{u"game9/stats", "bcaaaaaaaaaaaaaaaaaaaaaaa"},
        {u"game9/gameAt", "1"},
        {u"game9/gameAt2", "1"},
        {u"game9/curBase", "4"}}},
      {"letters are kept as read", "[game9]\r\nstats=azb\r\n",
       [](PlayerStats& s) {
         EXPECT_EQ(s.GetStat(2), 25);
         s.RecordSolved(2, -1);
       },
       {{u"game9/stats", "azbaaaaaaaaaaaaaaaaaaaaaa"}}},
      {"a whole game's 25 letters are read", "[game9]\r\nstats=abcdeabcdeabcdeabcdeabcde\r\n",
       [](PlayerStats& s) {
         EXPECT_EQ(s.GetStat(25), 4);
         s.RecordSolved(1, -1);
       },
       {{u"game9/stats", "cbcdeabcdeabcdeabcdeabcde"}}},
      {"a stats text longer than 25 letters is ignored", "[game9]\r\nstats=eeeeeeeeeeeeeeeeeeeeeeeeee\r\n",
       [](PlayerStats& s) { s.Save(); }, {{u"game9/stats", "aaaaaaaaaaaaaaaaaaaaaaaaa"}}},
      {"the developer reset without a quest sets 50 unwritten", "[game9]\r\nstrength=-20\r\n",
       [](PlayerStats& s) {
         s.SaveStrength(-999);
         EXPECT_EQ(s.strength, 50);
       },
       {{u"game9/strength", "-20"}}},
      {"the developer reset in a quest keeps the strength", "[game9]\r\nstrength=70\r\n",
       [](PlayerStats& s) {
         s.stepMarker = 1;
         s.strength = 60;
         s.SaveStrength(-999);
         EXPECT_EQ(s.strength, 50);
       },
       {{u"game9/strength", "50"}}},
      {"the developer reset in a quest is written", "[game9]\r\nstrength=-20\r\n",
       [](PlayerStats& s) {
         s.stepMarker = 1;
         s.strength = -35;
         s.SaveStrength(-999);
       },
       {{u"game9/strength", "-35"}}},
      {"replays count and reset", "[game9]\r\nreplays=2\r\n",
       [](PlayerStats& s) {
         s.SetReplays(true);
         EXPECT_EQ(s.replays, 3);
       },
       {{u"game9/replays", "3"}}},
      {"a forced strength keeps replays at 0 unwritten", "[game9]\r\nreplays=2\r\n",
       [](PlayerStats& s) {
         PlayerStats::SetForceStrength(20);
         s.SetReplays(true);
         EXPECT_EQ(s.replays, 0);
       },
       {{u"game9/replays", "2"}}},
      {"progress saved with hints and strength", "",
       [](PlayerStats& s) {
         s.curStep = 7;
         s.curPuzzle = 3;
         s.curScore = 1200;
         s.curHints = 8;
         s.posHints = 2;
         s.SaveProgress();
       },
       {{u"game9/curStep", "7"},
        {u"game9/curPuzzle", "3"},
        {u"game9/curScore", "1200"},
        {u"game9/curHints", "8"},
        {u"game9/posHints", "2"},
        {u"game9/strength", "-47"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Given(c.file);
    {
      PlayerStats stats(kPath, true);
      stats.LoadGame(9, 5);
      stats.Load();
      c.act(stats);
    }
    for (const auto& [where, value] : c.stored) {
      const size_t slash = where.find(u'/');
      EXPECT_EQ(Stored(where.substr(0, slash), where.substr(slash + 1)), value) << Text::Narrow(where);
    }
    PlayerStats::SetForceStrength(-1);
  }
}

// A hand-edited or damaged file: every number is kept to what the game can
// take (a picture number + 2 colours, a score + a puzzle's points must not
// overflow), a text is no 0, and each is named once with the value used.
TEST_F(PlayerStatsTest, NumbersOfADamagedFileAreKeptAndNamed) {
  Given("[game6]\ncurBase=2147483647\ncurStep=-4\ncurPuzzle=1e999\ncurScore=2147483647\ncurHints=abc\n"
        "posHints=7\nstrength=-2147483648\nreplays=\ngameAt=abc\ngameAt2=-5\n");
  const size_t mark = sktest::LogText().size();
  PlayerStats stats(kPath, true);
  stats.LoadGame(6, 5);
  stats.Load();
  const struct {
    const char* key;
    int used;
    int expected;
  } cases[] = {
      {"curBase=2147483647 is out of 0..9999: 9999 is used", stats.GetBase(), 9999},
      {"curStep=-4 is out of 0..999: 0 is used", stats.curStep, 0},
      {"curPuzzle=inf is not a whole number in 0..999: 1 is used", stats.curPuzzle, 1},
      {"curScore=2147483647 is out of 0..999999999: 999999999 is used", stats.curScore, 999999999},
      {"curHints=abc is not a number in 0..999: 10 is used", stats.curHints, 10},
      {"posHints=7 is out of 0..4: 4 is used", stats.posHints, 4},
      {"strength=-2147483648 is out of -50..50: -50 is used", stats.strength, -50},
      {"replays= is not a number in 0..999: 0 is used", stats.replays, 0},
      {"gameAt=abc is not a number in 0..26: 1 is used", stats.gameAt, 1},
      {"gameAt2=-5 is out of 0..26: 0 is used", stats.gameAt2, 0},
  };
  const std::string log = sktest::LogText().substr(mark);
  for (const auto& c : cases) {
    EXPECT_EQ(c.used, c.expected) << c.key;
    const std::string line = std::string("Anna.plr [game6] ") + c.key;
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << line << "\n" << log;
  }
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A place past every puzzle would read as a finished game (and in a quest
// finish it): it reads as none played last. Status letters the game never
// writes stay as they are. Each is named once, however often the game reads
// the file, and a save leaves the letters as they were; every letter the
// game writes, a to e, reads without a word.
TEST_F(PlayerStatsTest, PlacesAndLettersOfADamagedFileAreNamedOnceAndKept) {
  Given("[game9]\ngameAt=999\ngameAt2=27\nstats=~~~~~\n[game4]\nstats=" + std::string(26, 'e') +
        "\n[game5]\nstats=abcde\n");
  const size_t mark = sktest::LogText().size();
  PlayerStats stats(kPath, true);
  stats.LoadGame(5, 1);
  std::vector<int> abcde = {0, 1, 2, 3, 4};
  abcde.resize(PlayerStats::kMaxPuzzles, -1);
  EXPECT_EQ(Statuses(stats), abcde);
  for (int k = 0; k < 2; ++k) {
    stats.LoadGame(4, 1);
    stats.LoadGame(9, 1);
  }
  EXPECT_EQ(stats.gameAt, 0);
  EXPECT_EQ(stats.gameAt2, 0);
  EXPECT_EQ(stats.GetStat(1), '~' - 'a');
  stats.RecordSolved(1, -1);
  stats.Save();
  EXPECT_EQ(Stored(u"game9", u"stats"), "~~~~~");
  const std::string log = sktest::LogText().substr(mark);
  for (const char* line : {"Anna.plr [game9] gameAt=999 is out of 0..26: 0 is used",
                           "Anna.plr [game9] gameAt2=27 is out of 0..26: 0 is used",
                           "Anna.plr [game9] stats=~~~~~ holds letters other than a..e: they are kept as they stand",
                           "Anna.plr [game4] stats=eeeeeeeeeeeeeeeeeeeeeeeeee holds more than 25 letters: it is ignored"})
    EXPECT_EQ(Occurrences(log, line), 1u) << line << "\n" << log;
  EXPECT_EQ(Occurrences(log, "[game5]"), 0u) << log;
}

// A scrambled progress file cut short (a full disk, a copy broken off) is
// read as far as it goes, and the log says so once.
TEST_F(PlayerStatsTest, AScrambledFileCutShortIsSaidToBe) {
  ConfigFile::TurnEncryption(true);
  {
    PlayerStats stats(kPath, false);
    stats.LoadGame(9, 5);
    stats.Load();
    stats.RecordSolved(3, 7);
  }
  const std::string scrambled = sktest::ReadText(StoredPath() + "e");
  ASSERT_GT(scrambled.size(), 20u);
  // Half of it, back over a line break the half may fall just after.
  size_t half = scrambled.size() / 2;
  while (half > 1 && (scrambled[half - 1] == '\n' || scrambled[half - 1] == '\r')) --half;
  sktest::WriteText(StoredPath() + "e", scrambled.substr(0, half));
  const size_t mark = sktest::LogText().size();
  PlayerStats again(kPath, false);
  PlayerStats third(kPath, false);
  const std::string log = sktest::LogText().substr(mark);
  EXPECT_EQ(Occurrences(log, "Anna.plr ends inside a line (cut short?): "), 1u) << log;
}

// A progress file cut exactly at a line's end reads like a whole one: each
// save puts first the entry it ends with, so one that lacks it is said to be
// cut (in the log and on standard error, once) and what it holds is read;
// a file an older save wrote, which names none, and a whole file say
// nothing.
TEST_F(PlayerStatsTest, AFileCutAtALinesEndIsSaidToBe) {
  const struct {
    const char16_t* path;
    bool scrambled;
  } cases[] = {{u"Cut.plr", false}, {u"CutToo.plr", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scrambled ? "scrambled" : "plain");
    ConfigFile::TurnEncryption(c.scrambled);
    const std::string stored = File::GetAppDataFolderAsString() + Text::Narrow(c.path);
    {
      PlayerStats stats(c.path, !c.scrambled);
      stats.LoadGame(17, 5);
      stats.Load();
      stats.RecordSolved(2, 3);
      stats.LoadGame(9, 5);
      stats.Load();
      stats.curScore = 1200;
      stats.SaveProgress();
    }
    // The file as far as game 9's section, its lines whole.
    const std::string text = sktest::ReadText(stored + (c.scrambled ? "e" : ""));
    size_t at = 0;
    size_t lines = 0;
    for (;; ++lines) {
      const size_t end = text.find('\n', at);
      ASSERT_NE(end, std::string::npos) << text;
      const std::u16string line = Text::Widen(text.substr(at, end - at - 1));
      if ((c.scrambled ? ConfigLineScramble::Unscramble(line, static_cast<int>(lines)) : line) == u"[game9]") break;
      at = end + 1;
    }
    ASSERT_GT(lines, 2u);
    sktest::WriteText(stored + (c.scrambled ? "e" : ""), text.substr(0, at));
    const size_t mark = sktest::LogText().size();
    testing::internal::CaptureStderr();
    PlayerStats again(c.path, !c.scrambled);
    PlayerStats third(c.path, !c.scrambled);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = Text::Narrow(c.path) +
                             " ends before the last entry its save wrote ([game9] strength is missing; cut short?): "
                             "what it holds is read, and the next save keeps only that";
    EXPECT_EQ(Occurrences(sktest::LogText().substr(mark), line), 1u) << sktest::LogText().substr(mark);
    EXPECT_EQ(Occurrences(said, line), 1u) << said;
    again.LoadGame(17, 5);
    EXPECT_EQ(again.GetStat(2), 2) << "what the file holds is read";
  }
  const size_t mark = sktest::LogText().size();
  ConfigFile::TurnEncryption(false);
  Given("[game17]\nstats=ac\n[game9]\ncurScore=5\n");
  {
    PlayerStats older(kPath, true);
    older.LoadGame(9, 5);
    older.Load();
    older.curScore = 6;
    older.SaveProgress();
  }
  ASSERT_EQ(Stored(u"game9", u"curScore"), "6");
  PlayerStats whole(kPath, true);
  EXPECT_EQ(sktest::LogText().substr(mark).find("ends before"), std::string::npos) << sktest::LogText().substr(mark);
}

// A progress file that cannot be written (here a folder stands in its place,
// which stops root too) is said once in the log and once on standard error,
// however many saves fail; the changes wait for a later save.
TEST_F(PlayerStatsTest, ProgressThatCannotBeWrittenIsSaidOnceOnStandardErrorToo) {
  ASSERT_EQ(::mkdir(StoredPath().c_str(), 0755), 0);
  const size_t mark = sktest::LogText().size();
  testing::internal::CaptureStderr();
  {
    PlayerStats stats(kPath, true);
    stats.LoadGame(9, 5);
    stats.Load();
    for (int k = 1; k <= 5; ++k) {
      stats.curScore = k;
      EXPECT_FALSE(stats.SaveChanges());
      stats.SaveProgress();
      stats.RecordSolved(k, -1);
    }
    EXPECT_TRUE(stats.IsChanged()) << "kept for a later save";
  }
  const std::string said = testing::internal::GetCapturedStderr();
  ::rmdir(StoredPath().c_str());
  const std::string line = "The progress cannot be written to " + StoredPath() + ": it is not kept";
  EXPECT_EQ(Occurrences(said, line), 1u) << said;
  EXPECT_EQ(Occurrences(sktest::LogText().substr(mark), line), 1u);
}

TEST_F(PlayerStatsTest, GameAtFallsBackToTheFirstUnsolvedPuzzle) {
  Given("[game9]\r\ngameAt=0\r\nstats=ccb\r\n");
  PlayerStats stats(kPath, true);
  stats.LoadGame(9, 1);
  EXPECT_EQ(stats.GetGameAt(), 3);
  EXPECT_EQ(stats.GetFirstUnsolved(), 3);
  // The first puzzle not started was opened and the file saved.
  EXPECT_EQ(Stored(u"game9", u"stats"), "ccbaa");

  Given("[game9]\r\ngameAt=0\r\nstats=cdeec\r\n");
  PlayerStats solved(kPath, true);
  solved.LoadGame(9, 1);
  EXPECT_EQ(solved.GetGameAt(), 1);
  solved.gameAt = 4;
  EXPECT_EQ(solved.GetGameAt(), 4);
}

// A save that changes nothing leaves the file as it is: a large progress
// file costs its reading, not a rewrite at every save a game start makes.
TEST_F(PlayerStatsTest, SavesThatChangeNothingLeaveTheFileAlone) {
  std::string text = "[game9]\ncurStep=1\ncurPuzzle=1\ncurScore=0\ncurHints=10\nposHints=0\nstrength=-50\n"
                     "stats=caaaa\ngameAt=1\ngameAt2=1\ncurBase=0\n";
  for (int g = 0; g < 2000; ++g) text += "[MiniGame" + std::to_string(g) + "]\nBestTime1=" + std::to_string(g) + "\n";
  Given(text);
  auto written = [] {
    struct stat info {};
    ::stat(StoredPath().c_str(), &info);
    return std::make_pair(info.st_ino, info.st_mtim.tv_nsec + info.st_mtim.tv_sec * 1000000000LL);
  };
  const auto before = written();
  PlayerStats stats(kPath, true);
  stats.LoadGame(9, 1);
  stats.Load();
  stats.SaveProgress();
  stats.Save();
  EXPECT_EQ(written(), before) << "the file holds all of it already";
  stats.RecordSolved(1, -1);  // solved once already: "c" becomes "d"
  stats.ForgetGame();
  EXPECT_EQ(Stored(u"game9", u"stats"), "daaaa");
  const auto once = written();
  EXPECT_NE(once, before) << "the change is written";
  stats.LoadGame(9, 1);
  stats.Load();
  stats.SaveProgress();
  stats.SaveHints();
  stats.Save();
  EXPECT_EQ(written(), once) << "nothing more to write";
}

TEST_F(PlayerStatsTest, SetCurrentPlacesThePlayerInMemoryOnly) {
  Given("[game9]\r\ncurPuzzle=2\r\ncurStep=3\r\n");
  PlayerStats stats(kPath, true);
  stats.LoadGame(9, 1);
  stats.SetCurrent(7, 8, 4, 5, 1);
  EXPECT_EQ(stats.curPuzzle, 4);
  EXPECT_EQ(stats.curStep, 5);
  EXPECT_EQ(stats.stepMarker, 1);
  EXPECT_EQ(stats.GetCurrentA(), 7);
  EXPECT_EQ(stats.GetCurrentB(), 8);
  EXPECT_EQ(Stored(u"game9", u"curPuzzle"), "2");
  EXPECT_EQ(Stored(u"game9", u"curStep"), "3");
}

// Before anyone is chosen the progress lives in memory, under no name: the
// data folder that name would stand for is no file to read or to warn of.
TEST_F(PlayerStatsTest, ProgressOfNobodyReadsNoFileAndSaysNothing) {
  const size_t mark = sktest::LogText().size();
  PlayerStats stats(u"", true);
  stats.LoadGame(9, 5);
  const std::string log = sktest::LogText().substr(mark);
  EXPECT_EQ(log.find("not read"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_EQ(stats.GetFirstUnsolved(), 1);
}

TEST_F(PlayerStatsTest, ScrambledCopyKeepsTheProgress) {
  ConfigFile::TurnEncryption(true);
  {
    PlayerStats stats(kPath, false);
    stats.LoadGame(3, 2);
    stats.Load();
    stats.RecordSolved(4, 2);
  }
  EXPECT_TRUE(sktest::PathExists(StoredPath() + "e"));
  EXPECT_EQ(sktest::ReadText(StoredPath() + "e").find("stats"), std::string::npos) << "written scrambled";
  PlayerStats again(kPath, false);
  again.LoadGame(3, 2);
  EXPECT_EQ(again.GetStat(4), 2);
  EXPECT_EQ(again.GetBase(), 2);
}

TEST_F(PlayerStatsTest, LogLines) {
  PlayerStats::SetForceStrength(120);
  Given("[game9]\r\nstats=abcde\r\n");
  PlayerStats stats(kPath, true);
  stats.LoadGame(9, 2);
  stats.DumpStats();
  const std::string log = sktest::LogText();
  EXPECT_NE(log.find("Player Stats SetForceStrength 120"), std::string::npos);
  EXPECT_NE(log.find("STATS 0 - 01234"), std::string::npos);
  EXPECT_NE(log.find("STATS 1 - 00000"), std::string::npos);
  EXPECT_NE(log.find("STATS 4 - -1-1-1-1-1"), std::string::npos);
}

// Saves in a loop until killed; every save leaves the same number in each
// field, so a file mixed from two saves or cut short shows.
[[noreturn]] void SaveForever() {
  PlayerStats stats(kPath, true);
  stats.LoadGame(9, 5);
  // A long file, so that a kill lands inside a write as often as not.
  for (int g = 0; g < 300; ++g) stats.Write(Debug::SPN(u"MiniGame", g), u"BestTime1", g);
  for (int i = 1;; ++i) {
    stats.curStep = stats.curPuzzle = stats.curScore = stats.curHints = i;
    stats.SaveProgress();
  }
}

TEST_F(PlayerStatsTest, KilledSaveLosesNothing) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    SetUp();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever();
    // Let it save a few times, a little longer each round.
    const int wanted = 3 + 7 * round;
    ASSERT_TRUE(WaitUntil([&] { return std::atoi(Stored(u"game9", u"curStep").c_str()) >= wanted; }));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    PlayerStats stats(kPath, true);
    stats.LoadGame(9, 5);
    stats.Load();
    EXPECT_GE(stats.curStep, wanted);
    EXPECT_EQ(stats.curPuzzle, stats.curStep);
    EXPECT_EQ(stats.curScore, stats.curStep);
    EXPECT_EQ(stats.curHints, stats.curStep);
    EXPECT_EQ(Stored(u"MiniGame299", u"BestTime1"), "299") << "the file is whole";
  }
}

}  // namespace
