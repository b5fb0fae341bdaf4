/*
 * Formats 16-bit text printf-style. FormatV copies ordinary characters and, at each '%', has
 * ParseSpec fill a Spec, then picks the argument type by the conversion character. Numbers go
 * through the C library in AppendNumber, while text and characters are padded here by Pad. The
 * helpers share one argument list by reference, so they must take arguments in exactly the order
 * the format names them.
 */
#include "stagekit2/core/TextFormat.h"

#include <cstdio>
#include <string_view>

#include "stagekit2/core/Text.h"

namespace Text {

namespace {

// One parsed conversion. A width or precision of -1 means none was given, which differs from a
// precision of 0.
struct Spec {
  std::string flags;  // any of "-+ 0#"
  int width = -1;
  int precision = -1;
  enum class Size { Short, Int, Long, LongLong, Size } size = Size::Int;
  bool narrowText = false;  // 'h' before s or c
  bool wideText = false;    // 'l' before s or c
  char conversion = 0;
};

bool HasFlag(const Spec& spec, char flag) { return spec.flags.find(flag) != std::string::npos; }

void Pad(std::u16string& out, std::u16string_view body, const Spec& spec) {
  const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
  // The comparison keeps the unsigned subtraction from wrapping when the body is wider than the
  // field. Only '-' matters here; the '0' flag does not zero-fill text.
  const size_t fill = body.size() < width ? width - body.size() : 0;
  if (HasFlag(spec, '-')) {
    out.append(body);
    out.append(fill, u' ');
  } else {
    out.append(fill, u' ');
    out.append(body);
  }
}

// Numbers are rendered by the C library from a conversion this formatter
// builds itself; the caller's format never reaches it.
template <typename T>
void AppendNumber(std::u16string& out, const Spec& spec, const char* lengthModifier, T value) {
  // Built by appending only: GCC 12 takes a literal put before a string for an
  // overlapping copy (-Wrestrict) once enough is inlined.
  std::string pattern = "%";
  // For 42 under "%05d" the pattern becomes "%05lld" and the result 00042.
  pattern += spec.flags;
  if (spec.width >= 0) pattern += std::to_string(spec.width);
  if (spec.precision >= 0) {
    pattern += '.';
    pattern += std::to_string(spec.precision);
  }
  pattern += lengthModifier;
  pattern += spec.conversion;
  // The first call only measures; the second writes into a buffer with one extra byte for the
  // terminating zero, which the resize then drops.
  const int length = std::snprintf(nullptr, 0, pattern.c_str(), value);
  // Zero is a valid length: the value 0 with precision 0 prints no digits.
  if (length <= 0) return;
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), value);
  buffer.resize(static_cast<size_t>(length));
  out += Widen(buffer);
}

// Every size is widened to long long so that a single "ll" pattern serves them all. The type read
// must still match the one passed, or the later arguments would be misread. A short arrives
// promoted to int and is cut back: 70000 under %hd gives 4464.
long long SignedArgument(const Spec& spec, va_list& args) {
  switch (spec.size) {
    case Spec::Size::Short: return static_cast<short>(va_arg(args, int));
    case Spec::Size::Long: return va_arg(args, long);
    case Spec::Size::LongLong: return va_arg(args, long long);
    case Spec::Size::Size: return static_cast<long long>(va_arg(args, size_t));
    case Spec::Size::Int: break;
  }
  return va_arg(args, int);
}

// Reading as unsigned before widening keeps the upper half zero: -1 passed as an int under %x
// prints ffffffff, not sixteen digits.
unsigned long long UnsignedArgument(const Spec& spec, va_list& args) {
  switch (spec.size) {
    case Spec::Size::Short: return static_cast<unsigned short>(va_arg(args, unsigned int));
    case Spec::Size::Long: return va_arg(args, unsigned long);
    case Spec::Size::LongLong: return va_arg(args, unsigned long long);
    case Spec::Size::Size: return va_arg(args, size_t);
    case Spec::Size::Int: break;
  }
  return va_arg(args, unsigned int);
}

void AppendText(std::u16string& out, const Spec& spec, va_list& args) {
  // Wide printf convention: %s is wide unless 'h'; %S is narrow unless 'l'.
  const bool narrow = spec.conversion == 'S' ? !spec.wideText : spec.narrowText;
  std::u16string text;
  if (narrow) {
    const char* value = va_arg(args, const char*);
    text = value ? Widen(value) : u"(null)";
  } else {
    const char16_t* value = va_arg(args, const char16_t*);
    text = value ? std::u16string(value) : u"(null)";
  }
  // Precision is a maximum length in units and is applied before padding: "stage" under "%6.3ls"
  // becomes three blanks and "sta".
  if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision)) text.resize(static_cast<size_t>(spec.precision));
  Pad(out, text, spec);
}

// Parses flags, width, precision and length after a '%'; returns the position
// of the conversion character.
const char16_t* ParseSpec(const char16_t* p, Spec& spec, va_list& args) {
  while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'0' || *p == u'#') spec.flags += static_cast<char>(*p++);
  // Leading zeros were already taken as flags, so "%08d" arrives here with the '0' flag and a
  // width of 8.
  if (*p == u'*') {
    spec.width = va_arg(args, int);
    // A negative '*' width means left-aligned: -8 becomes the '-' flag and a width of 8.
    if (spec.width < 0) {
      spec.flags += '-';
      spec.width = -spec.width;
    }
    ++p;
  } else {
    while (*p >= u'0' && *p <= u'9') spec.width = (spec.width < 0 ? 0 : spec.width) * 10 + (*p++ - u'0');
  }
  if (*p == u'.') {
    ++p;
    // A point without digits means precision 0; a negative '*' value counts as no precision at
    // all.
    spec.precision = 0;
    if (*p == u'*') {
      spec.precision = va_arg(args, int);
      if (spec.precision < 0) spec.precision = -1;
      ++p;
    } else {
      while (*p >= u'0' && *p <= u'9') spec.precision = spec.precision * 10 + (*p++ - u'0');
    }
  }
  for (;;) {
    if (*p == u'h') {
      spec.size = Spec::Size::Short;
      spec.narrowText = true;
    } else if (*p == u'l') {
      // "ll" takes two rounds of the loop: the first 'l' gives Long, the second LongLong.
      spec.size = spec.size == Spec::Size::Long ? Spec::Size::LongLong : Spec::Size::Long;
      spec.wideText = true;
    } else if (*p == u'z') {
      spec.size = Spec::Size::Size;
    } else if (*p == u'I' && p[1] == u'6' && p[2] == u'4') {
      spec.size = Spec::Size::LongLong;
      // Skips two of the three characters of "I64"; the shared step below skips the third.
      p += 2;
    } else {
      break;
    }
    ++p;
  }
  return p;
}

}  // namespace

std::u16string FormatV(const char16_t* format, va_list incoming) {
  std::u16string out;
  if (!format) return out;
  va_list args;
  // Working on a copy leaves the caller's list where it was, and a local va_list can be handed to
  // the helpers by reference.
  va_copy(args, incoming);
  for (const char16_t* p = format; *p; ++p) {
    if (*p != u'%') {
      out += *p;
      continue;
    }
    if (p[1] == u'%') {
      out += u'%';
      ++p;
      continue;
    }
    Spec spec;
    // Any '*' width or precision is taken from the list here, before the value itself, as printf
    // orders them.
    const char16_t* conversion = ParseSpec(p + 1, spec, args);
    if (!*conversion) {  // a lone '%' at the end stays as written
      out.append(p, conversion);
      break;
    }
    spec.conversion = static_cast<char>(*conversion);
    switch (*conversion) {
      case u'd':
      case u'i':
        AppendNumber(out, spec, "ll", SignedArgument(spec, args));
        break;
      case u'u':
      case u'x':
      case u'X':
      case u'o':
        AppendNumber(out, spec, "ll", UnsignedArgument(spec, args));
        break;
      case u'f':
      case u'F':
      case u'g':
      case u'G':
      case u'e':
      case u'E':
        AppendNumber(out, spec, "", va_arg(args, double));
        break;
      case u'c':
      case u'C': {
        // A character passed through "..." is promoted to int, so it has to be read as one.
        const int value = va_arg(args, int);
        const char16_t unit = spec.narrowText ? static_cast<char16_t>(static_cast<unsigned char>(value)) : static_cast<char16_t>(value);
        Pad(out, std::u16string_view(&unit, 1), spec);
        break;
      }
      case u's':
      case u'S':
        AppendText(out, spec, args);
        break;
      case u'p':
        // C leaves flags such as '0' and '#' undefined for %p, so none are passed on; a width
        // still applies.
        spec.flags.clear();
        AppendNumber(out, spec, "", va_arg(args, void*));
        break;
      default:  // unknown conversions are kept as written, consuming nothing
        out.append(p, conversion + 1);
        break;
    }
    // Leaves p on the conversion character, and the loop's own step moves past it.
    p = conversion;
  }
  va_end(args);
  return out;
}

std::u16string Format(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string out = FormatV(format, args);
  va_end(args);
  return out;
}

}  // namespace Text
