/*
 * Pins the arithmetic, comparison and conversion rules of Color, mostly in tables that set a
 * computed colour beside the expected one. GoogleTest finds PrintTo by overload lookup, so a
 * failed comparison prints the four channels as numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "stagekit2/base/Color.h"

// Readable failures: (r, g, b, a).
void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << int(c.GetR()) << ", " << int(c.GetG()) << ", " << int(c.GetB()) << ", " << int(c.GetA()) << ")";
}

namespace {

TEST(Color, OperatorTable) {
  // The inverted colour comes from 255 minus each of the first three channels: 55, 155 and 0, with
  // alpha 77 kept. Modulating multiplies and divides by 255, so 200 * 128 / 255 gives 100.
  const Color c(200, 100, 255, 77);
  // Sums and differences clamp to 0..255, alpha included, but a product keeps only its low byte:
  // 100 * 3 = 300 becomes 44. Scaling leaves alpha alone, except that a factor of zero or less, or
  // a zero divisor, clears all four channels.
  struct Case {
    const char* what;
    Color got;
    Color want;
  } cases[] = {
      {"default is opaque black", Color(), Color(0, 0, 0, 255)},
      {"add saturates", Color(250, 10, 0, 200) + Color(10, 10, 0, 100), Color(255, 20, 0, 255)},
      {"subtract saturates", Color(5, 10, 0, 0) - Color(10, 5, 0, 1), Color(0, 5, 0, 0)},
      {"modulate", c * Color(128, 255, 0, 0), Color(100, 100, 0, 77)},
      {"times keeps the low byte", Color(100, 1, 0, 200) * 3, Color(44, 3, 0, 200)},
      {"times zero", Color(100, 1, 0, 200) * 0, Color(0, 0, 0, 0)},
      {"times negative", Color(100, 1, 0, 200) * -1, Color(0, 0, 0, 0)},
      {"times huge", Color(3, 1, 0, 9) * INT_MAX, Color(253, 255, 0, 9)},
      {"divide", Color(100, 9, 255, 40) / 4, Color(25, 2, 63, 40)},
      {"divide by zero", Color(100, 9, 255, 40) / 0, Color(0, 0, 0, 0)},
      {"or keeps left alpha", Color(0x0F, 0, 0x80, 1) | Color(0xF0, 0x11, 0x01, 2), Color(0xFF, 0x11, 0x81, 1)},
      {"and", Color(0x0F, 0xFF, 0x81, 1) & Color(0xFC, 0x11, 0x01, 2), Color(0x0C, 0x11, 0x01, 1)},
      {"xor", Color(0x0F, 0xFF, 0x81, 1) ^ Color(0xFF, 0x0F, 0x01, 2), Color(0xF0, 0xF0, 0x80, 1)},
      {"invert keeps alpha", ~c, Color(55, 155, 0, 77)},
      {"compound", (Color(10, 20, 30, 40) += Color(1, 1, 1, 1)) -= Color(0, 2, 0, 0), Color(11, 19, 31, 41)},
      {"compound times and divide", (Color(10, 20, 30, 40) *= 2) /= 4, Color(5, 10, 15, 40)},
  };
  for (const auto& k : cases) EXPECT_EQ(k.got, k.want) << k.what;
}

TEST(Color, EqualsIgnoresAlphaButEqualityDoesNot) {
  EXPECT_TRUE(Color(1, 2, 3, 4).Equals(Color(1, 2, 3, 5)));
  EXPECT_FALSE(Color(1, 2, 3, 4) == Color(1, 2, 3, 5));
  EXPECT_TRUE(Color(1, 2, 3, 4) != Color(1, 2, 3, 5));
  EXPECT_FALSE(Color(1, 2, 3, 4).Equals(Color(1, 2, 4, 4)));
}

TEST(Color, ChannelAccessAndSdlViews) {
  Color c(1, 2, 3, 4);
  c.SetR(10);
  c.G() = 20;
  c.SetB(30);
  c.A() += 1;
  EXPECT_EQ(c, Color(10, 20, 30, 5));
  // This conversion copies the colour; SDL 1.2 has no alpha member in SDL_Color, so alpha travels
  // in the one called unused.
  const SDL_Color value = c;
  EXPECT_EQ(value.r, 10);
  EXPECT_EQ(value.g, 20);
  EXPECT_EQ(value.b, 30);
  EXPECT_EQ(value.unused, 5);
  // The pointer conversion is a view into the object, so a write through it changes the colour
  // itself.
  SDL_Color* view = c;
  view->g = 99;
  EXPECT_EQ(c.GetG(), 99);
}

TEST(Color, NamedFactories) {
  // The light shades add the second argument to the named channels only: 0x40 + 0x81 = 0xC1 for
  // red in LightRed, and for green and blue in LightCyan.
  struct Case {
    const char* what;
    Color got;
    Color want;
  } cases[] = {
      {"Red", Color::Red(9), Color(9, 0, 0)},
      {"Green", Color::Green(9), Color(0, 9, 0)},
      {"Blue", Color::Blue(9), Color(0, 0, 9)},
      {"Yellow", Color::Yellow(9), Color(9, 9, 0)},
      {"Cyan", Color::Cyan(9), Color(0, 9, 9)},
      {"Magenta", Color::Magenta(9), Color(9, 0, 9)},
      {"White", Color::White(9), Color(9, 9, 9)},
      {"DarkCyan", Color::DarkCyan(9), Color(0, 9, 9)},
      {"Black", Color::Black(), Color(0, 0, 0, 255)},
      {"DarkGray", Color::DarkGray(7), Color(7, 7, 7)},
      {"LightRed", Color::LightRed(0x40, 0x81), Color(0xC1, 0x40, 0x40)},
      {"LightCyan", Color::LightCyan(0x40, 0x81), Color(0x40, 0xC1, 0xC1)},
      {"LightYellow default", Color::LightYellow(), Color(255, 255, 128)},
  };
  for (const auto& k : cases) EXPECT_EQ(k.got, k.want) << k.what;
}

}  // namespace
