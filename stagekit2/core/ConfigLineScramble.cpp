#include "stagekit2/core/ConfigLineScramble.h"

#include <type_traits>

#include "stagekit2/core/InputFile.h"

namespace ConfigLineScramble {

namespace {

constexpr char16_t kBlank = u' ';

// What every character of the line is shifted by, beside its position's part.
int LineShift(int lineNumber) {
  const int lineShift = lineNumber % 3;
  return (lineShift < 0 ? lineShift + 3 : lineShift) + 13;
}

int Shift(size_t position, int lineShift) { return static_cast<int>(position % 24) + lineShift; }

// Codes a shifted character may not take: beyond 8 bits, the old end-of-file
// byte, and the blank. A shifted blank followed by an escape gave three blanks
// in a row, which no reader can split again, so the blank is escaped too.
bool NeedsEscape(int code) { return code > 255 || code == 26 || code == kBlank; }

// The plain form of the line into plain (room for as many characters as the
// line has) and its length. False when a character comes out below U+0000,
// which a byte cannot hold (16-bit units take it modulo 2^16).
template <typename Char>
bool UnscrambleInto(std::basic_string_view<Char> line, int lineNumber, Char* plain, size_t& length) {
  using Unit = std::make_unsigned_t<Char>;
  const int lineShift = LineShift(lineNumber);
  size_t n = 0;
  size_t i = 0;
  while (i < line.size() && line[i] != 0) {
    // Two blanks escape the character after them. An escaped character is
    // never a blank itself, so in a run of three blanks (older copies) the
    // first one is a shifted character and the escape starts after it.
    const bool escape = line[i] == kBlank && i + 2 < line.size() && line[i + 1] == kBlank &&
                        line[i + 2] != kBlank;
    if (escape) {
      plain[n++] = line[i + 2];
      i += 3;
    } else {
      const int code = static_cast<Unit>(line[i]) - Shift(i, lineShift);
      if (sizeof(Char) == 1 && code < 0) return false;
      plain[n++] = static_cast<Char>(code);
      i += 1;
    }
  }
  for (; i < line.size(); ++i) plain[n++] = line[i];
  length = n;
  return true;
}

}  // namespace

std::u16string Scramble(std::u16string_view line, int lineNumber) {
  std::u16string out;
  out.reserve(line.size() + 8);
  const int lineShift = LineShift(lineNumber);
  size_t i = 0;
  for (; i < line.size() && line[i] != 0; ++i) {
    const int code = line[i] + Shift(out.size(), lineShift);
    if (NeedsEscape(code)) {
      out += kBlank;
      out += kBlank;
      out += line[i];
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  out.append(line.substr(i));
  return out;
}

std::u16string Unscramble(std::u16string_view line, int lineNumber) {
  std::u16string out;
  Unscramble(line, lineNumber, out);
  return out;
}

void Unscramble(std::u16string_view line, int lineNumber, std::u16string& out) {
  // Never longer than the line: written in place, then cut to length.
  out.resize(line.size());
  size_t length = 0;
  UnscrambleInto(line, lineNumber, out.data(), length);
  out.resize(length);
}

bool Unscramble(std::string_view line, int lineNumber, std::string& out) {
  out.resize(line.size());
  size_t length = 0;
  if (!UnscrambleInto(line, lineNumber, out.data(), length)) return false;
  out.resize(length);
  return true;
}

namespace {

bool EndsInsideALine(InputFile& in) {
  if (const char16_t* wide = in.GetWData()) return in.GetWDataSize() > 0 && wide[in.GetWDataSize() - 1] != u'\n';
  const char* text = in.GetData();
  return text && in.GetDataSize() > 0 && text[in.GetDataSize() - 1] != '\n';
}

}  // namespace

CopyComparison CompareCopy(const std::u16string& copy, const std::u16string& file) {
  CopyComparison outcome;
  // Both read as the copy was made: text mode, line by line.
  InputFile plain(file, ENCRYPTION_NONE, OPENMODE_TEXT);
  InputFile scrambled(copy, ENCRYPTION_NONE, OPENMODE_TEXT);
  if (!plain.Open() || !scrambled.Open()) return outcome;
  outcome.fileEndsInsideALine = EndsInsideALine(plain);
  std::u16string line;
  std::u16string copyLine;
  for (int n = 0; plain.ReadLine(line, nullptr); ++n) {
    if (!scrambled.ReadLine(copyLine, nullptr)) {
      outcome.match = CopyMatch::CutShort;
      return outcome;
    }
    const std::u16string expected = Scramble(line, n);
    if (copyLine == expected) continue;
    // Only the copy's last line may stop partway through the file's.
    const bool cut = expected.starts_with(copyLine) && !scrambled.ReadLine(copyLine, nullptr);
    outcome.match = cut ? CopyMatch::CutShort : CopyMatch::Differs;
    return outcome;
  }
  outcome.match = scrambled.ReadLine(copyLine, nullptr) ? CopyMatch::Differs : CopyMatch::Same;
  return outcome;
}

}  // namespace ConfigLineScramble
