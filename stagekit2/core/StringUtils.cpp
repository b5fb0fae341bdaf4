/*
 * Trims, splits, encodes, measures and wraps text. The measuring functions come in pairs: the one
 * taking a Font turns it into Metrics through MetricsFor and calls the one taking Metrics, which
 * does the work and needs no font itself. WordWrap builds on Tokenize for its pieces and on
 * TextDim for their widths. The functions that fill a vector append to it and do not clear it, and
 * nothing is kept between calls.
 */
#include "stagekit2/core/StringUtils.h"

#include <cstdint>
#include <utility>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/TextFormat.h"

namespace {

// The characters a URL may not carry as they are, besides everything outside 33..122.
const std::u16string kUnsafe = u"\"<>%\\^[]`+$,@:;/!#?=&";

bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;  // anything else counts as 0
}

// The lines of text at line feeds; a trailing line feed gives an empty last line.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
  // There is at least one line in the result: empty text gives one empty line, and "a\n" gives "a"
  // and "".
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A single space or hyphen, which WordWrap drops when it would have to start a line.
bool IsLone(const std::u16string& token) { return token == u" " || token == u"-"; }

// The longest prefix of token no wider than width, but at least one character
// so that wrapping always moves on.
size_t FittingPrefix(const std::u16string& token, int width, const StringUtils::Metrics& metrics) {
  size_t length = 1;
  while (length < token.size() && StringUtils::TextDim(token.substr(0, length + 1), metrics).w <= width) ++length;
  return length;
}

// The font's metrics; a missing font is the caller's mistake and is logged.
StringUtils::Metrics MetricsFor(Font* font, const char16_t* caller) {
  if (!font) {
    Debug log(u"StringUtils", 0);
    log.DebugVar2(-1, u"%ls called without a font", caller);
  }
  return StringUtils::MetricsOf(font);
}

}  // namespace

StringUtils::Metrics StringUtils::MetricsOf(Font* owner) {
  Metrics metrics;
  TTF_Font* font = owner ? owner->GetRawFont() : nullptr;
  if (!font) {
    metrics.lineSize = [](const std::u16string&) { return Dimension(); };
    return metrics;
  }
  metrics.lineSkip = TTF_FontLineSkip(font);
  // The function keeps the raw font pointer, so these metrics must not be used after the font is
  // closed.
  metrics.lineSize = [font](const std::u16string& line) {
    int w = 0;
    int h = 0;
    TTF_SizeUNICODE(font, reinterpret_cast<const Uint16*>(line.c_str()), &w, &h);
    return Dimension(w, h);
  };
  return metrics;
}

std::u16string StringUtils::Trim(const std::u16string& text) { return std::u16string(TrimView(text)); }

// The result points into the caller's text and is good only as long as that text lives; Trim makes
// a copy instead. Text of nothing but blanks gives an empty view, because the second loop stops at
// first.
std::u16string_view StringUtils::TrimView(std::u16string_view text) {
  size_t first = 0;
  while (first < text.size() && IsTrimmed(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsTrimmed(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// Changes only a to z, in place; accented and other letters stay as they are, whatever the locale.
void StringUtils::ToUpper(std::u16string& text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
}

void StringUtils::ToLower(std::u16string& text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
}

std::u16string StringUtils::FormatNum(int value, const std::locale& locale) {
  if (value == 0) return u"0";
  char separator = ',';
  if (std::has_facet<std::numpunct<char>>(locale))
    separator = std::use_facet<std::numpunct<char>>(locale).thousands_sep();
  // Through unsigned char, so a separator byte above 127 becomes the character of the same number
  // (0xA0 gives U+00A0) and not a sign-extended one.
  const std::u16string sep(1, static_cast<char16_t>(static_cast<unsigned char>(separator)));

  // The magnitude in 64 bits, so INT_MIN has one too.
  int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value;
  std::u16string result;
  for (;;) {
    const int group = static_cast<int>(rest % 1000);
    // Groups are put in from the right, and each one with more digits before it is padded to
    // three. 1005 gives "005", then the separator, then "1"; without the padding it would read
    // "1,5".
    result.insert(0, Text::Format(rest > 999 ? u"%03d" : u"%d", group));
    rest /= 1000;
    if (rest == 0) break;
    result.insert(0, sep);
  }
  // The sign put in as a letter: GCC 12 at -O3 reports inserting the
  // literal as a copy overlapping itself, which it cannot.
  if (value < 0) result.insert(result.begin(), u'-');
  return result;
}

std::u16string StringUtils::URLEncode(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // The range leaves out the space, so "a b" becomes "a%20b". The plus sign is escaped too,
    // which matters because URLDecode reads a bare one as a space.
    if (c >= 33 && c <= 122 && kUnsafe.find(c) == std::u16string::npos)
      out += c;
    else
      out += Text::Format(u"%%%02X", static_cast<unsigned>(c));
  }
  return out;
}

std::string StringUtils::URLDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      // Both digits must be there: "%41" gives 4 * 16 + 1 = 65, "A", while the "%4" at the end of
      // a text stays as it is.
      out += ' ';
    } else if (c == '%' && i + 2 < text.size()) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;  // plain bytes, and an escape cut short by the end
    }
  }
  return out;
}

// A run of delimiters counts as one, so no empty token comes out. Runs at the start and end of the
// text are dropped even with keepDelimiters, while those in between become tokens of their own:
// "well-known fact" split at " -" gives "well", "-", "known", " ", "fact".
void StringUtils::Tokenize(const std::u16string& text, std::vector<std::u16string>& tokens,
                           const std::u16string& delimiters, bool keepDelimiters) {
  size_t start = text.find_first_not_of(delimiters);
  while (start != std::u16string::npos) {
    size_t end = text.find_first_of(delimiters, start);
    tokens.push_back(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
    if (end == std::u16string::npos) break;
    const size_t next = text.find_first_not_of(delimiters, end);
    if (keepDelimiters && next != std::u16string::npos) tokens.push_back(text.substr(end, next - end));
    start = next;
  }
}

// Unlike Tokenize, this takes the separator as a whole and keeps empty parts: "a,,b" gives "a",
// "", "b". With keepSeparator each later part starts with its separator, as in "a", ",b". Returns
// how many parts were added, which is 0 for empty text.
int StringUtils::SplitString(const std::u16string& text, const std::u16string& separator,
                             std::vector<std::u16string>& parts, bool keepSeparator) {
  // An empty separator occurs everywhere and nowhere: the text stays whole.
  size_t at = separator.empty() ? std::u16string::npos : text.find(separator);
  if (at == std::u16string::npos) {
    if (text.empty()) return 0;
    parts.push_back(text);
    return 1;
  }
  int count = 0;
  size_t start = 0;
  while (at != std::u16string::npos) {
    parts.push_back(text.substr(start, at - start));
    ++count;
    start = keepSeparator ? at : at + separator.size();
    // The search goes on behind the separator even when the part starts at it, or the same one
    // would be found again without end.
    at = text.find(separator, at + separator.size());
  }
  parts.push_back(text.substr(start));
  return count + 1;
}

Dimension StringUtils::TextDim(const std::u16string& text, Font* font) {
  return TextDim(text, MetricsFor(font, u"TextDim"));
}

void StringUtils::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& size,
                           Font* font) {
  ParseStr(text, lines, size, MetricsFor(font, u"ParseStr"));
}

void StringUtils::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Font* font) {
  ParseStr(text, lines, MetricsFor(font, u"ParseStr"));
}

void StringUtils::WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width, Font* font) {
  WordWrap(text, lines, width, MetricsFor(font, u"WordWrap"));
}

// The height is the sum of the lines' own heights, whereas ParseStr spaces the lines by the font's
// line skip, so the two can differ for the same text.
Dimension StringUtils::TextDim(const std::u16string& text, const Metrics& metrics) {
  Dimension total;
  for (const auto& line : SplitLines(text)) {
    const Dimension d = metrics.lineSize(line);
    if (d.w > total.w) total.w = d.w;
    total.h += d.h;
  }
  return total;
}

void StringUtils::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& size,
                           const Metrics& metrics) {
  size.Set(0, 0);
  Dimension last;
  for (auto& line : SplitLines(text)) {
    last = metrics.lineSize(line);
    if (last.w > size.w) size.w = last.w;
    lines.push_back(std::move(line));
  }
  size.h = last.h + metrics.lineSkip * static_cast<int>(lines.size() - 1);
}

void StringUtils::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, const Metrics& metrics) {
  Dimension unused;
  ParseStr(text, lines, unused, metrics);
}

// Fills lines greedily, token by token; the inner loop runs again only for the rest of a token too
// wide for one line. With characters 10 wide and a width of 50, "abcd efgh" gives "abcd" and
// "efgh": the space would bring the first line to 50, so the line ends and the space is dropped.
void StringUtils::WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width,
                           const Metrics& metrics) {
  std::vector<std::u16string> tokens;
  Tokenize(text, tokens, u" -", true);

  std::u16string line;
  int lineWidth = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::u16string token = tokens[i];
    while (!token.empty()) {
      const int w = TextDim(token, metrics).w;
      // A token must leave the line below the full width to be added, but one exactly as wide as
      // the limit still gets a line of its own below.
      if (lineWidth + w < width) {
        line += token;
        lineWidth += w;
        break;
      }
      // A line with nothing on it yet is not a line: no blank line before a long word.
      if (!line.empty()) lines.push_back(line);
      line.clear();
      lineWidth = 0;
      if (IsLone(token)) break;
      if (w <= width) {
        line = token;
        lineWidth = w;
        break;
      }
      // With characters 10 wide and a width of 50, "abcdefgh" leaves "abcde" on the line, and
      // "fgh" goes round the loop again. At least one character is cut off each time, so the loop
      // ends even when the width is 0.
      const size_t cut = FittingPrefix(token, width, metrics);
      line = token.substr(0, cut);
      lineWidth = width;  // full: the rest starts a new line
      token.erase(0, cut);
    }
  }
  // Kept even when it measures 0 wide (no font, zero-width characters): nothing is lost.
  if (!line.empty()) lines.push_back(line);
}
