#pragma once
// The line scramble of configuration copies (the file name followed by "e").
// Each character is shifted by its position and the line number; a character
// whose shifted code would not fit the copy is written as two blanks and the
// character itself.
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

}  // namespace ConfigLineScramble
