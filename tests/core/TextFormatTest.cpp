/*
 * Checks printf-style formatting into 16-bit strings, and the conversions between narrow and wide
 * text. A table of finished results covers the conversions, flags, widths and odd input, compared
 * after narrowing. Separate tests look at what narrowing would hide, at percent signs inside
 * arguments and at very long output.
 */
#include "stagekit2/core/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>

#include "stagekit2/core/Text.h"

namespace {

TEST(TextFormat, ConversionsTheSystemUses) {
  struct Case {
    std::u16string got;
    std::string want;
  } cases[] = {
      {Text::Format(u"%d|%i|%u", -12, 7, 4000000000u), "-12|7|4000000000"},
      {Text::Format(u"%x|%X|%#x", 255, 255, 255), "ff|FF|0xff"},
      {Text::Format(u"%10d: ", 1234), "      1234: "},
      {Text::Format(u"%-5d|%05d|%+d", 42, 42, 42), "42   |00042|+42"},
      {Text::Format(u"%02d_%02d", 3, 7), "03_07"},
      {Text::Format(u"%f|%.2f|%g", 1.5, 3.14159, 0.25), "1.500000|3.14|0.25"},
      {Text::Format(u"%c%c", u'A', 0x416), "A\x16"},
      {Text::Format(u"%ls and %s", u"wide", u"also wide"), "wide and also wide"},
      {Text::Format(u"%S and %hs", "narrow", "also narrow"), "narrow and also narrow"},
      {Text::Format(u"[%6ls][%-6ls][%.2ls]", u"ab", u"ab", u"abcdef"), "[    ab][ab    ][ab]"},
      {Text::Format(u"100%%"), "100%"},
      {Text::Format(u"%*d|%.*f", 4, 9, 1, 2.25), "   9|2.2"},
      {Text::Format(u"%ld|%lld", -5L, LLONG_MIN), "-5|-9223372036854775808"},
      {Text::Format(u"%ls", static_cast<const char16_t*>(nullptr)), "(null)"},
      {Text::Format(u"tail %"), "tail %"},
      {Text::Format(u"odd %q stays"), "odd %q stays"},
  };
  // Here %s takes wide text, while %S and %hs take narrow. 0x416 narrows to its low byte 0x16.
  // 2.25 is exact in binary, so one decimal rounds the tie to the even digit, 2.2. Unknown
  // conversions and a lone final % are copied as they stand.
  for (const auto& c : cases) EXPECT_EQ(Text::Narrow(c.got), c.want);
}

TEST(TextFormat, WideArgumentsKeepAllSixteenBits) {
  const std::u16string got = Text::Format(u"<%ls>", u"\u0416\u4E2D");
  // Compared without narrowing, which would cut 0x0416 to 0x16 and hide a lost high byte.
  EXPECT_EQ(got, u"<\u0416\u4E2D>");
}

TEST(TextFormat, PercentInsideAnArgumentIsNotReadAsAFormat) {
  // Inserted text must not be scanned again, or its %d and %s would read arguments that were never
  // passed.
  EXPECT_EQ(Text::Narrow(Text::Format(u"%ls", u"50%d %s")), "50%d %s");
}

TEST(TextFormat, LongOutputHasNoFixedBound) {
  const std::u16string big(200000, u'x');
  EXPECT_EQ(Text::Format(u"%ls!", big.c_str()).size(), big.size() + 1);
}

TEST(Text, NarrowAndWiden) {
  EXPECT_EQ(Text::Narrow(u"A\u0141\u00FF"), std::string("A\x41\xFF"));
  EXPECT_EQ(Text::Widen("\xE9z"), std::u16string(u"\u00E9z"));
  // Widening as signed extends the sign: 0xE9 is -23 as a signed byte and becomes 0xFFE9, where
  // Widen gives 0x00E9.
  EXPECT_EQ(Text::WidenSigned("\xE9z"), std::u16string(u"\uFFE9z"));
  EXPECT_EQ(Text::Length(u"abc"), 3u);
  EXPECT_EQ(Text::Length(nullptr), 0u);
}

}  // namespace
