/*
 * Copies text unit by unit between 16-bit and 8-bit strings of equal length.
 */
#include "stagekit2/platform/ByteText.h"

namespace Platform {

std::string NarrowText(std::u16string_view text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i] & 0xFF);
  return out;
}

std::u16string WidenText(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  // Going through unsigned char stops sign extension: 0xE9 becomes 0x00E9, not 0xFFE9.
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  return out;
}

}  // namespace Platform
