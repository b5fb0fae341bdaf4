/*
 * Turns a string into two equal 32-bit surfaces through SDL_ttf, then fades, shadows and draws
 * from them. One stays as rendered and is the source for each fade and for the shadow's shape; the
 * other carries the current alpha and is what Blit hands to the canvas. The constructor ends with
 * both surfaces or with neither, and the methods here that read them test for null first.
 * CreateDropShadow stores its shadow in the object, so that a later SetAlpha fades it along with
 * the text, sparing the clear pixels.
 */
#include "stagekit2/stage/TextSurface.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/stage/Canvas.h"

namespace {

// SDL_ttf renders a line only with the font's own advances: with extra
// spacing every character is rendered alone and placed where the line's own
// measure puts it plus the spacing so far. Overlapping glyphs (negative
// spacing) keep the stronger coverage of the two.
SDL_Surface* RenderSpaced(TTF_Font* font, const std::u16string& text, SDL_Color colour, int spacing) {
  // Each start is the width of the text before the character plus i times the spacing: prefix
  // widths 0, 10, 18 with spacing 2 give 0, 12, 22. Strong negative spacing is held at 0, so no
  // glyph starts left of the surface.
  std::vector<int> starts;
  int width = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::u16string prefix = text.substr(0, i);
    int w = 0, h = 0;
    if (!prefix.empty()) TTF_SizeUNICODE(font, reinterpret_cast<const Uint16*>(prefix.c_str()), &w, &h);
    starts.push_back(std::max(0, w + static_cast<int>(i) * spacing));
  }
  std::vector<SDL_Surface*> glyphs;
  for (size_t i = 0; i < text.size(); ++i) {
    const Uint16 one[2] = {static_cast<Uint16>(text[i]), 0};
    SDL_Surface* g = TTF_RenderUNICODE_Blended(font, one, colour);
    // A failed glyph is stored as null too, which keeps glyphs[i] paired with starts[i].
    glyphs.push_back(g);
    // The maximum runs over all glyphs because with negative spacing an earlier, wider one can
    // reach farther right than the last.
    if (g) width = std::max(width, starts[i] + g->w);
  }
  SDL_Surface* first = nullptr;
  for (SDL_Surface* g : glyphs)
    if (g && g->format->BytesPerPixel == 4) first = g;
  SDL_Surface* line = nullptr;
  if (first) {
    const SDL_PixelFormat* f = first->format;
    line = SDL_CreateRGBSurface(SDL_SWSURFACE, width, TTF_FontHeight(font), 32, f->Rmask, f->Gmask, f->Bmask,
                                f->Amask);
  }
  if (line) {
    // Zero alpha everywhere lets any glyph pixel with some coverage win the comparison below.
    SDL_FillRect(line, nullptr, 0);
    SurfacePixels to(line);
    const Uint32 amask = line->format->Amask;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      if (!glyphs[i] || glyphs[i]->format->BytesPerPixel != 4) continue;
      SurfacePixels from(glyphs[i]);
      for (int y = 0; y < std::min(from.H(), to.H()); ++y) {
        const Uint32* in = from.Row32(y);
        Uint32* out = to.Row32(y);
        // The glyphs share one colour, so the winning pixel is taken whole instead of blended:
        // coverage 200 meeting 80 leaves 200 in either order.
        for (int x = 0; x < from.W() && starts[i] + x < to.W(); ++x)
          if ((in[x] & amask) > (out[starts[i] + x] & amask)) out[starts[i] + x] = in[x];
      }
    }
  }
  for (SDL_Surface* g : glyphs) SDL_FreeSurface(g);
  return line;
}

}  // namespace

TextSurface::TextSurface(const std::u16string& text, Font* font, Color& col, int alpha, int spacing)
    : Debug(u"TextSurface", 0) {
  if (text.empty()) {
    if (GetDebugVarFlag()) DebugVar2(1, u"TextSurface called with empty wstring.");
    return;
  }
  const SDL_Color colour = col;
  TTF_Font* handle = font ? font->GetRawFont() : nullptr;
  if (handle) {
    const Uint16* units = reinterpret_cast<const Uint16*>(text.c_str());
    // A single character has no gap to widen, so it takes the plain path.
    if (spacing != 0 && text.size() > 1) {
      _textSurfaceOrig = RenderSpaced(handle, text, colour, spacing);
      _textSurface = RenderSpaced(handle, text, colour, spacing);
    } else {
      _textSurfaceOrig = TTF_RenderUNICODE_Blended(handle, units, colour);
      _textSurface = TTF_RenderUNICODE_Blended(handle, units, colour);
    }
  }
  if (!_textSurfaceOrig || !_textSurface || _textSurfaceOrig->format->BytesPerPixel != 4) {
    if (GetDebugVarFlag()) {
      DebugVar2(-1, u"_textSurfaceOrig or _textSurface is NULL, GetError returns: %S",
                handle ? SDL_GetError() : "no font");
    }
    DebugFlush();
    // These surfaces have not been added to the class count yet, hence the plain SDL call; the
    // nulls keep the destructor from freeing them again.
    SDL_FreeSurface(_textSurfaceOrig);
    SDL_FreeSurface(_textSurface);
    _textSurfaceOrig = _textSurface = nullptr;
    return;
  }
  _srcRect.Set(0, 0, static_cast<int16_t>(_textSurface->w), static_cast<int16_t>(_textSurface->h));
  _dstRect = _srcRect;
  SDL_VideoWrapper::AddToClassCount(_textSurfaceOrig);
  SDL_VideoWrapper::AddToClassCount(_textSurface);
  if (alpha < 255) SetAlpha(alpha);
  SetName(u"Text Surface");
}

TextSurface::~TextSurface() {
  SDL_VideoWrapper::SDL_FreeSurface(_textSurface);
  SDL_VideoWrapper::SDL_FreeSurface(_textSurfaceOrig);
  SDL_VideoWrapper::SDL_FreeSurface(_dropShadow);
}

void TextSurface::Blit(Canvas* target, int x, int y) {
  if (!target || !_textSurface) return;
  Rectangle at(_dstRect);
  at.Offset(static_cast<int16_t>(x), static_cast<int16_t>(y));
  target->Blit(at, _textSurface, _srcRect);
}

void TextSurface::SetAlpha(int a) {
  if (a == _alpha) return;
  a = std::clamp(a, 0, 255);
  // The shadow keeps its own strength under the fade: a of 128 with a shadow alpha of 100 gives
  // 12800 / 255 = 50.
  if (_dropShadow)
    SurfacePixels(_dropShadow).SetAlphaExcept(_shadowClearValue, static_cast<Uint32>(a * _dropShadowAlpha / 255));
  _alpha = a;
  if (!_textSurfaceOrig || !_textSurface) return;
  SurfacePixels(_textSurface).ScaleAlphaFrom(SurfacePixels(_textSurfaceOrig), static_cast<Uint32>(a));
}

Color TextSurface::GetColorKey() {
  if (!_textSurfaceOrig) return Color(0, 0, 0, 255);
  Uint8 r, g, b;
  ::SDL_GetRGB(_textSurfaceOrig->format->colorkey, _textSurfaceOrig->format, &r, &g, &b);
  return Color(r, g, b, 255);
}

SDL_Surface* TextSurface::CreateDropShadow(Color& col, int alpha) {
  if (!_textSurfaceOrig) return nullptr;
  // The old shadow goes before the permission check, so a pointer from an earlier call is dead
  // even when this one returns null.
  SDL_VideoWrapper::SDL_FreeSurface(_dropShadow);
  _dropShadow = nullptr;
  if (!Application::DropShadowsAllowed()) return nullptr;
  alpha = std::clamp(alpha, 0, 255);
  _dropShadowAlpha = alpha;
  col.SetA(static_cast<uint8_t>(alpha));
  const SDL_PixelFormat* tf = _textSurfaceOrig->format;
  SDL_Surface* shadow = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, _textSurfaceOrig->w, _textSurfaceOrig->h,
                                                               tf->BitsPerPixel, tf->Rmask, tf->Gmask, tf->Bmask,
                                                               0xFF000000);
  if (!shadow) return nullptr;
  // Alpha is left at 0 here so that alphaBits can be OR-ed in below.
  const Uint32 shadowValue = ::SDL_MapRGBA(shadow->format, col.GetR(), col.GetG(), col.GetB(), 0);
  _shadowClearValue = ::SDL_MapRGBA(shadow->format, 255, 255, 255, 0);
  // A white shadow needs another colour for its clear pixels, or fading
  // could not tell the two apart.
  if (shadowValue == _shadowClearValue) _shadowClearValue = ::SDL_MapRGBA(shadow->format, 0, 0, 0, 0);
  const Uint32 alphaBits = (static_cast<Uint32>(alpha) << shadow->format->Ashift) & shadow->format->Amask;
  SurfacePixels from(_textSurfaceOrig);
  SurfacePixels to(shadow);
  for (int y = 0; from.Is32() && to.Is32() && y < from.H(); ++y) {
    const Uint32* in = from.Row32(y);
    Uint32* out = to.Row32(y);
    // Any coverage above zero gets the full shadow alpha, so the text's soft edges become hard
    // ones in the shadow.
    for (int x = 0; x < from.W(); ++x) out[x] = (in[x] & tf->Amask) ? (shadowValue | alphaBits) : _shadowClearValue;
  }
  // The object stays the owner; callers must not free the returned surface.
  _dropShadow = shadow;
  return _dropShadow;
}
