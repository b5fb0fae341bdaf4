#include "stagekit2/core/RuntimeNumbers.h"

#include <climits>
#include <cstdlib>

namespace RuntimeNumbers {

namespace {

template <typename Char>
bool IsSpace(Char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char>
bool IsDigit(Char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int ToInt(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - u'0');
    // Clamped after each digit, so a long run of digits cannot overflow the 64-bit value. The cap
    // is one above INT_MAX so that "-2147483648" still gives INT_MIN; the same digits without the
    // sign stop at INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

double ToDouble(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  // Copy exactly the part that forms a decimal number, so the C library sees
  // nothing it could read in another way.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  }
  // Digits on both sides of the point count together: ".5" and "5." are numbers, "-" and "." give
  // 0.
  if (digits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    // An exponent without a digit is left out: "2e+" reads as 2.
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) exponent += text[j];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

namespace {

// Where the number at the start of text ends, as ToDouble reads one (blanks
// before it included); 0 when the text starts with none.
size_t NumberEnd(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == u'.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  // 0 can mean "none" because a number takes up at least one character.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

bool HoldsNumber(std::u16string_view text) { return NumberEnd(text) != 0; }

bool IsNumber(std::u16string_view text) {
  size_t i = NumberEnd(text);
  if (i == 0) return false;
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i == text.size();
}

int Truncate(double value) {
  // NaN must be caught first: both limit tests are false for it, and the cast would be undefined.
  if (value != value) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

// A double holds the sum of two ints exactly: INT_MAX + 1 arrives as 2147483648.0 and stops at
// INT_MAX.
int Add(int a, int b) { return Truncate(static_cast<double>(a) + b); }

}  // namespace RuntimeNumbers
