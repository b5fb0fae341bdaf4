#pragma once
// A colour as the player reads it off the screen.
#include <cstdint>
#include <string>

namespace play {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
  // Equal within tolerance on every channel (blending rounds).
  bool Near(const Rgb& other, int tolerance = 3) const;
  std::string Text() const;
};

}  // namespace play
