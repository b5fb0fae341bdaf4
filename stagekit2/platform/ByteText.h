#pragma once
// The conversions between 16-bit text and bytes, one unit to one byte. They
// live in the lowest layer because the platform's own 8-bit services (the
// clipboard) need them; the rest of the system calls them as Text::Narrow
// and Text::Widen (stagekit2/core/Text.h).
#include <string>
#include <string_view>

namespace Platform {

// Each 16-bit unit becomes its low byte.
std::string NarrowText(std::u16string_view text);

// Each byte becomes the unit of the same value (0x00-0xFF).
std::u16string WidenText(std::string_view text);

}  // namespace Platform
