#include "tests/play/Ink.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "stagekit2/core/Font.h"
#include "stagekit2/core/Text.h"

namespace play {

namespace {

// Of keeps a pixel within 60 levels of the text's colour on a dark backdrop:
// about three quarters covered. Drawn keeps those as covered.
constexpr Uint8 kCovered = 190;
// A character matches a digit whose ink it shares this much of: the digits
// of one font share up to about two thirds with each other.
constexpr double kSameGlyph = 0.8;

}  // namespace

Ink::Ink(int w, int h, std::vector<bool> on) : _w(w), _h(h), _on(std::move(on)) {}

Ink Ink::Of(const Screen& screen, Screen::Area box, Rgb colour, int tolerance) {
  const int w = std::max(0, box.x1 - box.x0), h = std::max(0, box.y1 - box.y0);
  std::vector<bool> on(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) on[y * w + x] = screen.At(box.x0 + x, box.y0 + y).Near(colour, tolerance);
  return Ink(w, h, std::move(on)).Columns(0, w);
}

Ink Ink::Drawn(const std::string& fontFile, int pointSize, const std::string& text) {
  // The library's own font opens the face: the game's loader thread may be
  // opening others meanwhile.
  Font font(Text::Widen(fontFile), pointSize);
  if (!font.GetRawFont()) throw PlayFailure("the font " + fontFile + " could not be opened");
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font.GetRawFont(), text.c_str(), SDL_Color{255, 255, 255, 0});
  if (!drawn) throw PlayFailure("the font " + fontFile + " could not draw \"" + text + "\"");
  SDL_LockSurface(drawn);
  std::vector<bool> on(static_cast<size_t>(drawn->w) * static_cast<size_t>(drawn->h));
  for (int y = 0; y < drawn->h; ++y)
    for (int x = 0; x < drawn->w; ++x) {
      const Uint32 p = static_cast<const Uint32*>(drawn->pixels)[y * drawn->pitch / 4 + x];
      Uint8 r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(p, drawn->format, &r, &g, &b, &a);
      on[y * drawn->w + x] = a >= kCovered;
    }
  SDL_UnlockSurface(drawn);
  Ink ink(drawn->w, drawn->h, std::move(on));
  SDL_FreeSurface(drawn);
  return ink.Columns(0, ink._w);
}

Ink Ink::Columns(int x0, int x1) const {
  int left = x1, right = x0 - 1, top = _h, bottom = -1;
  for (int y = 0; y < _h; ++y)
    for (int x = x0; x < x1; ++x)
      if (At(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < left) return Ink(0, 0, {});
  const int w = right - left + 1, h = bottom - top + 1;
  std::vector<bool> on(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) on[y * w + x] = At(left + x, top + y);
  return Ink(w, h, std::move(on));
}

std::vector<Ink> Ink::Characters() const {
  std::vector<Ink> characters;
  int start = -1;
  for (int x = 0; x <= _w; ++x) {
    bool inked = false;
    for (int y = 0; x < _w && y < _h && !inked; ++y) inked = At(x, y);
    if (inked && start < 0) start = x;
    if (!inked && start >= 0) {
      characters.push_back(Columns(start, x));
      start = -1;
    }
  }
  return characters;
}

double Ink::Agreement(const Ink& other) const {
  double best = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int both = 0, either = 0;
      for (int y = std::min(0, dy); y < std::max(_h, other._h + dy); ++y)
        for (int x = std::min(0, dx); x < std::max(_w, other._w + dx); ++x) {
          const bool mine = At(x, y), theirs = other.At(x - dx, y - dy);
          both += mine && theirs;
          either += mine || theirs;
        }
      if (either > 0) best = std::max(best, static_cast<double>(both) / either);
    }
  return best;
}

namespace {

// The characters a box shows, each the glyph of glyphs it matches: nothing
// when the box shows no ink or a character none of them matches. The glyphs
// are drawn once for each font and size, as a scenario reads a box frame by frame.
std::optional<std::string> ReadGlyphs(const Screen& screen, Screen::Area box, Rgb colour, const std::string& fontFile,
                                      int pointSize, const std::string& glyphs) {
  static std::map<std::tuple<std::string, int, std::string>, std::vector<Ink>> drawnOnce;
  std::vector<Ink>& drawn = drawnOnce[{fontFile, pointSize, glyphs}];
  if (drawn.empty())
    for (char c : glyphs) drawn.push_back(Ink::Drawn(fontFile, pointSize, std::string(1, c)));
  const std::vector<Ink> shown = Ink::Of(screen, box, colour).Characters();
  if (shown.empty()) return std::nullopt;
  std::string text;
  for (const Ink& character : shown) {
    size_t best = glyphs.size();
    double agreement = kSameGlyph;
    for (size_t g = 0; g < glyphs.size(); ++g)
      if (const double a = character.Agreement(drawn[g]); a >= agreement) {
        agreement = a;
        best = g;
      }
    if (best == glyphs.size()) return std::nullopt;
    text += glyphs[best];
  }
  return text;
}

}  // namespace

std::optional<long> ReadNumber(const Screen& screen, Screen::Area box, Rgb colour, const std::string& fontFile,
                               int pointSize) {
  // The digits, then the thousands' separator, which is passed over.
  const std::optional<std::string> text = ReadGlyphs(screen, box, colour, fontFile, pointSize, "0123456789,");
  if (!text) return std::nullopt;
  long number = 0;
  for (char c : *text)
    if (c != ',') number = number * 10 + (c - '0');
  return number;
}

std::optional<int> ReadMinutesSeconds(const Screen& screen, Screen::Area box, Rgb colour, const std::string& fontFile,
                                      int pointSize) {
  const std::optional<std::string> text = ReadGlyphs(screen, box, colour, fontFile, pointSize, "0123456789:");
  const size_t colon = text ? text->find(':') : std::string::npos;
  if (colon == std::string::npos || colon == 0 || text->size() != colon + 3 ||
      text->find(':', colon + 1) != std::string::npos)
    return std::nullopt;
  return std::stoi(text->substr(0, colon)) * 60 + std::stoi(text->substr(colon + 1));
}

}  // namespace play
