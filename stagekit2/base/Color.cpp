/*
 * Does channel arithmetic on 8-bit colours, builds the named shades and turns colour names into
 * values. The compound operators hold the rules, and the matching binary operators apply them to a
 * copy. Addition and subtraction clamp and include alpha, while the products and bitwise operators
 * between two colours keep the left side's alpha. The mixed shades are put together from single
 * channels with the bitwise or. Names are resolved through one process-wide function pointer,
 * which has to be set before a colour is built from a name.
 */
#include "stagekit2/base/Color.h"

#include <algorithm>
#include <atomic>

namespace {

// Set by the layer that holds the configurations; none leaves names black.
std::atomic<Color::NameLookup> g_colourNameLookup{nullptr};

// The sum is taken as int, so it can pass 255 before it is cut: 200 + 100 gives 255, not 44.
uint8_t AddClamped(uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::min(a + b, 255)); }
uint8_t SubClamped(uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::max(a - b, 0)); }
// The product is taken in unsigned arithmetic so a large n cannot overflow.
uint8_t MulLowByte(uint8_t a, int n) { return static_cast<uint8_t>(a * static_cast<unsigned>(n)); }

}  // namespace

Color& Color::operator+=(const Color& c) {
  *this = Color(AddClamped(GetR(), c.GetR()), AddClamped(GetG(), c.GetG()), AddClamped(GetB(), c.GetB()),
                AddClamped(GetA(), c.GetA()));
  return *this;
}

// Alpha is subtracted as well, so taking one opaque colour from another leaves an alpha of 0.
Color& Color::operator-=(const Color& c) {
  *this = Color(SubClamped(GetR(), c.GetR()), SubClamped(GetG(), c.GetG()), SubClamped(GetB(), c.GetB()),
                SubClamped(GetA(), c.GetA()));
  return *this;
}

Color Color::operator+(const Color& c) const { return Color(*this) += c; }

Color Color::operator-(const Color& c) const { return Color(*this) -= c; }

// Treats 255 as one: a channel times 255 is unchanged, and 200 times 100 gives 20000 / 255 = 78,
// rounded down.
Color& Color::operator*=(const Color& c) {
  SetR(static_cast<uint8_t>(GetR() * c.GetR() / 255));
  SetG(static_cast<uint8_t>(GetG() * c.GetG() / 255));
  SetB(static_cast<uint8_t>(GetB() * c.GetB() / 255));
  return *this;
}

Color Color::operator*(const Color& c) const { return Color(*this) *= c; }

Color& Color::operator*=(int n) {
  // Zero and negative factors clear alpha too, whereas a positive factor leaves it alone.
  if (n <= 0) return *this = Color(0, 0, 0, 0);
  // Channels wrap here instead of clamping: 100 times 3 is 300, which is stored as 44.
  SetR(MulLowByte(GetR(), n));
  SetG(MulLowByte(GetG(), n));
  SetB(MulLowByte(GetB(), n));
  return *this;
}

Color Color::operator*(int n) const { return Color(*this) *= n; }

Color& Color::operator/=(int n) {
  // Catches a zero divisor before the divisions below; the result is then all zero, alpha
  // included.
  if (n <= 0) return *this = Color(0, 0, 0, 0);
  SetR(static_cast<uint8_t>(GetR() / n));
  SetG(static_cast<uint8_t>(GetG() / n));
  SetB(static_cast<uint8_t>(GetB() / n));
  return *this;
}

Color Color::operator/(int n) const { return Color(*this) /= n; }

Color& Color::operator|=(const Color& c) {
  SetR(GetR() | c.GetR());
  SetG(GetG() | c.GetG());
  SetB(GetB() | c.GetB());
  return *this;
}

Color& Color::operator&=(const Color& c) {
  SetR(GetR() & c.GetR());
  SetG(GetG() & c.GetG());
  SetB(GetB() & c.GetB());
  return *this;
}

Color& Color::operator^=(const Color& c) {
  SetR(GetR() ^ c.GetR());
  SetG(GetG() ^ c.GetG());
  SetB(GetB() ^ c.GetB());
  return *this;
}

Color Color::operator|(const Color& c) const { return Color(*this) |= c; }

Color Color::operator&(const Color& c) const { return Color(*this) &= c; }

Color Color::operator^(const Color& c) const { return Color(*this) ^= c; }

// Alpha is passed through unflipped, so an opaque colour stays opaque. The casts drop the high
// bits that ~ sets after promotion to int: 0x0F becomes 0xF0.
Color Color::operator~() const {
  return Color(static_cast<uint8_t>(~GetR()), static_cast<uint8_t>(~GetG()), static_cast<uint8_t>(~GetB()), GetA());
}

bool Color::operator==(const Color& c) const { return Equals(c) && GetA() == c.GetA(); }

// Compares without alpha, so two colours that differ only in opacity are equal here but not under
// operator==.
bool Color::Equals(const Color& c) const { return GetR() == c.GetR() && GetG() == c.GetG() && GetB() == c.GetB(); }

Color Color::Red(uint8_t v) { return Color(v, 0, 0); }
Color Color::Green(uint8_t v) { return Color(0, v, 0); }
Color Color::Blue(uint8_t v) { return Color(0, 0, v); }
Color Color::Yellow(uint8_t v) { return Red(v) | Green(v); }
Color Color::Cyan(uint8_t v) { return Green(v) | Blue(v); }
Color Color::Magenta(uint8_t v) { return Red(v) | Blue(v); }
Color Color::White(uint8_t v) { return Red(v) | Green(v) | Blue(v); }
// The dark shades apply no darkening of their own; the brightness is whatever v holds.
Color Color::DarkRed(uint8_t v) { return Red(v); }
Color Color::DarkGreen(uint8_t v) { return Green(v); }
Color Color::DarkBlue(uint8_t v) { return Blue(v); }
Color Color::DarkYellow(uint8_t v) { return Yellow(v); }
Color Color::DarkCyan(uint8_t v) { return Cyan(v); }
Color Color::DarkMagenta(uint8_t v) { return Magenta(v); }
Color Color::LightGray(uint8_t v) { return White(v); }
Color Color::DarkGray(uint8_t v) { return White(v); }
Color Color::Black(uint8_t v) { return White(v); }
// The channels are merged bit by bit, not added: w = 96 and v = 160 give a red of 224, with green
// and blue at 96.
Color Color::LightRed(uint8_t w, uint8_t v) { return White(w) | Red(v); }
Color Color::LightGreen(uint8_t w, uint8_t v) { return White(w) | Green(v); }
Color Color::LightBlue(uint8_t w, uint8_t v) { return White(w) | Blue(v); }
Color Color::LightYellow(uint8_t w, uint8_t v) { return White(w) | Yellow(v); }
Color Color::LightCyan(uint8_t w, uint8_t v) { return White(w) | Cyan(v); }
Color Color::LightMagenta(uint8_t w, uint8_t v) { return White(w) | Magenta(v); }

Color::Color(const std::u16string& name) {
  // The pointer is loaded once, so the test and the call see the same function even if another
  // thread replaces it in between.
  if (const NameLookup lookup = g_colourNameLookup.load()) lookup(name, *this);
}

// Affects only colours built from a name afterwards; passing null switches the lookup off again.
void Color::SetNameLookup(NameLookup lookup) { g_colourNameLookup.store(lookup); }
