#pragma once
// The system's text is 16-bit throughout. These are the only conversions
// between 8-bit and 16-bit text; nothing else converts by hand. Narrow and
// Widen are the platform's (ByteText.h), whose clipboard sits below this layer.
#include <string>
#include <string_view>

namespace Text {

// Each 16-bit unit becomes its low byte.
std::string Narrow(std::u16string_view text);

// Each byte becomes the unit of the same value (0x00-0xFF).
std::u16string Widen(std::string_view text);

// Each byte becomes a unit by sign extension (0x80-0xFF give U+FF80-U+FFFF),
// as the debug layer's conversions have always done.
std::u16string WidenSigned(std::string_view text);

// Length of a zero-terminated 16-bit text; 0 for null.
size_t Length(const char16_t* text);

}  // namespace Text
