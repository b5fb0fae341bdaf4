/*
 * Checks the string helpers mostly through tables of input and expected output: trimming and case,
 * number grouping, URL escapes, splitting, measuring and wrapping. Output vectors often start with
 * an entry of their own, because the helpers append and must leave earlier lines in place. Layout
 * is tested first with a made-up monospaced metric, where widths can be worked out by hand, and
 * then with a real TrueType font, where only relations between sizes are checked. The last test
 * reads the debug log to see that a missing font is reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <locale>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<std::u16string>;

// Narrowing keeps the low byte of each unit, so results with units above 0xFF cannot be told apart
// fully after it.
std::string N(const std::u16string& text) { return Text::Narrow(text); }

std::vector<std::string> N(const Lines& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(N(line));
  return out;
}

// A monospaced stand-in font: 10 pixels a character, lines 12 high, 14 apart.
StringUtils::Metrics Mono() {
  StringUtils::Metrics m;
  m.lineSize = [](const std::u16string& line) { return Dimension(10 * static_cast<int>(line.size()), 12); };
  m.lineSkip = 14;
  return m;
}

TEST(StringUtils, TrimAndCase) {
  struct Case {
    std::u16string in;
    std::u16string want;
  } cases[] = {
      {u"\t x \t", u"x"}, {u"   ", u""},          {u"", u""},
      {u"a b", u"a b"},   {u"\n x\r", u"\n x\r"}, {u"\u3000y ", u"\u3000y"},
  };
  // Only blanks and tabs are trimmed: line ends and the ideographic space U+3000 stay, and they
  // also shield the blanks behind them.
  for (const auto& c : cases) EXPECT_EQ(StringUtils::Trim(c.in), c.want) << N(c.in);

  std::u16string text = u"Mixed Case 123 \u00E9\u00C9";
  StringUtils::ToUpper(text);
  // Only ASCII letters change case; the accented pair comes through both calls as it was.
  EXPECT_EQ(text, u"MIXED CASE 123 \u00E9\u00C9");
  StringUtils::ToLower(text);
  EXPECT_EQ(text, u"mixed case 123 \u00E9\u00C9");
}

TEST(StringUtils, FormatNumGroupsThousands) {
  const std::locale c = std::locale::classic();
  struct Case {
    int value;
    const char* want;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {-5000, "-5,000"},
      {1234567, "1,234,567"},
      {1000005, "1,000,005"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  // INT_MIN is in the table because its positive counterpart does not fit an int, so negating it
  // first would overflow.
  for (const auto& k : cases) EXPECT_EQ(N(StringUtils::FormatNum(k.value, c)), k.want) << k.value;

  // Only the separator is overridden. The base class's grouping is empty, which means no grouping,
  // so groups of three in the result must come from FormatNum itself.
  struct Dots : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
  };
  // The locale takes ownership of the new facet and deletes it with its last copy.
  EXPECT_EQ(N(StringUtils::FormatNum(-1234567, std::locale(c, new Dots))), "-1.234.567");
}

TEST(StringUtils, UrlEscapes) {
  struct Case {
    std::u16string in;
    std::string want;
  } encodes[] = {
      {u" ", "%20"},
      {u"~", "%7E"},
      {u"A", "A"},
      {u"\u00E9", "%E9"},
      {u"\u20AC", "%20AC"},
      {u"\x01", "%01"},
      {u"a&b=c/d?", "a%26b%3Dc%2Fd%3F"},
      {u"{|}", "%7B%7C%7D"},
      {u"zZ09_.-*'()", "zZ09_.-*'()"},
      {u"", ""},
  };
  // Each unit is escaped by its own hex value with at least two digits, not as UTF-8: U+00E9 gives
  // %E9, U+0001 gives %01 and U+20AC gives %20AC.
  for (const auto& c : encodes) EXPECT_EQ(N(StringUtils::URLEncode(c.in)), c.want) << c.want;

  struct Decode {
    std::string in;
    std::string want;
  } decodes[] = {
      {"a+b%41", "a bA"}, {"%7e%7E", "~~"}, {"%zz!", std::string("\0!", 2)},  // a non-hex digit counts as 0
      {"%", "%"},  // cut short by the end: kept, nothing read beyond
      {"ab%4", "ab%4"},   {"%41%", "A%"},   {"", ""},
  };
  // In "%zz!" both digits count as 0, giving a zero byte before the '!'. The expected string needs
  // its explicit length 2, since a plain literal would end at that byte.
  for (const auto& c : decodes) EXPECT_EQ(StringUtils::URLDecode(c.in), c.want) << c.in;
}

TEST(StringUtils, TokenizeAppendsTokensAndKeptRuns) {
  struct Case {
    std::u16string text;
    std::u16string delimiters;
    bool keep;
    std::vector<std::string> want;
  } cases[] = {
      {u"  a, b,,c ", u", ", false, {"a", "b", "c"}},
      {u"  a, b,,c ", u", ", true, {"a", ", ", "b", ",,", "c"}},
      {u"plain", u", ", true, {"plain"}},
      {u" ,, ", u", ", true, {}},
      {u"", u",", false, {}},
      {u"a\\b//c", u"\\/", false, {"a", "b", "c"}},
      {u"a,b", u"", true, {"a,b"}},
  };
  // With keep set, a run of delimiters comes back as one entry only when it stands between two
  // tokens; runs at either end are dropped. Without delimiters the whole text is one token.
  for (const auto& c : cases) {
    Lines out = {u"kept"};
    StringUtils::Tokenize(c.text, out, c.delimiters, c.keep);
    std::vector<std::string> want = {"kept"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(N(out), want) << N(c.text) << " keep " << c.keep;
  }
}

TEST(StringUtils, SplitStringKeepsEmptyParts) {
  struct Case {
    std::u16string text;
    std::u16string separator;
    bool keep;
    std::vector<std::string> want;
  } cases[] = {
      {u"a,b,,c", u",", false, {"a", "b", "", "c"}},
      {u"a,b,,c", u",", true, {"a", ",b", ",", ",c"}},
      {u",a", u",", false, {"", "a"}},
      {u"abc", u",", false, {"abc"}},
      {u"", u",", false, {}},
      {u"a::b::", u"::", false, {"a", "b", ""}},
      {u"aaa", u"aa", false, {"", "a"}},  // occurrences do not overlap
      {u"a,b", u"", false, {"a,b"}},      // an empty separator never splits
  };
  // With keep set, the separator stays at the front of the part that follows it, so "a,b,,c" gives
  // "a", ",b", "," and ",c".
  for (const auto& c : cases) {
    Lines out = {u"kept"};
    const int count = StringUtils::SplitString(c.text, c.separator, out, c.keep);
    std::vector<std::string> want = {"kept"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(N(out), want) << N(c.text);
    // The returned count covers only the parts added by this call, not the entry already there.
    EXPECT_EQ(count, static_cast<int>(c.want.size())) << N(c.text);
  }
}

TEST(StringUtils, MeasuringLines) {
  EXPECT_EQ(StringUtils::TextDim(u"abc", Mono()), Dimension(30, 12));
  // The final line end opens a third, empty line: the width is that of "abcde", 50, and the height
  // 3 * 12 = 36.
  EXPECT_EQ(StringUtils::TextDim(u"abc\nabcde\n", Mono()), Dimension(50, 36));

  // The height counts line skips for entries the vector held before.
  Lines lines = {u"earlier"};
  Dimension size(99, 99);
  StringUtils::ParseStr(u"ab\nabcd\nc", lines, size, Mono());
  EXPECT_EQ(N(lines), (std::vector<std::string>{"earlier", "ab", "abcd", "c"}));
  // The old size of 99 x 99 is overwritten. Four entries give one line height plus three skips, 12
  // + 14 * 3 = 54, and "abcd" gives the width 40.
  EXPECT_EQ(size, Dimension(40, 12 + 14 * 3));

  Lines plain;
  StringUtils::ParseStr(u"x\n", plain, Mono());
  EXPECT_EQ(N(plain), (std::vector<std::string>{"x", ""}));
}

TEST(StringUtils, WordWrapTable) {
  struct Case {
    const char* what;
    std::u16string text;
    int width;
    std::vector<std::string> want;
  } cases[] = {
      {"blank at a break is dropped", u"aa bb cc", 55, {"aa bb", "cc"}},
      {"blank that fits stays at the end", u"aa bb cc", 65, {"aa bb ", "cc"}},
      {"breaks after a hyphen", u"well-known fact", 60, {"well-", "known", "fact"}},
      {"a wide word is spread in order", u"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
      {"a wide word after a break", u"ab cdefgh", 35, {"ab ", "cde", "fgh"}},
      {"a word exactly as wide as the line", u"abc de", 30, {"abc", "de"}},
      {"narrower than one character", u"abc d", 5, {"a", "b", "c", "d"}},
      {"no width at all", u"ab", 0, {"a", "b"}},
      {"everything fits", u"one two", 1000, {"one two"}},
      {"nothing to wrap", u"  ", 50, {}},
  };
  // At 10 pixels a character "aa bb" is 50 wide and "aa bb " 60, so width 55 drops the blank and
  // 65 keeps it. At 35 a long word is cut after three characters. A width too small for even one
  // character still takes one a line, so wrapping always moves on and loses no letter.
  for (const auto& c : cases) {
    Lines out = {u"kept"};
    StringUtils::WordWrap(c.text, out, c.width, Mono());
    std::vector<std::string> want = {"kept"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(N(out), want) << c.what;
  }
}

TEST(StringUtils, TrueTypeMetrics) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The inner block ends the font's life before TTF_Quit, as a font must not be closed after the
    // library has shut down.
    Font font(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
    ASSERT_NE(font.GetRawFont(), nullptr);
    EXPECT_EQ(StringUtils::MetricsOf(&font).lineSkip, font.LineSkip());
    const Dimension one = StringUtils::TextDim(u"Wrap me", &font);
    EXPECT_GT(one.w, 0);
    // TextDim stacks full line heights, while ParseStr below adds the font's line skip for the
    // second line, so the two heights may differ.
    EXPECT_EQ(StringUtils::TextDim(u"Wrap me\nWrap me", &font), Dimension(one.w, 2 * one.h));
    Lines parsed;
    Dimension size;
    StringUtils::ParseStr(u"Wrap me\nWrap me", parsed, size, &font);
    EXPECT_EQ(size, Dimension(one.w, one.h + font.LineSkip()));

    const std::u16string text = u"The quick brown fox jumps over the lazy dog, twice over.";
    Lines lines;
    StringUtils::WordWrap(text, lines, 90, &font);
    // Makes sure the text really was wrapped, so that the width check in the loop means something.
    ASSERT_GT(lines.size(), 2u);
    std::u16string joined;
    for (const auto& line : lines) {
      EXPECT_LE(StringUtils::TextDim(line, &font).w, 90) << N(line);
      joined += line;
    }
    // Only the blanks at the breaks are gone.
    auto squeeze = [](std::u16string t) {
      std::erase(t, u' ');
      return t;
    };
    // Blanks are removed from both sides because those dropped at breaks cannot be matched up;
    // every other character must survive in order.
    EXPECT_EQ(squeeze(joined), squeeze(text));
  }
  TTF_Quit();
}

TEST(StringUtils, NoFontIsLoggedAndLosesNothing) {
  EXPECT_EQ(StringUtils::TextDim(u"abc", static_cast<Font*>(nullptr)), Dimension(0, 0));
  Lines lines;
  StringUtils::WordWrap(u"every word kept", lines, 50, nullptr);
  // Without a font nothing can be measured, so the whole text comes back as one unwrapped line.
  EXPECT_EQ(N(lines), (std::vector<std::string>{"every word kept"}));
  Font unopened;
  EXPECT_EQ(StringUtils::TextDim(u"abc", &unopened), Dimension(0, 0));

  // Flushed first, so that messages still held by the logger are in the file before it is read.
  Debug::DebugFlush();
  const std::string log = sktest::ReadText(File::GetAppDataFolderAsString() + "debug.txt");
  EXPECT_NE(log.find("(StringUtils"), std::string::npos);
  EXPECT_NE(log.find("TextDim called without a font"), std::string::npos);
  EXPECT_NE(log.find("WordWrap called without a font"), std::string::npos);
}

}  // namespace
