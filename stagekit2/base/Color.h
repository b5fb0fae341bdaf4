#pragma once
// An RGBA colour, 8 bits a channel. Addition and subtraction saturate; the
// channels sit in SDL_Color's order, with alpha in its spare fourth byte.
#include <SDL/SDL_video.h>

#include <cstdint>
#include <string>

class Color {
 public:
  Color() = default;
  Color(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : m_channels{r, g, b, a} {}
  Color(const Color& other) = default;
  // A colour of section "Colors" of the configuration "CFG_COLORS", given
  // there as "r,g,b"; opaque black when there is none.
  explicit Color(const std::u16string& name);
  // Sets colour to the one a name gives, or leaves it when there is no
  // colour configuration. The configurations live above the value types, so
  // their layer lends its lookup here.
  using NameLookup = void (*)(const std::u16string& name, Color& colour);
  static void SetNameLookup(NameLookup lookup);
  Color& operator=(const Color& other) = default;
  virtual ~Color() = default;

  uint8_t GetR() const { return m_channels.r; }
  uint8_t GetG() const { return m_channels.g; }
  uint8_t GetB() const { return m_channels.b; }
  uint8_t GetA() const { return m_channels.unused; }
  void SetR(uint8_t v) { m_channels.r = v; }
  void SetG(uint8_t v) { m_channels.g = v; }
  void SetB(uint8_t v) { m_channels.b = v; }
  void SetA(uint8_t v) { m_channels.unused = v; }
  uint8_t& R() { return m_channels.r; }
  uint8_t& G() { return m_channels.g; }
  uint8_t& B() { return m_channels.b; }
  uint8_t& A() { return m_channels.unused; }

  operator SDL_Color() const { return m_channels; }
  operator SDL_Color*() { return &m_channels; }

  // Per channel on all four, clamped at 255 / at 0.
  Color& operator+=(const Color& c);
  Color& operator-=(const Color& c);
  Color operator+(const Color& c) const;
  Color operator-(const Color& c) const;

  // Modulation: r, g, b each (this * other) / 255; alpha kept.
  Color& operator*=(const Color& c);
  Color operator*(const Color& c) const;
  // n > 0: r, g, b times n keeping the low 8 bits (no clamping), alpha kept.
  // n <= 0: all four channels 0.
  Color& operator*=(int n);
  Color operator*(int n) const;
  // n > 0: r, g, b divided by n, alpha kept. n <= 0: all four channels 0.
  Color& operator/=(int n);
  Color operator/(int n) const;

  // Bitwise on r, g, b; alpha from the left operand.
  Color& operator|=(const Color& c);
  Color& operator&=(const Color& c);
  Color& operator^=(const Color& c);
  Color operator|(const Color& c) const;
  Color operator&(const Color& c) const;
  Color operator^(const Color& c) const;
  // r, g, b inverted; alpha kept.
  Color operator~() const;

  bool operator==(const Color& c) const;
  bool operator!=(const Color& c) const { return !(*this == c); }
  // Same r, g and b; alpha ignored.
  bool Equals(const Color& c) const;

  // Opaque named colours, built from the one-channel colours with '|'.
  static Color Red(uint8_t v = 255);
  static Color Green(uint8_t v = 255);
  static Color Blue(uint8_t v = 255);
  static Color Yellow(uint8_t v = 255);
  static Color Cyan(uint8_t v = 255);
  static Color Magenta(uint8_t v = 255);
  static Color White(uint8_t v = 255);
  static Color DarkRed(uint8_t v = 128);
  static Color DarkGreen(uint8_t v = 128);
  static Color DarkBlue(uint8_t v = 128);
  static Color DarkYellow(uint8_t v = 128);
  static Color DarkCyan(uint8_t v = 128);
  static Color DarkMagenta(uint8_t v = 128);
  static Color LightGray(uint8_t v = 192);
  static Color DarkGray(uint8_t v = 128);
  static Color Black(uint8_t v = 0);
  // White(w) or-ed with the full colour of v: LightRed(w, v) = (w | v, w, w).
  static Color LightRed(uint8_t w = 128, uint8_t v = 255);
  static Color LightGreen(uint8_t w = 128, uint8_t v = 255);
  static Color LightBlue(uint8_t w = 128, uint8_t v = 255);
  static Color LightYellow(uint8_t w = 128, uint8_t v = 255);
  static Color LightCyan(uint8_t w = 128, uint8_t v = 255);
  static Color LightMagenta(uint8_t w = 128, uint8_t v = 255);

 private:
  // r, g, b and alpha (in SDL's spare byte): opaque black by default.
  SDL_Color m_channels{0, 0, 0, 255};
};
