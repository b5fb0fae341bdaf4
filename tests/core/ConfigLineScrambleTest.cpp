#include "stagekit2/core/ConfigLineScramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

using ConfigLineScramble::Scramble;
using ConfigLineScramble::Unscramble;

TEST(ConfigLineScramble, KnownForms) {
  struct Case {
    std::u16string line;
    int lineNumber;
    std::u16string scrambled;
  } cases[] = {
      {u"a=1", 0, u"nK@"},
      // The shift grows with the position and with the line number mod 3.
      {u"a", 1, u"o"},
      {u"a", 2, u"p"},
      {u"a", 3, u"n"},
      // Beyond 8 bits: two blanks and the character itself.
      {u"\u00F3", 0, u"  \u00F3"},
      {u"\u00F2", 0, u"\u00FF"},
      {u"\u0416x", 0, u"  \u0416\u0088"},
      // A shifted code of 26 is escaped too.
      {u"\u000Dz", 0, u"  \u000D\u008A"},
      {u"", 0, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scramble(c.line, c.lineNumber), c.scrambled) << c.lineNumber;
    EXPECT_EQ(Unscramble(c.scrambled, c.lineNumber), c.line) << c.lineNumber;
  }
}

// A character that shifted to a blank, followed by one that needs escaping,
// used to give three blanks in a row that came back wrong.
TEST(ConfigLineScramble, ShiftedBlankBeforeAnEscapeRoundTrips) {
  const std::u16string line = u"abcdefghij\t\u0416x";
  const std::u16string scrambled = Scramble(line, 0);
  EXPECT_EQ(scrambled.find(u"   "), std::u16string::npos);
  EXPECT_EQ(Unscramble(scrambled, 0), line);

  // A copy written the old way (the tab shifted to a blank) still reads.
  std::u16string old = Scramble(u"abcdefghij", 0) + u" " + u"  \u0416" + static_cast<char16_t>(u'x' + 14 + 13);
  EXPECT_EQ(Unscramble(old, 0), line);
}

TEST(ConfigLineScramble, CaretsAndNulsSurvive) {
  for (const std::u16string& line : {std::u16string(u"a^^b"), std::u16string(u"^^"), std::u16string(u"x=^^^"),
                                     std::u16string(u"ab\0  cd", 7)})
    EXPECT_EQ(Unscramble(Scramble(line, 4), 4), line);
}

TEST(ConfigLineScramble, EveryLineRoundTrips) {
  std::mt19937 random(12345);
  // Mostly characters near the codes that escape, plus some of every kind.
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_int_distribution<int> low(1, 40), high(200, 300), any(1, 0xFFFF);
  for (int round = 0; round < 3000; ++round) {
    std::u16string line;
    const int length = round % 60;
    for (int k = 0; k < length; ++k) {
      const int kind = pick(random);
      line += static_cast<char16_t>(kind < 4 ? low(random) : kind < 7 ? high(random) : any(random));
    }
    const int lineNumber = round % 7;
    const std::u16string scrambled = Scramble(line, lineNumber);
    ASSERT_EQ(Unscramble(scrambled, lineNumber), line) << round;
    ASSERT_EQ(scrambled.find(u"   "), std::u16string::npos) << round;
  }
}

// A line of bytes reads as the 16-bit line of the same characters; only a
// damaged line, whose plain form has a character beyond a byte, does not.
TEST(ConfigLineScramble, BytesReadAsTheirCharacters) {
  std::mt19937 random(777);
  std::uniform_int_distribution<int> pick(0, 9), low(0, 45), any(0, 255);
  int damaged = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (int k = 0; k < round % 50; ++k) line += static_cast<char>(pick(random) < 3 ? low(random) : any(random));
    // Most lines as a copy holds them; the rest whatever a damaged copy may hold.
    if (round % 4 != 0) line = Text::Narrow(Scramble(Text::Widen(line), round % 5));
    const std::u16string wide = Unscramble(Text::Widen(line), round % 5);
    std::string plain;
    if (Unscramble(line, round % 5, plain)) {
      ASSERT_EQ(Text::Widen(plain), wide) << round;
    } else {
      ++damaged;
      ASSERT_TRUE(std::any_of(wide.begin(), wide.end(), [](char16_t c) { return c > 0xFF; })) << round;
    }
  }
  EXPECT_GT(damaged, 0);
}

// A copy is its file's lines scrambled one by one: made from the file as it
// stands it matches line for line (its last line feed or not); broken off
// anywhere it is the file's lines as far as it goes; anything else differs.
TEST(ConfigLineScramble, ACopyIsTheFilesLinesOrCutShortOrOther) {
  const std::vector<std::u16string> lines = {u"[s]", u"k=v # note", u"\u00F3=1"};
  auto scrambled = [&lines](size_t count) {
    std::string text;
    for (size_t n = 0; n < count; ++n) text += Text::Narrow(Scramble(lines[n], static_cast<int>(n))) + "\r\n";
    return text;
  };
  const std::string whole = scrambled(lines.size());
  sktest::WriteText("file.cfg", "[s]\r\nk=v # note\n\xF3=1\n");
  using ConfigLineScramble::CopyMatch;
  const struct {
    const char* name;
    std::string copy;
    CopyMatch match;
  } cases[] = {
      {"made from the file", whole, CopyMatch::Same},
      {"its last line feed lost", whole.substr(0, whole.size() - 2), CopyMatch::Same},
      {"cut at a line's end", scrambled(2), CopyMatch::CutShort},
      {"cut inside a line", scrambled(2) + Text::Narrow(Scramble(lines[2], 2)).substr(0, 3), CopyMatch::CutShort},
      {"emptied", "", CopyMatch::CutShort},
      {"one byte", whole.substr(0, 1), CopyMatch::CutShort},
      {"a line changed",
       scrambled(1) + Text::Narrow(Scramble(u"k>v # note", 1)) + "\r\n" + Text::Narrow(Scramble(lines[2], 2)) + "\r\n",
       CopyMatch::Differs},
      {"a line more", whole + Text::Narrow(Scramble(u"x=1", 3)) + "\r\n", CopyMatch::Differs},
      {"a line's scramble shifted by one", scrambled(1) + Text::Narrow(Scramble(lines[1], 2)) + "\r\n",
       CopyMatch::Differs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sktest::WriteText("file.cfge", c.copy);
    const ConfigLineScramble::CopyComparison outcome = ConfigLineScramble::CompareCopy(u"file.cfge", u"file.cfg");
    EXPECT_EQ(outcome.match, c.match);
    EXPECT_FALSE(outcome.fileEndsInsideALine);
  }
  EXPECT_EQ(ConfigLineScramble::CompareCopy(u"missing.cfge", u"file.cfg").match, CopyMatch::Differs);
  sktest::WriteText("file.cfg", "[s]\nk=v");
  EXPECT_TRUE(ConfigLineScramble::CompareCopy(u"file.cfge", u"file.cfg").fileEndsInsideALine);
}
