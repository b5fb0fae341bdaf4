#include "stagekit2/core/ConfigFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>

#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/MultiType.h"
#include "tests/core/ConfigTestSupport.h"

using namespace configtest;

namespace {

using Entries = std::map<std::u16string, std::u16string>;

Entries EntriesOf(ConfigFile& cfg) {
  Entries entries;
  for (const auto& [key, value] : cfg.GetEntries()) entries[key] = value.Text();
  return entries;
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

using ConfigFileTest = ConfigTest;

TEST_F(ConfigFileTest, LineGrammar) {
  const std::string text = sktest::ReadText(sktest::Fixture("config/grammar.cfg"));
  sktest::WriteText("grammar.cfg", text);
  sktest::WriteText("grammar-strings.cfg", text);
  const Entries common = {
      {u"/top", u"1"}, {u"/  spaced", u"2"}, {u"/a", u"b=c"}, {u"/empty", u""}, {u" a b /x", u"1"}, {u"open/y", u"2"},
  };
  struct Case {
    const char16_t* path;
    bool keepLines;
    Entries extra;
  } cases[] = {
      {u"grammar.cfg", false, {{u"/key", u"value"}, {u"/title", u"Ab"}}},
      // Lines without "=" kept whole, even the blanks left by a comment.
      {u"grammar.cfg", true, {{u"/key", u"value"}, {u"/title", u"Ab"}, {u"/   ", u"   "}, {u"/loose line", u"loose line"}}},
      // A strings file keeps "#" and the blanks around values.
      {u"grammar-strings.cfg", false, {{u"/key", u" value"}, {u"/title", u"Ab # note"}}},
  };
  for (const auto& c : cases) {
    ConfigFile cfg(c.path, false, false, false, c.keepLines);
    Entries expected = common;
    expected.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(EntriesOf(cfg), expected) << Text::Narrow(c.path) << " keep " << c.keepLines;
    EXPECT_EQ(cfg.NumErrors(), 0);
    EXPECT_EQ(cfg.GetEncoding(), 1);
  }
}

TEST_F(ConfigFileTest, BadLinesAreLoggedOnlyWithTheDebugSwitch) {
  sktest::WriteText("bad.cfg", "loose\n");
  for (bool debugVar : {false, true}) {
    Debug::UseDebugVar(debugVar);
    const size_t mark = LogText().size();
    ConfigFile cfg(u"bad.cfg");
    EXPECT_EQ(Count(LogSince(mark), "Bad line: loose in bad.cfg"), debugVar ? 1u : 0u);
  }
}

TEST_F(ConfigFileTest, AFileWithoutAnySectionIsLoggedUnlessQuiet) {
  // A damaged line keeps the log readable: its control characters are shown as "?".
  sktest::WriteText("binary.cfg", std::string("GIF89a\x01\x02zz\n", 11));
  sktest::WriteText("headed.cfg", "# nothing yet\n[only]\n");
  Debug::UseDebugVar(true);
  struct Case {
    const char16_t* path;
    bool quiet;
    bool logged;
  } cases[] = {{u"bad.cfg", false, true}, {u"binary.cfg", false, true}, {u"bad.cfg", true, false},
               {u"headed.cfg", false, false}};
  sktest::WriteText("bad.cfg", "loose\nkey=value\n");
  for (const auto& c : cases) {
    const size_t mark = LogText().size();
    ConfigFile cfg(c.path, false, false, c.quiet, false);
    const std::string log = LogSince(mark);
    EXPECT_EQ(Count(log, "No section in configuration file " + Text::Narrow(c.path)), c.logged ? 1u : 0u) << log;
  }
  const size_t mark = LogText().size();
  ConfigFile binary(u"binary.cfg");
  EXPECT_EQ(Count(LogSince(mark), "Bad line: GIF89a??zz in binary.cfg"), 1u) << LogSince(mark);
  Debug::UseDebugVar(false);
}

// A designer's file ends with a line feed; one that ends inside a line was
// cut short (a full disk, a copy broken off), and all after that line is
// gone. Its last line is named once, with its section; a scrambled copy of
// such a file ends the same way, so every read of it says so; a file quiet
// when missing (the players file) stays quiet.
TEST_F(ConfigFileTest, AFileThatEndsInsideALineIsSaidToBeCutShort) {
  const std::string tail = " is read as it stands, and nothing after it";
  const struct {
    const char* path;
    std::string bytes;
    bool scrambled, quiet;
    const char* line;  // null: nothing said
  } cases[] = {
      {"cut-key.cfg", "[a]\nk=1\n[tanglor8]\ns=The heap grows, the hands stay ste", false, false,
       "cut-key.cfg ends inside a line (cut short?): [tanglor8] s=The heap grows, the hands stay ste"},
      {"cut-header.cfg", "[a]\r\nk=1\r\n[Puzzle", false, false, "cut-header.cfg ends inside a line (cut short?): [Puzzle"},
      {"cut-wide.cfg", std::string("\xFF\xFE[\0w\0]\0\n\0k\0=\0a\0b\0", 18), false, false,
       "cut-wide.cfg ends inside a line (cut short?): [w] k=ab"},
      {"cut-copy.cfg", "[s]\nfirst=1\nk=v", true, false, "cut-copy.cfg ends inside a line (cut short?): [s] k=v"},
      {"cut-quiet.cfg", "[a]\nk=1\nhal", false, true, nullptr},
      {"whole.cfg", "[a]\nk=1\n", false, false, nullptr},
      {"whole-crlf.cfg", "[a]\r\nk=1\r\n", true, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    sktest::WriteText(c.path, c.bytes);
    ConfigFile::TurnEncryption(c.scrambled);
    const size_t mark = LogText().size();
    ConfigFile cfg(U(c.path), false, false, c.quiet, false);
    const std::string log = LogSince(mark);
    if (c.line)
      EXPECT_EQ(Count(log, c.line + tail), 1u) << log;
    else
      EXPECT_EQ(Count(log, "cut short"), 0u) << log;
    EXPECT_EQ(cfg.NumErrors(), 0);
  }
  // The copy keeps the last line without its line feed.
  const std::string copy = sktest::ReadText(AppData("cut-copy.cfge"));
  ASSERT_FALSE(copy.empty());
  EXPECT_NE(copy.back(), '\n');
  EXPECT_EQ(sktest::ReadText(AppData("whole-crlf.cfge")).back(), '\n');
}

TEST_F(ConfigFileTest, MissingFilesAreCountedAndLogged) {
  struct Case {
    bool encryption, required, quiet;
    const char* line;  // the error line, with the source line it names
    const char* where;
  } cases[] = {
      {false, false, false, "FILE NOT FOUND! - nothing.cfg", "Line: 124"},
      {false, false, true, nullptr, nullptr},
      {true, true, false, "FILE NOT FOUND!(required encrypt)! - nothing.cfg", "Line: 94"},
      {true, false, false, "FILE NOT FOUND! - nothing.cfg", "Line: 104"},
  };
  for (const auto& c : cases) {
    ConfigFile::TurnEncryption(c.encryption);
    const size_t mark = LogText().size();
    ConfigFile cfg(u"nothing.cfg", false, c.required, c.quiet, false);
    EXPECT_EQ(cfg.NumErrors(), 1);
    EXPECT_TRUE(cfg.GetEntries().empty());
    const std::string log = LogSince(mark);
    if (c.line) {
      EXPECT_EQ(Count(log, c.line), 1u) << c.line;
      EXPECT_EQ(Count(log, std::string("File: .\\src\\ConfigFile   ") + c.where), 1u) << log;
    } else {
      EXPECT_EQ(Count(log, "nothing.cfg"), 0u);
    }
    EXPECT_FALSE(sktest::PathExists(AppData("nothing.cfge")));
  }
}

TEST_F(ConfigFileTest, SortedWriteBackWithCrLf) {
  ConfigFile cfg(u"written.cfg", false, false, true, false);
  cfg.Write(u"b", u"k", u"v");
  cfg.Write(u"a", u"a", 1);
  cfg.Write(u"a", u"B", 2.5f);
  ASSERT_TRUE(cfg.Flush());
  EXPECT_FALSE(cfg.IsChanged());
  EXPECT_EQ(sktest::ReadText(AppData("written.cfg")), Crlf({"", "[a]", "B=2.500000", "a=1", "", "[b]", "k=v"}));
  // The installed file (beside the program) is never written.
  EXPECT_FALSE(sktest::PathExists("written.cfg"));

  // Entries of the empty section come first, before any header. A section
  // goes whole, and no other whose name begins as its own.
  cfg.Write(u"", u"top", u"0");
  cfg.Write(u"bb", u"k", u"w");
  cfg.DeleteSection(u"b");
  ASSERT_TRUE(cfg.Flush());
  EXPECT_EQ(sktest::ReadText(AppData("written.cfg")),
            Crlf({"top=0", "", "[a]", "B=2.500000", "a=1", "", "[bb]", "k=w"}));
}

TEST_F(ConfigFileTest, ChangesSurviveAReload) {
  sktest::WriteText("keep.cfg", "# a comment\n[game]\nlevel=1\nname = Ann\n");
  {
    ConfigFile cfg(u"keep.cfg");
    cfg.Write(u"game", u"level", 7);
    cfg.DeleteKey(u"game", u"name");
  }  // written back as it is destroyed
  ConfigFile again(u"keep.cfg");
  EXPECT_EQ(EntriesOf(again), (Entries{{u"game/level", u"7"}}));
  EXPECT_EQ(sktest::ReadText("keep.cfg"), "# a comment\n[game]\nlevel=1\nname = Ann\n");
}

TEST_F(ConfigFileTest, EveryChangeMarksTheFile) {
  sktest::WriteText("marks.cfg", "[s]\nk=1\n");
  struct Case {
    const char* what;
    void (*change)(ConfigFile&);
    bool changed;
  } cases[] = {
      {"same value", [](ConfigFile& c) { c.Write(u"s", u"k", u"1"); }, true},
      {"absent key", [](ConfigFile& c) { c.DeleteKey(u"s", u"none"); }, true},
      {"absent section", [](ConfigFile& c) { c.DeleteSection(u"none"); }, true},
  };
  for (const auto& c : cases) {
    ConfigFile cfg(u"marks.cfg");
    c.change(cfg);
    EXPECT_EQ(cfg.IsChanged(), c.changed) << c.what;
    cfg.AllowFlushes(false);
  }
  ConfigFile empty(u"no-such.cfg", false, false, true, false);
  empty.DeleteSection(u"s");
  EXPECT_FALSE(empty.IsChanged());
}

TEST_F(ConfigFileTest, AllowFlushesZeroKeepsTheFileReadOnly) {
  sktest::WriteText("locked.cfg", "[Defines]\nALLOW_FLUSHES=0\n[a]\nx=1\n");
  ConfigFile cfg(u"locked.cfg");
  cfg.Write(u"a", u"x", u"2");
  EXPECT_TRUE(cfg.Flush());
  EXPECT_TRUE(cfg.IsChanged());
  EXPECT_FALSE(sktest::PathExists(AppData("locked.cfg")));
  cfg.AllowFlushes(true);
  EXPECT_TRUE(cfg.Flush());
  EXPECT_NE(sktest::ReadText(AppData("locked.cfg")).find("x=2"), std::string::npos);
}

TEST_F(ConfigFileTest, EncodingsAreKeptAndWideTextIsNotLost) {
  // UCS-2 little endian with its mark and CR LF line ends.
  std::vector<uint8_t> ucs2 = {0xFF, 0xFE};
  for (char c : std::string("[s]\r\nk=v\r\n")) {
    ucs2.push_back(static_cast<uint8_t>(c));
    ucs2.push_back(0);
  }
  sktest::WriteBytes("wide.cfg", ucs2);
  {
    ConfigFile cfg(u"wide.cfg");
    EXPECT_EQ(cfg.GetEncoding(), 2);
    cfg.Write(u"s", u"n", u"\u0416");
  }
  const std::vector<uint8_t> written = sktest::ReadBytes(AppData("wide.cfg"));
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written[0], 0xFF);
  EXPECT_EQ(written[1], 0xFE);

  // A new file is 8-bit, unless a value would not fit in 8 bits or the file
  // would start like a byte-order mark.
  struct Case {
    const char16_t* path;
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    const char* start;
  } cases[] = {
      {u"latin.cfg", u"s", u"name", u"Jos\u00E9", "\r\n[s]\r\nname=Jos\xE9\r\n"},
      {u"cyrillic.cfg", u"s", u"name", u"\u0416\u0430\u043D\u043D\u0430", "\xEF\xBB\xBF"},
      {u"marked.cfg", u"", u"\u00FF\u00FEx", u"1", "\xEF\xBB\xBF"},
      {u"marked8.cfg", u"", u"\u00EF\u00BB\u00BFx", u"1", "\xEF\xBB\xBF"},
  };
  for (const auto& c : cases) {
    {
      ConfigFile cfg(c.path, false, false, true, false);
      cfg.Write(c.section, c.key, c.value);
    }
    const std::string path = Text::Narrow(c.path);
    EXPECT_EQ(sktest::ReadText(AppData(path)).substr(0, std::string(c.start).size()), c.start) << path;
    ConfigFile again(c.path);
    EXPECT_EQ(again.Value(c.section, c.key, u"").Text(), c.value) << path;
  }
}

TEST_F(ConfigFileTest, AFailedWriteKeepsTheChanges) {
  Debug::ForceLocalFiles(1);
  // A plain file where the folder should be: nothing can be created in it.
  sktest::WriteText("blocked", "");
  ConfigFile cfg(u"blocked/x.cfg", false, false, true, false);
  cfg.Write(u"s", u"k", u"v");
  const size_t mark = LogText().size();
  // Every save of the run fails the same way: the player is told once, in
  // the log and on standard error.
  testing::internal::CaptureStderr();
  for (int save = 0; save < 3; ++save) EXPECT_FALSE(cfg.Flush());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(cfg.IsChanged());
  EXPECT_EQ(Count(LogSince(mark), "Cannot write blocked/x.cfg"), 1u);
  EXPECT_EQ(Count(said, "Cannot write blocked/x.cfg - the changes are kept for the next flush"), 1u) << said;
  EXPECT_FALSE(cfg.Encrypt(u"blocked-source.cfg", u"copy.cfge"));  // no source
  sktest::WriteText("blocked-source.cfg", "k=v\n");
  EXPECT_FALSE(cfg.Encrypt(u"blocked-source.cfg", u"blocked/x.cfge"));

  ::unlink("blocked");
  ::mkdir("blocked", 0755);
  EXPECT_TRUE(cfg.Flush());
  EXPECT_EQ(sktest::ReadText("blocked/x.cfg"), Crlf({"", "[s]", "k=v"}));
}

// The old file is replaced by renaming a new one over it, never rewritten in
// place: a second name for the old file still sees the old text whole.
TEST_F(ConfigFileTest, RewritesReplaceTheFileWhole) {
  Debug::ForceLocalFiles(1);
  sktest::WriteText("whole.cfg", "[s]\nk=old\n");
  ASSERT_EQ(::link("whole.cfg", "whole-before.cfg"), 0);
  {
    ConfigFile cfg(u"whole.cfg");
    cfg.Write(u"s", u"k", u"new");
  }
  EXPECT_EQ(sktest::ReadText("whole-before.cfg"), "[s]\nk=old\n");
  EXPECT_EQ(sktest::ReadText("whole.cfg"), Crlf({"", "[s]", "k=new"}));
}

TEST_F(ConfigFileTest, ScrambledCopies) {
  // Line 0 "a=1" scrambles to "nK@"; line 0 also carries the shifted blank
  // followed by an escape that used to come back wrong.
  sktest::WriteText("plain.cfg", "a=1\n[s]\nk=\xEF\xBB\xBF\n");
  sktest::WriteText("wide-plain.cfg", "\xEF\xBB\xBFk=abcdefgh\t\xD0\x96x\nc=a^^b\n");
  ConfigFile::TurnEncryption(true);
  {
    ConfigFile cfg(u"plain.cfg");
    EXPECT_EQ(cfg.NumErrors(), 0);
    EXPECT_EQ(EntriesOf(cfg), (Entries{{u"/a", u"1"}, {u"s/k", u"\u00EF\u00BB\u00BF"}}));
    const std::string copy = sktest::ReadText(AppData("plain.cfge"));
    EXPECT_EQ(copy.substr(0, 5), "nK@\r\n");
    // Line 1: its first character shifted by 13 + 1.
    EXPECT_EQ(copy[5], '[' + 14);

    ConfigFile wide(u"wide-plain.cfg");
    EXPECT_EQ(wide.Value(u"", u"k", u"").Text(), u"abcdefgh\t\u0416x");
    EXPECT_EQ(wide.Value(u"", u"c", u"").Text(), u"a^^b");
    wide.Write(u"s", u"n", u"m");
  }
  // The copy is now the only file read and written.
  EXPECT_EQ(sktest::ReadText("wide-plain.cfg"), "\xEF\xBB\xBFk=abcdefgh\t\xD0\x96x\nc=a^^b\n");
  const std::string copy = sktest::ReadText(AppData("wide-plain.cfge"));
  ASSERT_EQ(copy.substr(0, 3), "\xEF\xBB\xBF");
  // Written back: the empty section's two lines, an empty line, "[s]" as line 3.
  std::vector<std::string> lines;
  for (size_t start = 3, end; (end = copy.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(copy.substr(start, end - start));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3].substr(0, 1), std::string(1, static_cast<char>('[' + 13)));
  ConfigFile again(u"wide-plain.cfg");
  EXPECT_EQ(EntriesOf(again),
            (Entries{{u"/k", u"abcdefgh\t\u0416x"}, {u"/c", u"a^^b"}, {u"s/n", u"m"}}));
}

TEST_F(ConfigFileTest, TheSwitchIsLogged) {
  const size_t mark = LogText().size();
  ConfigFile::TurnEncryption(true);
  EXPECT_TRUE(ConfigFile::GetEncryption());
  const std::string log = LogSince(mark);
  EXPECT_EQ(Count(log, "Set Encrypt 0"), 1u);
  EXPECT_EQ(Count(log, "Get Encrypt 1"), 1u);
}

TEST(MultiType, TextAndNumber) {
  struct Case {
    std::u16string text;
    double number;
  } reads[] = {
      {u"12abc", 12}, {u"abc", 0}, {u"", 0}, {u"  -1.5e2x", -150}, {u".5", 0.5}, {u"5.", 5},
      {u"1e", 1},     {u"0x10", 0}, {u"inf", 0}, {u"+7", 7},
  };
  for (const auto& c : reads) EXPECT_EQ(static_cast<double>(MultiType(c.text)), c.number) << Text::Narrow(c.text);
  struct Written {
    double number;
    std::u16string text;
  } writes[] = {{3, u"3"}, {0.25, u"0.25"}, {-2.5, u"-2.5"}, {1234567, u"1.23457e+06"}};
  for (const auto& c : writes) {
    EXPECT_EQ(MultiType(c.number).Text(), c.text);
    MultiType assigned;
    assigned = c.number;
    EXPECT_EQ(static_cast<std::u16string>(assigned), c.text);
  }
}

// Map keys are ordered exactly as plain text, and an entry found by its
// section and key is the one its joined text names.
TEST(ConfigKey, OrdersAsPlainTextAndFindsByParts) {
  const std::u16string keys[] = {u"",          u"a",         u"a/",          u"a/b",         u"a.b/c",
                                 u"a/bcdefgh", u"a/bcdefgi", u"a0/b",        u"ab/c",        u"screen1/key10",
                                 u"screen1/key2", u"screen10/key1", u"\u00E9/x", u"\uFFFF/x", u"a/bcdefghijk"};
  for (const auto& a : keys)
    for (const auto& b : keys) {
      EXPECT_EQ(ConfigKeyLess::Compare(a, b) < 0, a < b) << Text::Narrow(a) << " " << Text::Narrow(b);
      EXPECT_EQ(ConfigKeyLess::Compare(a, b) == 0, a == b);
      const size_t slash = b.find(u'/');
      if (slash == std::u16string::npos) continue;
      const ConfigKey parts{std::u16string_view(b).substr(0, slash), std::u16string_view(b).substr(slash + 1)};
      EXPECT_EQ(ConfigKeyLess::Compare(a, parts) < 0, a < b) << Text::Narrow(a) << " " << Text::Narrow(b);
      EXPECT_EQ(ConfigKeyLess::Compare(a, parts) == 0, a == b) << Text::Narrow(a) << " " << Text::Narrow(b);
    }
}

// A file is read into a block with a hash index and the ordered map is made
// from it later: both answer alike, before and after a change, sections
// named with "/" and keys read twice included.
TEST_F(ConfigFileTest, ReadEntriesAnswerAsTheOrderedMapDoes) {
  sktest::WriteText("mixed.cfg",
                    "top=0\n[b]\nz=1\ny = 2 \n[a/b]\nk=3\n[a]\nb/k=4\nq=5\n[b]\nz=6\n[empty]\n[globals]\ng=7\n");
  ConfigFile cfg(u"mixed.cfg");
  const std::pair<const char16_t*, const char16_t*> asked[] = {
      {u"", u"top"}, {u"b", u"z"}, {u"b", u"y"}, {u"a/b", u"k"}, {u"a", u"b/k"}, {u"a", u"q"},
      {u"a", u"g"},  {u"c", u"z"}, {u"empty", u"x"}, {u"b", u"q"}};
  const char16_t* sections[] = {u"", u"a", u"b", u"a/b", u"empty", u"globals", u"c"};
  auto snapshot = [&] {
    std::vector<std::u16string> seen;
    for (const auto& [section, key] : asked)
      seen.push_back(cfg.Value(section, key, u"-").Text() + (cfg.ValueExists(section, key) ? u"+" : u"."));
    for (const char16_t* section : sections) {
      seen.push_back(cfg.DoesSectionExist(section) ? u"S" : u"s");
      for (const auto& key : cfg.GetKeysInSection(section)) seen.push_back(key);
    }
    return seen;
  };
  const std::vector<std::u16string> read = snapshot();
  EXPECT_EQ(cfg.Value(u"b", u"z", u"").Text(), u"6") << "a later line wins";
  EXPECT_EQ(cfg.Value(u"a", u"b/k", u"").Text(), u"4");
  EXPECT_EQ(cfg.GetKeysInSection(u"a"), (std::vector<std::u16string>{u"b/k", u"q"}));
  EXPECT_EQ(cfg.Value(u"a/b", u"k", u"").Text(), u"4") << "one map key: \"a/b/k\"";
  EXPECT_EQ(cfg.GetEntries().size(), 6u);
  EXPECT_EQ(snapshot(), read) << "the same once the ordered map exists";
  cfg.WriteInMemory(u"x", u"y", u"8");  // the map holds the entries from now on
  EXPECT_EQ(snapshot(), read);
  EXPECT_EQ(cfg.Value(u"x", u"y", u"").Text(), u"8");
}

// An 8-bit file is read straight from its bytes: each byte is the character
// of the same value wherever it stands, and carriage returns go from inside
// a line as from its end.
TEST_F(ConfigFileTest, BytesAboveAsciiAndCarriageReturnsInsideLines) {
  sktest::WriteText("bytes.cfg", "[caf\xE9]\r\nn\xE9=\xFFvalue\xE9\r\nsplit=a\rb\r\n[\xE9\r]\r\nk=1\n");
  ConfigFile cfg(u"bytes.cfg");
  EXPECT_EQ(cfg.Value(u"caf\u00E9", u"n\u00E9", u"").Text(), u"\u00FFvalue\u00E9");
  EXPECT_EQ(cfg.Value(u"caf\u00E9", u"split", u"").Text(), u"ab");
  EXPECT_EQ(cfg.Value(u"\u00E9", u"k", u"").Text(), u"1");
  EXPECT_EQ(cfg.GetEntries().size(), 3u);
}

// An 8-bit scrambled copy is made plain line by line where it was read:
// carriage returns inside a line go before the line is unscrambled, and a
// damaged line (its plain form beyond a byte) reads as its 16-bit form.
TEST_F(ConfigFileTest, ScrambledCopyReadFromItsBytes) {
  auto scrambled = [](const char16_t* line, int number) {
    return Text::Narrow(ConfigLineScramble::Scramble(line, number));
  };
  std::string damaged = scrambled(u"k=v", 2);
  damaged[0] = '\x05';
  std::string cut = scrambled(u"a=1", 1);
  cut.insert(1, "\r");
  sktest::WriteText("bytecopy.cfge", scrambled(u"[s\u00E9]", 0) + "\r\n" + cut + "\r\n" + damaged + "\n" +
                                         scrambled(u"b=\u00FF", 3) + "\r\n");
  const std::u16string wide = ConfigLineScramble::Unscramble(Text::Widen(damaged), 2);
  ASSERT_GT(wide[0], 0xFF);
  ConfigFile::TurnEncryption(true);
  ConfigFile cfg(u"bytecopy.cfg");
  EXPECT_EQ(EntriesOf(cfg),
            (Entries{{u"s\u00E9/a", u"1"}, {u"s\u00E9/b", u"\u00FF"}, {u"s\u00E9/" + wide.substr(0, 1), u"v"}}));
}

namespace {

// Puts the file's change time an hour back, as an older run left it.
void MakeOlder(const std::string& path) {
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

}  // namespace

namespace {

// The scrambled copy of the lines, as the program makes it.
std::string ScrambledLines(const std::vector<std::u16string>& lines) {
  std::string text;
  for (size_t n = 0; n < lines.size(); ++n)
    text += Text::Narrow(ConfigLineScramble::Scramble(lines[n], static_cast<int>(n))) + "\r\n";
  return text;
}

}  // namespace

// A copy is a cache of its plain file: one that cannot be written leaves the
// plain file read; one older than its file (an edit since) is made again,
// but never for the files that hold the player's data; one damaged (cut,
// emptied, a line or its "=" gone) is removed for its plain file, which is
// copied anew, but one of the player's data is read as it stands; one whole
// but other than its file (a save wrote it, or the file was changed with a
// time that does not tell) is read, and said.
TEST_F(ConfigFileTest, AScrambledCopyGivesWayToItsPlainFile) {
  ConfigFile::TurnEncryption(true);
  std::filesystem::create_directories("cfg");
  std::filesystem::create_directories(AppData("cfg"));
  Debug::UseDebugVar(true);
  struct Case {
    const char* name;
    const char* path;
    // What stands in the data folder before the read; the plain file holds k=new.
    std::function<void(const std::string& copy)> before;
    const char* value;
    const char* said;
    // The copy afterwards is the plain file's, made anew.
    bool copiedAnew = true;
    // A player's damaged copy stands until the next save: each read says it.
    bool staysDamaged = false;
  } cases[] = {
      {"an emptied copy", "cfg/emptied.cfg", [](const std::string& copy) { sktest::WriteText(copy, ""); }, "new",
       "cfg/emptied.cfge, the scrambled copy of cfg/emptied.cfg, is damaged (it stops partway through its file's "
       "lines): it is removed, and cfg/emptied.cfg is read and copied anew"},
      {"a copy of one byte", "cfg/onebyte.cfg",
       [](const std::string& copy) { sktest::WriteText(copy, ScrambledLines({u"[s]"}).substr(0, 1)); }, "new",
       "is damaged (it stops partway through its file's lines)"},
      {"a copy cut at a line's end", "cfg/cutatend.cfg",
       [](const std::string& copy) { sktest::WriteText(copy, ScrambledLines({u"[s]"})); }, "new",
       "is damaged (it stops partway through its file's lines)"},
      {"a copy whose = turned into >", "cfg/flipped.cfg",
       [](const std::string& copy) {
         sktest::WriteText(copy, ScrambledLines({u"[s]", u"k>new"}));
       },
       "new", "is damaged (its line 2 reads \"k>new\", a line its file does not hold)"},
      {"a copy whose section line turned into a key", "cfg/nosection.cfg",
       [](const std::string& copy) {
         sktest::WriteText(copy, ScrambledLines({u"s=", u"k=new"}));
       },
       "new", "is damaged (it holds no section)"},
      {"a copy only its last line feed lost", "cfg/nofeed.cfg",
       [](const std::string& copy) {
         const std::string text = ScrambledLines({u"[s]", u"k=new"});
         sktest::WriteText(copy, text.substr(0, text.size() - 2));
       },
       "new", nullptr, false},
      {"a whole copy other than its file", "cfg/other.cfg",
       [](const std::string& copy) {
         sktest::WriteText(copy, ScrambledLines({u"", u"[s]", u"k=saved"}));
       },
       "saved", "cfg/other.cfg differs from its scrambled copy ", false},
      {"copy older than the edited file", "cfg/edited.cfg",
       [](const std::string& copy) {
         sktest::WriteText(copy, Text::Narrow(ConfigLineScramble::Scramble(u"[s]", 0)) + "\r\n" +
                                     Text::Narrow(ConfigLineScramble::Scramble(u"k=old", 1)) + "\r\n");
         MakeOlder(copy);
       },
       "new", "cfg/edited.cfg was changed after its scrambled copy "},
      {"the players' copy holds live data", "cfg/players.cfg",
       [](const std::string& copy) {
         sktest::WriteText(copy, Text::Narrow(ConfigLineScramble::Scramble(u"[s]", 0)) + "\r\n" +
                                     Text::Narrow(ConfigLineScramble::Scramble(u"k=old", 1)) + "\r\n");
         MakeOlder(copy);
       },
       "old", nullptr, false},
      {"a copy damaged", "cfg/damaged.cfg", [](const std::string& copy) { sktest::WriteText(copy, "[s]\nk=old 12\n"); },
       "new", "is damaged (its line 2 reads "},
      // A player's progress lives in the copy alone: the plain file beside it
      // is older, and reading it would lose the progress.
      {"a player's copy damaged", "Anna.plr",
       [](const std::string& copy) {
         sktest::WriteText(copy, Text::Narrow(ConfigLineScramble::Scramble(u"[s]", 0)) + "\r\n" +
                                     Text::Narrow(ConfigLineScramble::Scramble(u"k=old", 1)) + "\r\nk=old 12\r\n");
       },
       "old", "is damaged (its line 3 reads ", false, true},
      {"a copy that cannot be written", "cfg/blocked/unwritten.cfg",
       [](const std::string&) { sktest::WriteText(AppData("cfg/blocked"), "a file where the folder should be"); },
       "new", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (const auto folder = std::filesystem::path(c.path).parent_path(); !folder.empty())
      std::filesystem::create_directories(folder);
    sktest::WriteText(c.path, "[s]\nk=new\n");
    const std::string copy = AppData(c.path) + "e";
    c.before(copy);
    const size_t mark = LogText().size();
    {
      ConfigFile cfg(Text::Widen(c.path));
      EXPECT_EQ(cfg.NumErrors(), 0);
      EXPECT_EQ(cfg.Value(u"s", u"k", u"").Text(), Text::Widen(c.value));
    }
    const std::string log = LogSince(mark);
    if (c.said) {
      EXPECT_EQ(Count(log, c.said), 1u) << log;
    } else {
      EXPECT_EQ(log.find("is damaged"), std::string::npos) << log;
      EXPECT_EQ(log.find("differs from"), std::string::npos) << log;
    }
    // A damaged copy is named as a whole, not line by line (a player's, read
    // as it stands, also names its bad line as it reads it).
    if (!c.staysDamaged) {
      EXPECT_EQ(log.find("Bad line"), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("ends inside a line"), std::string::npos) << log;
    if (c.copiedAnew) {
      EXPECT_EQ(sktest::ReadText(copy), ScrambledLines({u"[s]", u"k=new"}));
    }
    // Read again, the file gives the same and says nothing more.
    const size_t again = LogText().size();
    ConfigFile cfg(Text::Widen(c.path));
    EXPECT_EQ(cfg.Value(u"s", u"k", u"").Text(), Text::Widen(c.value));
    EXPECT_EQ(LogSince(again).find("scrambled copy") != std::string::npos, c.staysDamaged) << LogSince(again);
  }
  Debug::UseDebugVar(false);
}

// A save (a maker's key, an editor) writes the scrambled copy, which is then
// newer than its plain file: a change made to the file after the copy was
// read would not show while the copy stands. The save is kept in the copy
// and the case is said once; a save over an unchanged file, and a save of
// the players' file, say nothing.
TEST_F(ConfigFileTest, ASaveOverAFileChangedSinceItsCopyIsSaidOnce) {
  ConfigFile::TurnEncryption(true);
  std::filesystem::create_directories("cfg");
  const struct {
    const char* path;
    bool changed;
    bool said;
  } cases[] = {{"cfg/saved.cfg", true, true}, {"cfg/untouched.cfg", false, false}, {"cfg/players.cfg", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The file two hours old, its copy one: file times may not tell apart
    // what a test writes within a few milliseconds.
    sktest::WriteText(c.path, "[s]\nk=1\n");
    MakeOlder(c.path);
    MakeOlder(c.path);
    ConfigFile cfg(Text::Widen(c.path));
    const std::string copy = AppData(c.path) + "e";
    ASSERT_TRUE(sktest::PathExists(copy));
    MakeOlder(copy);
    if (c.changed) sktest::WriteText(c.path, "[s]\nk=changed\n");
    const size_t mark = LogText().size();
    for (int save = 1; save <= 2; ++save) {
      cfg.Write(u"s", u"seed1", save);
      ASSERT_TRUE(cfg.Flush());
    }
    const std::string said = std::string(c.path) + " was changed after its scrambled copy ";
    EXPECT_EQ(Count(LogSince(mark), said), c.said ? 1u : 0u) << LogSince(mark);
    ConfigFile again(Text::Widen(c.path));
    EXPECT_EQ(again.Value(u"s", u"seed1", u"").Text(), u"2") << "the save is kept";
  }
}

// A key given twice (the last wins) and a line far longer than any a
// designer writes are said once, naming the file, section and key, however
// often the file is read; the rest of the file reads as ever.
TEST_F(ConfigFileTest, RepeatedKeysAndEndlessLinesAreSaidOnce) {
  const std::string digits(100000, '7');
  // The longest line kept, 10000 characters, and one longer.
  const std::string longest = "most=" + std::string(9995, '8');
  sktest::WriteText("repeats.cfg", "[s]\nk=1\nother=2\nk=3\n[t]\nk=4\nlong=" + digits + "\n" + digits + "\n" + longest +
                                       "\n" + longest + "8\nafter=5\n");
  const size_t mark = LogText().size();
  for (int read = 0; read < 2; ++read) {
    ConfigFile cfg(u"repeats.cfg");
    EXPECT_EQ(EntriesOf(cfg), (Entries{{u"s/k", u"3"},
                                       {u"s/other", u"2"},
                                       {u"t/k", u"4"},
                                       {u"t/most", std::u16string(9995, u'8')},
                                       {u"t/after", u"5"}}));
  }
  const std::string log = LogSince(mark);
  EXPECT_EQ(Count(log, "repeats.cfg [s] k is given more than once: the last, 3, is used"), 1u) << log;
  EXPECT_EQ(Count(log, "given more than once"), 1u) << log;
  EXPECT_EQ(Count(log, "repeats.cfg [t] long=777"), 1u) << log;
  EXPECT_EQ(Count(log, "is a line of 100005 characters: it is passed over"), 1u) << log;
  EXPECT_EQ(Count(log, "is a line of 100000 characters: it is passed over"), 1u) << log;
  EXPECT_EQ(Count(log, "is a line of 10001 characters: it is passed over"), 1u) << log;
  EXPECT_EQ(Count(log, "passed over"), 3u) << log;
  EXPECT_LT(log.size(), 2000u) << "no line of the file is copied whole";
}

// A name that leads out of its folder never becomes a scrambled copy, or a
// write, outside the data folder; the plain file still reads.
TEST_F(ConfigFileTest, NoCopyLandsOutsideTheDataFolder) {
  struct Case {
    std::u16string path;
    bool staysInside;
  } cases[] = {
      {u"cfg/a.cfge", true},
      {u"a..b.cfge", true},
      {u"...cfge", true},
      {u"../a.cfge", false},
      {u"cfg/../../a.cfge", false},
      {u"cfg\\..\\..\\a.cfge", false},
      {u"/etc/a.cfge", false},
      {u"", false},
      {std::u16string(u"cfg/a.cfg\0/../b.cfge", 20), false},
  };
  for (const Case& c : cases) EXPECT_EQ(File::CopyStaysInside(c.path), c.staysInside) << Text::Narrow(c.path);
  EXPECT_TRUE(File::CopyStaysInside(Text::Widen(AppData("Robin.plre"))));
  EXPECT_TRUE(File::CopyStaysInside(Text::Widen(std::filesystem::current_path().string() + "/cfg/a.cfge")));

  ConfigFile::TurnEncryption(true);
  const std::string outside = std::filesystem::path(AppData("")).parent_path().parent_path().string() + "/";
  sktest::WriteText("../outside.cfg", "[s]\nk=v\n");
  const size_t mark = LogText().size();
  {
    ConfigFile cfg(u"../outside.cfg");
    EXPECT_EQ(cfg.Value(u"s", u"k", u"").Text(), u"v");
    cfg.Write(u"s", u"k", u"changed");
    EXPECT_FALSE(cfg.Flush());
  }
  EXPECT_FALSE(sktest::PathExists(outside + "outside.cfge"));
  EXPECT_FALSE(sktest::PathExists(outside + "outside.cfg"));
  EXPECT_FALSE(sktest::PathExists("../outside.cfge"));
  EXPECT_EQ(sktest::ReadText("../outside.cfg"), "[s]\nk=v\n");
  EXPECT_EQ(Count(LogSince(mark), "../outside.cfg leads out of its folder"), 1u) << LogSince(mark);
  std::filesystem::remove("../outside.cfg");
}
