#pragma once
// The ink of a line of text: which pixels of a box show the text's colour,
// cut to their bounds. A number the game draws in one of its fonts is read
// back from the screen by cutting its ink into characters and matching each
// with the digits drawn here in the same font and size, wherever the box
// places the line.
#include <optional>
#include <string>
#include <vector>

#include "tests/play/Player.h"
#include "tests/play/Rgb.h"

namespace play {

class Ink {
 public:
  // The pixels of the screen's box within tolerance of the colour: the
  // text's face, without its anti-aliased rim, its shadow or the backdrop.
  static Ink Of(const Screen& screen, Screen::Area box, Rgb colour, int tolerance = 60);
  // The text drawn in a font file of the content at a point size, its
  // pixels as opaque as those Of keeps.
  static Ink Drawn(const std::string& fontFile, int pointSize, const std::string& text);

  bool Empty() const { return _w == 0; }
  // The characters, left to right: the runs of columns between empty ones.
  std::vector<Ink> Characters() const;
  // The share of the pixels either ink has that both have, at the best of
  // the shifts by a pixel: 1 for the same glyph.
  double Agreement(const Ink& other) const;

 private:
  Ink(int w, int h, std::vector<bool> on);
  // The same ink cut to the columns from x0 to x1 and then to its bounds.
  Ink Columns(int x0, int x1) const;
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h && _on[y * _w + x]; }

  int _w = 0, _h = 0;
  std::vector<bool> _on;
};

// The whole number a box of the screen shows in the font and size, the text
// drawn in the colour, its thousands perhaps set apart by commas; nothing
// when the box shows no ink or a character that is no digit of that font.
std::optional<long> ReadNumber(const Screen& screen, Screen::Area box, Rgb colour, const std::string& fontFile,
                               int pointSize);
// The seconds a clock in the box shows as m:ss (minutes of any length),
// read as ReadNumber reads; nothing for any other text.
std::optional<int> ReadMinutesSeconds(const Screen& screen, Screen::Area box, Rgb colour, const std::string& fontFile,
                                      int pointSize);

}  // namespace play
