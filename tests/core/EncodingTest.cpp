// Writing and reading text in the three encodings, plain and scrambled.
#include <gtest/gtest.h>

#include <vector>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/InputFile.h"
#include "stagekit2/core/OutputFile.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using sktest::Bytes;

// Takes its own copy and flips the low bit of each byte, marks and line ends included, so 0x41
// becomes 0x40. The expected scrambled file can thus be derived from the plain bytes.
Bytes Scrambled(Bytes bytes) {
  for (auto& b : bytes) b ^= 1;
  return bytes;
}

// Files here use local paths so the bytes can be read where they were written.
struct LocalFiles : ::testing::Test {
  void SetUp() override { Debug::ForceLocalFiles(1); }
  // The switch is set through a static call and outlasts the fixture, so it has to be put back, or
  // later tests that expect the data folder would write locally.
  void TearDown() override { Debug::ForceLocalFiles(0); }
};

using Encodings = LocalFiles;

TEST_F(Encodings, WriteThenReadEveryEncodingPlainAndScrambled) {
  // The three characters take one, two and three bytes in UTF-8. The last does not fit in 8 bits:
  // U+4E2D keeps its low byte 0x2D, so the 8-bit case reads back a hyphen.
  const std::u16string text = u"A\u00E9\u4E2D";
  const struct {
    Encoding encoding;
    Bytes bytes;
    std::u16string readBack;
  } cases[] = {
      {ENCODING_8BIT, {0x41, 0xE9, 0x2D, 0x0D, 0x0A, 0x7A, 0x0D, 0x0A}, u"A\u00E9\u002D"},
      {ENCODING_UCS2LE,
       {0xFF, 0xFE, 0x41, 0x00, 0xE9, 0x00, 0x2D, 0x4E, 0x0D, 0x00, 0x0A, 0x00, 0x7A, 0x00, 0x0D, 0x00, 0x0A, 0x00},
       text},
      {ENCODING_UTF8, {0xEF, 0xBB, 0xBF, 0x41, 0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0x0D, 0x0A, 0x7A, 0x0D, 0x0A}, text},
  };
  for (const auto& c : cases) {
    for (Encryption scramble : {ENCRYPTION_NONE, ENCRYPTION_BYTE}) {
      SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << " scramble " << scramble);
      {
        OutputFile out(u"t.txt", scramble, c.encoding, OPENMODE_TEXT);
        ASSERT_TRUE(out.OpenW());
        EXPECT_TRUE(out.WriteLine(text, true));
        EXPECT_TRUE(out.WriteLine(std::string("z"), true));
      }
      EXPECT_EQ(sktest::ReadBytes("t.txt"), scramble ? Scrambled(c.bytes) : c.bytes);

      InputFile in(u"t.txt", scramble, OPENMODE_TEXT);
      ASSERT_TRUE(in.Open());
      EXPECT_EQ(in.GetEncoding(), c.encoding);
      std::u16string line;
      int length = -1;
      // The length counts characters without the line end: the UTF-8 line holds six bytes and
      // still gives 3.
      ASSERT_TRUE(in.ReadLine(line, &length));
      EXPECT_EQ(line, c.readBack);
      EXPECT_EQ(length, 3);
      ASSERT_TRUE(in.ReadLine(line, nullptr));
      EXPECT_EQ(line, u"z");
      EXPECT_FALSE(in.ReadLine(line, nullptr));
    }
  }
}

TEST_F(Encodings, MarkIsWrittenOnceAndNeverIntoExistingText) {
  {
    OutputFile out(u"u.txt", ENCRYPTION_NONE, ENCODING_UTF8, OPENMODE_BINARY);
    EXPECT_EQ(out.Write(u"x", 1), 0);  // not open yet
    ASSERT_TRUE(out.OpenW());
    out.WriteLine(std::u16string(u"a"), false);
    // A flush must not make the next write look like the first one, which would put a second mark
    // between a and b.
    out.Flush();
    out.WriteLine(std::u16string(u"b"), false);
  }
  EXPECT_EQ(sktest::ReadText("u.txt"), "\xEF\xBB\xBF" "ab");
  {
    OutputFile again(u"u.txt", ENCRYPTION_NONE, ENCODING_UTF8, OPENMODE_BINARY);
    ASSERT_TRUE(again.OpenA());
    again.WriteLine(std::u16string(u"c"), false);
  }
  EXPECT_EQ(sktest::ReadText("u.txt"), "\xEF\xBB\xBF" "abc");
  {
    OutputFile scrambled(u"s.txt", ENCRYPTION_BYTE, ENCODING_UCS2LE, OPENMODE_BINARY);
    ASSERT_TRUE(scrambled.OpenW());
    // Two characters are counted here, although four bytes plus the mark reach the file. The mark
    // is scrambled too, so FF FE is stored as FE FF, and the zero high bytes become 1.
    EXPECT_EQ(scrambled.Write(u"hi", 2), 2);
  }
  EXPECT_EQ(sktest::ReadBytes("s.txt"), (Bytes{0xFE, 0xFF, 'h' ^ 1, 1, 'i' ^ 1, 1}));
}

TEST_F(Encodings, EightBitBytesBecomeTheirCharactersInWideEncodings) {
  {
    OutputFile out(u"b.txt", ENCRYPTION_NONE, ENCODING_UTF8, OPENMODE_BINARY);
    ASSERT_TRUE(out.OpenW());
    // 0xE9 grows to C3 A9, so two input bytes give a result of 3; the three bytes of the mark are
    // not counted.
    EXPECT_EQ(out.Write("\xE9!", 2), 3);
  }
  EXPECT_EQ(sktest::ReadText("b.txt"), "\xEF\xBB\xBF\xC3\xA9!");
}

TEST_F(Encodings, ReadingDropsCarriageReturnsOnlyInTextMode) {
  const Bytes ucs2 = {0xFF, 0xFE, 'a', 0, 0x0D, 0, 0x0A, 0, 'b', 0, 0x0D, 0, 0x0A, 0};
  sktest::WriteBytes("w.txt", ucs2);
  InputFile text(u"w.txt", ENCRYPTION_NONE, OPENMODE_TEXT);
  ASSERT_TRUE(text.Open());
  // Of the 14 bytes on disk, two carriage returns take 4 and the mark 2, which leaves 8 bytes or 4
  // characters. The file size of 10 is those 8 plus the mark, so it is not the size on disk.
  EXPECT_EQ(text.GetDataSize(), 8);
  EXPECT_EQ(text.GetWDataSize(), 4);
  EXPECT_EQ(text.GetFileSize(), 10);
  EXPECT_EQ(std::u16string(text.GetWData(), 4), u"a\nb\n");
  std::u16string line;
  ASSERT_TRUE(text.ReadLine(line, nullptr));
  EXPECT_EQ(line, u"a");
  ASSERT_TRUE(text.ReadLine(line, nullptr));
  EXPECT_EQ(line, u"b");
  EXPECT_FALSE(text.ReadLine(line, nullptr));
  std::string narrow;
  EXPECT_FALSE(text.ReadLine(narrow, nullptr));

  InputFile binary(u"w.txt", ENCRYPTION_NONE, OPENMODE_BINARY);
  ASSERT_TRUE(binary.Open());
  ASSERT_TRUE(binary.ReadLine(line, nullptr));
  EXPECT_EQ(line, u"a\r");
}

TEST_F(Encodings, ReadLineDecodesEachEncodingAsStored) {
  const struct {
    Bytes bytes;
    std::vector<std::u16string> lines;  // every line ReadLine gives before false
  } cases[] = {
      // 8-bit: each byte the character of the same value, not sign-extended.
      {{'a', 0xE9, '\n', 'b'}, {u"a\u00E9", u"b"}},
      // UTF-8: a stray byte passes through, four-byte sequences keep 16 bits.
      {{0xEF, 0xBB, 0xBF, 0x80, '\n', 0xF0, 0x9F, 0x98, 0x80}, {u"\u0080", u"\uF600"}},
      // UTF-8 cut short by the end: false at that character.
      {{0xEF, 0xBB, 0xBF, 'o', 'k', '\n', 'x', 0xE4, 0xB8}, {u"ok"}},
      // Too short for a mark: 8-bit.
      {{0xFF}, {u"\u00FF"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    sktest::WriteBytes("r.txt", c.bytes);
    InputFile in(u"r.txt", ENCRYPTION_NONE, OPENMODE_TEXT);
    ASSERT_TRUE(in.Open());
    std::vector<std::u16string> got;
    std::u16string line;
    while (got.size() < 10 && in.ReadLine(line, nullptr)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << "case with " << c.bytes.size() << " bytes";
  }
  // r.txt still holds the bytes of the last case, which must therefore stay the empty one. An
  // empty file opens, but has no data pointer.
  InputFile empty(u"r.txt", ENCRYPTION_NONE, OPENMODE_TEXT);
  ASSERT_TRUE(empty.Open());
  EXPECT_EQ(empty.GetData(), nullptr);
  InputFile missing(u"nothing.txt", ENCRYPTION_NONE, OPENMODE_TEXT);
  EXPECT_FALSE(missing.Open());
  EXPECT_FALSE(missing.IsOpened());
}

TEST_F(Encodings, ByteReadsAndWholeText) {
  sktest::WriteText("e.txt", "\xEF\xBB\xBFhello");
  InputFile in(u"e.txt", ENCRYPTION_NONE, OPENMODE_BINARY);
  ASSERT_TRUE(in.Open());
  char part[3];
  EXPECT_EQ(in.Read(part, 3), 3);
  EXPECT_EQ(std::string(part, 3), "hel");
  char* rest = nullptr;
  // Reading began after the mark. With three bytes taken, LoadData hands over the remaining two,
  // ends them with a zero so they can be used as a string, and leaves the buffer for the caller to
  // delete.
  EXPECT_EQ(in.LoadData(rest), 2);
  EXPECT_EQ(std::string(rest), "lo");
  delete[] rest;
  EXPECT_EQ(in.Read(part, 3), 0);
}

TEST_F(LocalFiles, ReplacingWriteKeepsOldFileUntilClose) {
  sktest::WriteText("cfg.txt", "old\r\n");
  OutputFile out(u"cfg.txt", ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_TEXT);
  ASSERT_TRUE(out.OpenReplace());
  out.WriteLine(std::u16string(u"new"), true);
  // Even flushed text must stay out of cfg.txt; the new content takes its place at Close, so a
  // reader before that gets the whole old file.
  out.Flush();
  EXPECT_EQ(sktest::ReadText("cfg.txt"), "old\r\n");
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(sktest::ReadText("cfg.txt"), "new\r\n");
  EXPECT_FALSE(out.IsOpened());
}

}  // namespace
