#include "stagekit2/core/PC1.h"

#include <gtest/gtest.h>

#include <regex>

#include "stagekit2/core/Text.h"

TEST(PC1, RoundTripsInItsDottedForm) {
  for (const std::u16string text : {u"", u"a", u"Hello, World!", u"3wap90517KT)!%^^", u"  spaces  and\ttabs ~"}) {
    const std::u16string cipher = PC1::Encrypt(text);
    const std::string narrow = Text::Narrow(cipher);
    EXPECT_TRUE(std::regex_match(narrow, std::regex("(-?[0-9]{1,3}\\.)*"))) << narrow;
    EXPECT_EQ(std::count(narrow.begin(), narrow.end(), '.'), static_cast<long>(text.size()));
    EXPECT_EQ(PC1::Decrypt(cipher), text) << narrow;
  }
  // The plain bytes feed the key: one changed character changes what follows.
  const std::string a = Text::Narrow(PC1::Encrypt(u"aaaa"));
  const std::string b = Text::Narrow(PC1::Encrypt(u"baaa"));
  EXPECT_NE(a.substr(a.find('.')), b.substr(b.find('.')));
  // Each call starts from the same key.
  EXPECT_EQ(PC1::Encrypt(u"same"), PC1::Encrypt(u"same"));
}

TEST(PC1, DecryptEdges) {
  EXPECT_EQ(PC1::Decrypt(u""), u"");
  EXPECT_EQ(PC1::Decrypt(u"12"), u"");  // no "." at all
  // Numbers keep only their low byte.
  EXPECT_EQ(PC1::Decrypt(u"300."), PC1::Decrypt(u"44."));
  // Plain bytes from 0x80 up widen by sign extension.
  const std::u16string high = PC1::Decrypt(PC1::Encrypt(u"\u00E9"));
  EXPECT_EQ(high, u"\uFFE9");
}
