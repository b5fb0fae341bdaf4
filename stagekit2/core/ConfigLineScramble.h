#pragma once
// The line scramble of configuration copies (the file name followed by "e").
// Each character is shifted by its position and the line number; a character
// whose shifted code would not fit the copy is written as two blanks and the
// character itself. A copy is its file's lines scrambled one by one, which
// tells whether a copy still is its file's.
#include <string>
#include <string_view>

namespace ConfigLineScramble {

// The scrambled form of line number `lineNumber`. Stops at the first U+0000;
// whatever follows it is kept as it is.
std::u16string Scramble(std::u16string_view line, int lineNumber);

// The plain form of a scrambled line. Reads every line Scramble writes, and the
// copies written before a shifted blank was escaped too.
std::u16string Unscramble(std::u16string_view line, int lineNumber);
// The same into out (its room reused from line to line).
void Unscramble(std::u16string_view line, int lineNumber, std::u16string& out);
// The same for a line of bytes that stand for the characters of the same
// value. False (out of no use) when a plain character would not be a byte,
// which only a damaged copy gives: the 16-bit form then tells what it reads.
bool Unscramble(std::string_view line, int lineNumber, std::string& out);

// How a copy stands beside its plain file. A copy made from the file as it
// stands matches it line for line, and one that stops partway through those
// lines was cut short. One that differs otherwise was written by a save,
// made before the file was changed, or damaged: what the copy reads tells.
enum class CopyMatch {
  Same,      // line for line the file's lines, scrambled
  CutShort,  // the file's lines as far as it goes, and nothing after
  Differs,
};

struct CopyComparison {
  CopyMatch match = CopyMatch::Differs;
  // The file itself ends inside a line (no line feed after its last).
  bool fileEndsInsideALine = false;
};

// The copy at copy (read as given) beside the file at file (read by the
// application-data rule, as copies are made from it). Differs when either
// cannot be read.
CopyComparison CompareCopy(const std::u16string& copy, const std::u16string& file);

}  // namespace ConfigLineScramble
