#include "stagekit2/core/ConfigFilePlayers.h"

#include <gtest/gtest.h>

#include "tests/core/ConfigTestSupport.h"

using namespace configtest;

using Names = std::vector<std::u16string>;
using ConfigFilePlayersTest = ConfigTest;

TEST_F(ConfigFilePlayersTest, PlayersAddedSelectedAndDeletedAcrossRestarts) {
  {
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_EQ(players.GetDescription(), u"ConfigFilePlayers");
    EXPECT_EQ(players.GetSortedPlayers(), (Names{u"me"}));
    EXPECT_EQ(players.GetPlayerCounter(), 2);
    EXPECT_EQ(players.GetCurrentPlayer(), u"me");
    EXPECT_EQ(players.GetCurrentPlayerId(), 1);
    EXPECT_FALSE(sktest::PathExists(AppData("players.cfg")));  // written at the next flush

    ASSERT_TRUE(players.AddPlayer(u"Anna"));
    EXPECT_EQ(players.GetSortedPlayers(), (Names{u"me", u"Anna"}));
    EXPECT_EQ(players.GetPlayerCounter(), 3);
    const std::string text = sktest::ReadText(AppData("players.cfg"));
    EXPECT_NE(text.find("\r\n[players]\r\nAnna=2\r\nme=1\r\n"), std::string::npos) << text;
    const int id = static_cast<int>(static_cast<double>(players.Value(u"playerid", u"Anna", -1.0)));
    EXPECT_GE(id, 0);

    EXPECT_EQ(players.ContainsPlayer(u"ANNA"), u"Anna");
    EXPECT_EQ(players.ContainsPlayer(u"Bob"), u"");

    ASSERT_TRUE(players.SetCurrentPlayer(u"Anna"));
    EXPECT_EQ(players.GetCurrentPlayerId(), id);
    ASSERT_TRUE(players.AddLocation(u"Anna", u"Oslo"));
    ASSERT_TRUE(players.AddRating(u"Anna", 1620));
  }
  {
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_EQ(players.GetSortedPlayers(), (Names{u"me", u"Anna"}));
    EXPECT_EQ(players.GetCurrentPlayer(), u"Anna");
    EXPECT_EQ(players.GetCurrentPlayerLocation(), u"Oslo");
    EXPECT_EQ(players.GetCurrentPlayerRating(), u"1620");
    EXPECT_EQ(players.GetPlayerCounter(), 3);

    // The progress files go from the application-data folder; the installed
    // copy beside the program is never deleted.
    for (const char* extension : {".plr", ".plre", ".plrb"}) sktest::WriteText(AppData("Anna") + extension, "x");
    sktest::WriteText("Anna.plr", "installed");
    EXPECT_TRUE(players.DeletePlayer(u"Anna"));
    for (const char* extension : {".plr", ".plre", ".plrb"})
      EXPECT_FALSE(sktest::PathExists(AppData("Anna") + extension)) << extension;
    EXPECT_TRUE(sktest::PathExists("Anna.plr"));
    EXPECT_FALSE(players.DeletePlayer(u"Anna"));
    EXPECT_EQ(players.GetSortedPlayers(), (Names{u"me"}));
    // Her other entries stay.
    EXPECT_TRUE(players.ValueExists(u"playerid", u"Anna"));
    EXPECT_TRUE(players.ValueExists(u"playerrating", u"Anna"));
  }
  ConfigFilePlayers players(u"players.cfg");
  EXPECT_EQ(players.GetSortedPlayers(), (Names{u"me"}));
  EXPECT_EQ(players.GetPlayerCounter(), 3);
}

TEST_F(ConfigFilePlayersTest, NamesThatWouldBreakTheFileOrReachAnotherPathAreRefused) {
  ConfigFilePlayers players(u"names.cfg");
  for (const char16_t* name : {u"", u" Anna", u"Anna ", u"[x", u";x", u"a=b", u"a#b", u"a/b", u"a\\b", u"a\tb",
                               u"..\\secret", u"../secret", u"x\ny", u".hidden", u"a\u007Fb",
                               // Letters whose low byte, all a file name keeps, is "/", "\" or 0.
                               u"\u042Fna", u"..\u015Csecret", u"Ann\u0100"}) {
    EXPECT_FALSE(players.AddPlayer(name)) << Text::Narrow(name);
    EXPECT_FALSE(players.SetCurrentPlayer(name));
    EXPECT_FALSE(players.AddLocation(name, u"here"));
    EXPECT_FALSE(players.AddRating(name, 1));
  }
  EXPECT_EQ(players.GetSortedPlayers(), (Names{u"me"}));
  EXPECT_EQ(players.GetPlayerCounter(), 2);
  for (const char16_t* name : {u"Zo\u00EB", u"Mary-Ann", u"O'Neil", u"x[1];#", u"\u0416\u0430\u043D\u043D\u0430"})
    EXPECT_EQ(ConfigFilePlayers::IsValidPlayerName(name), std::u16string(name) != u"x[1];#") << Text::Narrow(name);

  // A name that reached the file by hand loses its entry, but no file goes
  // for it: "Ann" + U+0100 would be the file "Ann" once narrowed.
  sktest::WriteText("byhand.cfg", "\xEF\xBB\xBF[info]\nn=3\n[players]\nAnn\xC4\x80=2\nme=1\n");
  sktest::WriteText(AppData("Ann"), "keep");
  ConfigFilePlayers byHand(u"byhand.cfg");
  EXPECT_TRUE(byHand.DeletePlayer(u"Ann\u0100"));
  EXPECT_EQ(byHand.GetSortedPlayers(), (Names{u"me"}));
  EXPECT_TRUE(sktest::PathExists(AppData("Ann")));
}

// A name becomes the file "<name>.plr" only when that file lies in the data
// folder itself and can be written there (with its scrambled copy and the
// temporary file of each save); any other name makes no path at all.
TEST_F(ConfigFilePlayersTest, APlayersProgressFileStaysInTheDataFolderOrIsNotNamed) {
  const std::u16string longest(ConfigFilePlayers::kMostNameLength, u'n');
  // Five bytes of the file name a letter.
  const std::u16string longestAbove(ConfigFilePlayers::kMostNameLength / 5, u'\u5F20');
  std::u16string hexAbove;
  for (size_t k = 0; k < longestAbove.size(); ++k) hexAbove += u"#5f20";
  const struct {
    const char* what;
    std::u16string name;
    std::u16string file;  // empty: refused
  } cases[] = {
      {"a plain name", u"Robin", u"Robin.plr"},
      {"the parent folder", u"..", u""},
      {"up and out", u"../../../tmp/somewhere", u""},
      {"up and out, the other slash", u"..\\..\\somewhere", u""},
      {"a folder below", u"saves/Robin", u""},
      {"a NUL inside", std::u16string(u"Rob\0in", 6), u""},
      {"a new line", u"Rob\nin", u""},
      {"300 letters", std::u16string(300, u'n'), u""},
      {"one letter too many", longest + u"n", u""},
      {"the longest", longest, longest + u".plr"},
      // A Latin-1 name keeps its file name; each letter above stands as "#"
      // and its code, which no name holds: the low bytes of U+5F20 U+4F1F,
      // " " and U+001F, would make a file other names share.
      {"Latin-1 letters", u"Zo\u00EB", u"Zo\u00EB.plr"},
      {"letters above Latin-1", u"\u5F20\u4F1F", u"#5f20#4f1f.plr"},
      {"their low bytes taken by other letters", u"\u0120\u011F", u"#0120#011f.plr"},
      {"mixed", u"Zo\u00EB\u5F20", u"Zo\u00EB#5f20.plr"},
      {"the longest above Latin-1", longestAbove, hexAbove + u".plr"},
      {"one letter above Latin-1 too many", longestAbove + u"\u4F1F", u""},
  };
  ConfigFile::TurnEncryption(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string file = ConfigFilePlayers::ProgressFileName(c.name);
    EXPECT_EQ(file, c.file);
    if (file.empty()) continue;
    // The plain file and the scrambled copy are written, each through a
    // temporary file beside it.
    for (bool scrambled : {false, true}) {
      ConfigFile progress(file, !scrambled, false, true, false);
      progress.Write(u"game9", u"gameAt", 3);
      EXPECT_TRUE(progress.Flush()) << (scrambled ? "scrambled" : "plain");
      EXPECT_TRUE(sktest::PathExists(AppData(Text::Narrow(file)) + (scrambled ? "e" : ""))) << scrambled;
    }
  }
}

TEST_F(ConfigFilePlayersTest, OrderAndStrayEntries) {
  // Equal numbers list in descending name order; a section whose name only
  // ends in "players" holds no players.
  sktest::WriteText("order.cfg", "[info]\nn=4\n[oldplayers]\nGhost=0\n[players]\nAl=1\nBo=1\nCy=3\nDi=2\n");
  ConfigFilePlayers players(u"order.cfg");
  EXPECT_EQ(players.GetSortedPlayers(), (Names{u"Bo", u"Al", u"Di", u"Cy"}));
  EXPECT_EQ(players.GetPlayerCounter(), 4);
  players.AllowFlushes(false);
}

// A counter a new player is numbered from, and the current player's id, as
// a hand edit leaves them: one past what a counter reaches, below 1 or no
// number goes on after the players listed, and is named; adding players at
// the top keeps the counter there (no number wraps round).
TEST_F(ConfigFilePlayersTest, AnAbsurdCounterOrIdIsNamedAndNewPlayersStillSortLast) {
  const struct {
    const char* n;
    const char* id;
    int counter;
    int currentId;
    const char* line;
  } cases[] = {
      {"2147483647", "7", 4, 7, "counter.cfg [info] n=2147483647 is out of 1..1000000: 4 is used"},
      {"-5", "2147483647", 4, 2147483647, "counter.cfg [info] n=-5 is out of 1..1000000: 4 is used"},
      {"3abc", "-1", 4, 0, "counter.cfg [info] n=3abc is not a number in 1..1000000: 4 is used"},
      {"1000000", "abc", 1000000, 0, "counter.cfg [info] curplayerid=abc is not a number in 0..2147483647: 0 is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    sktest::WriteText("counter.cfg", std::string("[info]\nn=") + c.n + "\ncurplayerid=" + c.id +
                                         "\n[players]\nAl=1\nBo=3\n");
    const size_t mark = LogText().size();
    ConfigFilePlayers players(u"counter.cfg");
    players.AllowFlushes(false);
    EXPECT_EQ(players.GetPlayerCounter(), c.counter);
    EXPECT_EQ(players.GetCurrentPlayerId(), c.currentId);
    EXPECT_EQ(Count(LogSince(mark), c.line), 1u) << LogSince(mark);
    ASSERT_TRUE(players.AddPlayer(u"Di"));
    ASSERT_TRUE(players.AddPlayer(u"Ed"));
    EXPECT_LE(players.GetPlayerCounter(), ConfigFilePlayers::kMostNumber);
    EXPECT_EQ(players.GetSortedPlayers().front(), u"Al");
  }
}

TEST_F(ConfigFilePlayersTest, UsesItsScrambledCopy) {
  ConfigFile::TurnEncryption(true);
  {
    ConfigFilePlayers players(u"secret-players.cfg");
    players.AddPlayer(u"\u0416\u0430\u043D\u043D\u0430");
  }
  EXPECT_FALSE(sktest::PathExists(AppData("secret-players.cfg")));
  const std::string copy = sktest::ReadText(AppData("secret-players.cfge"));
  EXPECT_EQ(copy.find("players"), std::string::npos);
  ConfigFilePlayers again(u"secret-players.cfg");
  EXPECT_EQ(again.GetSortedPlayers(), (Names{u"me", u"\u0416\u0430\u043D\u043D\u0430"}));
}

// A missing players file is a new one, quietly; one that is there but holds
// no section (emptied, or bytes of another kind) is named, and its reader
// starts as a new file's: the first player "me".
TEST_F(ConfigFilePlayersTest, AnEmptyOrGarbledFileIsNamedAMissingOneIsNot) {
  sktest::WriteText("empty-players.cfg", "");
  const char garbled[] = "\x89PNG\r\n\x1a\n\x01\x02=\xff\nloose line\n";
  sktest::WriteText("garbled-players.cfg", std::string(garbled, sizeof garbled - 1));
  sktest::WriteText("stray-players.cfg", "n=5\ncurplayer=Al\n");
  const struct {
    const char* file;
    bool named;
  } cases[] = {{"empty-players.cfg", true},
               {"garbled-players.cfg", true},
               {"stray-players.cfg", true},
               {"absent-players.cfg", false},
               {"order-players.cfg", false}};
  sktest::WriteText("order-players.cfg", "[info]\nn=2\n[players]\nAl=1\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const size_t mark = LogText().size();
    ConfigFilePlayers players(U(c.file));
    players.AllowFlushes(false);
    EXPECT_EQ(Count(LogSince(mark), std::string("No section in configuration file ") + c.file), c.named ? 1u : 0u)
        << LogSince(mark);
    if (c.named) {
      EXPECT_EQ(players.GetSortedPlayers(), (Names{u"me"}));
    }
  }
}

// A name above Latin-1 kept its progress in the file of its letters' low
// bytes until it had one of its own: while its own is not there, that one
// is copied to it (and stays, for whoever else it may be); later starts
// read the player's own.
TEST_F(ConfigFilePlayersTest, ANameAboveLatin1CarriesItsFormerProgressOver) {
  const std::u16string name = u"\u5F20\u4F1F";
  const std::string former = AppData(" \x1f.plr");
  sktest::WriteText(former, "[game9]\r\ngameAt=4\r\n");
  sktest::WriteText(former + "e", "scrambled");
  const size_t mark = LogText().size();
  EXPECT_TRUE(ConfigFilePlayers::CarryOverFormerProgress(name, u""));
  EXPECT_EQ(sktest::ReadText(AppData("#5f20#4f1f.plr")), "[game9]\r\ngameAt=4\r\n");
  EXPECT_EQ(sktest::ReadText(AppData("#5f20#4f1f.plre")), "scrambled");
  EXPECT_FALSE(sktest::PathExists(AppData("#5f20#4f1f.plrb")));
  EXPECT_EQ(sktest::ReadText(former), "[game9]\r\ngameAt=4\r\n") << "the former file stays";
  EXPECT_EQ(
      Count(LogSince(mark), "#5f20#4f1f.plr is copied from  \\x1f.plr, the progress file of the name's low bytes"), 1u)
      << LogSince(mark);

  // Its own file there, it is never overwritten.
  sktest::WriteText(AppData("#5f20#4f1f.plr"), "[game9]\r\ngameAt=9\r\n");
  EXPECT_FALSE(ConfigFilePlayers::CarryOverFormerProgress(name, u""));
  EXPECT_EQ(sktest::ReadText(AppData("#5f20#4f1f.plr")), "[game9]\r\ngameAt=9\r\n");
  // A Latin-1 name has kept its file all along; a name without a former
  // file copies nothing.
  sktest::WriteText(AppData("Zo\xEB.plr"), "x");
  EXPECT_FALSE(ConfigFilePlayers::CarryOverFormerProgress(u"Zo\u00EB", u""));
  EXPECT_FALSE(ConfigFilePlayers::CarryOverFormerProgress(u"\u4F1F\u5F20", u""));
  EXPECT_FALSE(sktest::PathExists(AppData("#4f1f#5f20.plr")));
}
