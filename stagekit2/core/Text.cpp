/*
 * Converts between 8-bit and 16-bit text, passing Narrow and Widen on to the platform layer.
 */
#include "stagekit2/core/Text.h"

#include <cstdint>

#include "stagekit2/platform/ByteText.h"

namespace Text {

std::string Narrow(std::u16string_view text) { return Platform::NarrowText(text); }

std::u16string Widen(std::string_view text) { return Platform::WidenText(text); }

std::u16string WidenSigned(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  // The signed char step makes the sign spread: 0xE9 is -23, which becomes the unit 0xFFE9.
  for (size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(text[i])));
  return out;
}

size_t Length(const char16_t* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace Text
