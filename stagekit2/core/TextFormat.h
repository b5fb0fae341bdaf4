#pragma once
// The one printf-style formatter over 16-bit text. Formats follow the wide
// printf convention: %s and %ls take 16-bit text (const char16_t*), %S and %hs
// take 8-bit text (const char*). Also %d %i %u %x %X %c %f %g %e %p %% with
// flags, width and precision (including '*'). Text that comes from a caller,
// a file or a name is an argument, never a format.
#include <cstdarg>
#include <string>

namespace Text {

std::u16string Format(const char16_t* format, ...);
std::u16string FormatV(const char16_t* format, va_list args);

}  // namespace Text
