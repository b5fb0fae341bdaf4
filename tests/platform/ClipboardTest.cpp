/*
 * Sends text through the clipboard and back, then swaps in a backend that refuses both ways: a
 * failure gives false or empty text and leaves the earlier text alone.
 */
#include "stagekit2/platform/Clipboard.h"

#include <gtest/gtest.h>

namespace {

class ClosedClipboard : public Platform::ClipboardBackend {
 public:
  bool Put(const std::string&) override { return false; }
  bool Take(std::string&) override { return false; }
};

TEST(Clipboard, HoldsEightBitTextAndFailsWhole) {
  // U+0141 keeps its low byte 0x41, 'A'; the explicit length 8 carries the null into the string,
  // and the text ends there.
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"plain text", u"plain text"},
      {u"caf\u00e9", u"caf\u00e9"},  // bytes above 0x7F come back as they went
      {u"\u0141x", u"Ax"},           // the platform's text keeps low bytes only
      {std::u16string(u"cut\0here", 8), u"cut"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Platform::SetClipboardText(c.in));
    EXPECT_EQ(Platform::GetClipboardText(), c.out);
  }

  Platform::SetClipboardText(u"kept");
  ClosedClipboard closed;
  Platform::SetClipboardBackend(&closed);
  EXPECT_FALSE(Platform::SetClipboardText(u"lost"));
  EXPECT_EQ(Platform::GetClipboardText(), u"");
  // The backend is a local set by pointer, so it is detached before the test returns.
  Platform::SetClipboardBackend(nullptr);
  EXPECT_EQ(Platform::GetClipboardText(), u"kept");
}

}  // namespace
