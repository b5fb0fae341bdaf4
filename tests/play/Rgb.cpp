/*
 * Compares colours channel by channel and writes them out in decimal.
 */
#include "tests/play/Rgb.h"

namespace play {

bool Rgb::Near(const Rgb& other, int tolerance) const {
  // Taken as int, so a difference below zero does not wrap.
  auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(r, other.r) && close(g, other.g) && close(b, other.b);
}

std::string Rgb::Text() const {
  return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

}  // namespace play
