#pragma once
// Number reading as the configuration data has always been read: leading
// white space, an optional sign, then as much of a number as fits; text
// without a number reads as 0. No hexadecimal, "inf" or "nan" forms.
#include <string>
#include <string_view>

namespace RuntimeNumbers {

// Decimal integer; saturates at the int range.
int ToInt(std::u16string_view text);

// Decimal number with optional fraction and exponent, read from 8-bit text.
double ToDouble(std::string_view text);

// Whether the text starts with a number as the two above read one: without
// it they read 0, which a file did not say.
bool HoldsNumber(std::u16string_view text);

// Whether the text is a number as those read one and nothing else but
// blanks: "3abc" reads as 3 and "0x10" as 0, which a file did not mean.
bool IsNumber(std::u16string_view text);

// A number kept as an int, truncated toward zero; out-of-range values stop at
// the int limits and NaN gives 0 (a conversion the machine would not define).
int Truncate(double value);

// a + b, stopping at the int limits instead of wrapping.
int Add(int a, int b);

}  // namespace RuntimeNumbers
