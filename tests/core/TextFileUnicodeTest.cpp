/*
 * Runs text files through the reader and writer in two encodings: 2 is little-endian UTF-16 behind
 * the mark FF FE, 1 is one byte a character. Reading is checked from raw bytes to lines and
 * writing from lines to raw bytes, so neither side can hide a mistake of the other. Further tests
 * cover which copy of a file is opened and what the debug log says about failures.
 */
#include "stagekit2/core/TextFileUnicode.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "stagekit2/core/File.h"
#include "tests/support/TestSupport.h"

namespace {

using sktest::Bytes;

// Stops at ten lines, so a GetLine that never reported the end would fail the comparison rather
// than hang the test.
std::vector<std::u16string> AllLines(TextFileUnicode& file) {
  std::vector<std::u16string> lines;
  std::u16string line;
  while (lines.size() < 10 && file.GetLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFileUnicode, ReadsBothEncodingsWithoutCarriageReturns) {
  const struct {
    Bytes bytes;
    int encoding;
    std::vector<std::u16string> lines;
  } cases[] = {
      {{0xFF, 0xFE, 'a', 0, 0x0D, 0, 0x0A, 0, 0x2D, 0x4E}, 2, {u"a", u"\u4E2D"}},
      {{'x', 0xE9, 0x0D, 0x0A, 'y'}, 1, {u"x\u00E9", u"y"}},
  };
  // The pair 2D 4E is U+4E2D with its low byte first. Both inputs end without a line end, and the
  // last line must still be returned.
  for (const auto& c : cases) {
    sktest::WriteBytes("in.txt", c.bytes);
    TextFileUnicode file(u"in.txt");
    ASSERT_TRUE(file.OpenIn(false));
    EXPECT_EQ(file.Unicode(), c.encoding);
    EXPECT_EQ(AllLines(file), c.lines);
    EXPECT_TRUE(file.Close());
  }
}

TEST(TextFileUnicode, WritesMarkOnceThenUnitsAndLineEnds) {
  {
    // The block ends the writer's life before the file is read back, so all its output must have
    // reached the file by then.
    TextFileUnicode wide(u"out.txt");
    ASSERT_TRUE(wide.OpenOut(2));
    EXPECT_TRUE(wide.WriteLine(u"a"));
    EXPECT_TRUE(wide.WriteLine(u"\u4E2D"));
  }
  EXPECT_EQ(sktest::ReadBytes(File::GetAppDataFolderAsString() + "out.txt"),
            (Bytes{0xFF, 0xFE, 'a', 0, 0x0D, 0, 0x0A, 0, 0x2D, 0x4E, 0x0D, 0, 0x0A, 0}));
  {
    TextFileUnicode narrow(u"out8.txt");
    // A write before opening fails and leaves no trace: the file read below holds only the later
    // line.
    EXPECT_FALSE(narrow.WriteLine(u"not open"));
    ASSERT_TRUE(narrow.OpenOut(1));
    EXPECT_TRUE(narrow.WriteLine(u"b\u00E9"));
  }
  EXPECT_EQ(sktest::ReadText(File::GetAppDataFolderAsString() + "out8.txt"), "b\xE9\r\n");
}

TEST(TextFileUnicode, ReadsApplicationDataCopyEvenWithLocalFilesForced) {
  sktest::WriteText("pref.txt", "installed");
  sktest::WriteText(File::GetAppDataFolderAsString() + "pref.txt", "copy");
  Debug::ForceLocalFiles(1);
  TextFileUnicode file(u"pref.txt");
  const bool opened = file.OpenIn(true);
  // Switched back before the assertion, because a failed ASSERT returns at once and would leave
  // local files forced for later tests.
  Debug::ForceLocalFiles(0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(AllLines(file), std::vector<std::u16string>{u"copy"});
}

TEST(TextFileUnicode, FailuresAreLoggedUnlessQuiet) {
  const std::string log = File::GetAppDataFolderAsString() + "debug.txt";
  TextFileUnicode missing(u"none.txt");
  Debug::DebugFlush();
  // The log keeps growing over the run, so only its size or the text past this mark says anything
  // about the calls below.
  size_t mark = sktest::ReadText(log).size();
  EXPECT_FALSE(missing.OpenIn(true));
  Debug::DebugFlush();
  EXPECT_EQ(sktest::ReadText(log).size(), mark);
  EXPECT_FALSE(missing.OpenIn(false));
  Debug::DebugFlush();
  std::string added = sktest::ReadText(log).substr(mark);
  // The path and line number are part of the logged text, so they are checked along with the
  // message.
  EXPECT_NE(added.find("File: .\\src\\TextFileUnicode   Line: 98\n\n***Error***      OpenIn failed - fopen returned NULL"),
            std::string::npos)
      << added;

  sktest::WriteText("here.txt", "x");
  TextFileUnicode twice(u"here.txt");
  ASSERT_TRUE(twice.OpenIn(false));
  mark = sktest::ReadText(log).size();
  // The object still holds the file from the first OpenIn, so opening it again in either direction
  // must fail.
  EXPECT_FALSE(twice.OpenIn(false));
  EXPECT_FALSE(twice.OpenOut(1));
  Debug::DebugFlush();
  added = sktest::ReadText(log).substr(mark);
  EXPECT_NE(added.find("Line: 73\n\n***Error***      OpenIn failed - already open"), std::string::npos) << added;
  EXPECT_NE(added.find("Line: 176\n\n***Error***      OpenOut failed - already open"), std::string::npos) << added;
}

}  // namespace
