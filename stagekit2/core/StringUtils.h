#pragma once
// Text helpers the library and the game share: trimming, splitting, case,
// number grouping, URL escaping, and measuring and wrapping text in a font.
// Every operation is static; output vectors are appended to, never cleared.
#include <functional>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#include "stagekit2/base/Dimension.h"

class Font;

class StringUtils {
 public:
  StringUtils() = delete;

  // How a font measures text: the size of one line, and the distance from
  // one line's top to the next one's.
  struct Metrics {
    std::function<Dimension(const std::u16string& line)> lineSize;
    int lineSkip = 0;
  };
  // SDL_ttf's measures of the font; without a font (or one that did not
  // open) everything measures 0 x 0.
  static Metrics MetricsOf(Font* font);

  // Without leading and trailing blanks and tabs.
  static std::u16string Trim(const std::u16string& text);
  // The same part of the text, without a copy.
  static std::u16string_view TrimView(std::u16string_view text);
  // The C locale's case mapping: ASCII letters only, whatever the process locale.
  static void ToUpper(std::u16string& text);
  static void ToLower(std::u16string& text);
  // Thousands grouped with the locale's separator: 1234567 -> 1,234,567.
  static std::u16string FormatNum(int value, const std::locale& locale);
  // Characters unsafe in a URL become %XX (more digits above 0xFF).
  static std::u16string URLEncode(const std::u16string& text);
  // "+" becomes a blank and %XX the byte XX. An escape cut short by the end
  // of the text is kept as it stands.
  static std::string URLDecode(const std::string& text);

  // Appends the runs of text between delimiter characters; with keepDelimiters
  // the delimiter runs between tokens are appended too (never a leading or
  // trailing run, never an empty token).
  static void Tokenize(const std::u16string& text, std::vector<std::u16string>& tokens,
                       const std::u16string& delimiters, bool keepDelimiters);
  // Appends the parts of text between occurrences of separator, empty parts
  // included; with keepSeparator each later part starts with the separator.
  // Returns the number of parts appended.
  static int SplitString(const std::u16string& text, const std::u16string& separator,
                         std::vector<std::u16string>& parts, bool keepSeparator);

  // The widest line and the summed line heights of text split at line feeds.
  // A null font is logged as an error and measures 0 x 0.
  static Dimension TextDim(const std::u16string& text, Font* font);
  static Dimension TextDim(const std::u16string& text, const Metrics& metrics);
  // Appends the lines of text; size gets the widest line and the height of
  // the last line plus one line skip for every other entry of the vector.
  static void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& size, Font* font);
  static void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Font* font);
  static void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& size,
                       const Metrics& metrics);
  static void ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, const Metrics& metrics);
  // Appends text broken into lines narrower than width pixels, breaking at
  // blanks and hyphens and cutting words too wide for a line. Every line
  // holds at least one character, however narrow the width.
  static void WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width, Font* font);
  static void WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width,
                       const Metrics& metrics);
};
