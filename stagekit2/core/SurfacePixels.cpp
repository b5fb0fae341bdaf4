/*
 * Holds a surface locked for the object's lifetime and reads, writes and converts its pixels. The
 * constructor takes the pixel pointer that the accessors build on, and the destructor releases the
 * lock. The static copies each make a new 32-bit surface: Copy32 tries the row loop of
 * CopyPlain24To32 on a 24-bit source and otherwise lets SDL convert, while Copy32WithKeyAsAlpha
 * goes pixel by pixel through Get and Set and hands a source without a colour key to Copy32.
 */
#include "stagekit2/core/SurfacePixels.h"

#include "stagekit2/core/RowSpanCheck.h"
#include "stagekit2/core/SDL_VideoWrapper.h"

// A null surface or a failed lock leaves _pixels null, so Ok reports false. _locked is set only
// after a lock succeeded, so the destructor never releases one that was not taken.
SurfacePixels::SurfacePixels(SDL_Surface* surface) : _surface(surface) {
  if (!_surface) return;
  if (SDL_MUSTLOCK(_surface)) {
    if (::SDL_LockSurface(_surface) != 0) return;
    _locked = true;
  }
  _pixels = static_cast<Uint8*>(_surface->pixels);
}

SurfacePixels::~SurfacePixels() {
  if (_locked) ::SDL_UnlockSurface(_surface);
}

Uint32 SurfacePixels::Get(int x, int y) const {
  // x counts pixels and p counts bytes: at 3 bytes per pixel, x = 5 starts 15 bytes into the row.
  const Uint8* p = Row(y) + x * _surface->format->BytesPerPixel;
  switch (_surface->format->BytesPerPixel) {
    case 1:
      return *p;
    case 2:
      return *reinterpret_cast<const Uint16*>(p);
    case 3:
      if (SDL_BYTEORDER == SDL_BIG_ENDIAN) return (p[0] << 16) | (p[1] << 8) | p[2];
      return p[0] | (p[1] << 8) | (p[2] << 16);
    default:
      return *reinterpret_cast<const Uint32*>(p);
  }
}

void SurfacePixels::Set(int x, int y, Uint32 value) {
  Uint8* p = Row(y) + x * _surface->format->BytesPerPixel;
  switch (_surface->format->BytesPerPixel) {
    case 1:
      *p = static_cast<Uint8>(value);
      break;
    case 2:
      *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(value);
      break;
    case 3:
      // No integer type is 3 bytes wide, so the value is split by hand, in the order Get joins it:
      // 0x123456 is stored as 12 34 56 on a big-endian machine and as 56 34 12 on a little-endian
      // one.
      if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
        p[0] = (value >> 16) & 0xFF;
        p[1] = (value >> 8) & 0xFF;
        p[2] = value & 0xFF;
      } else {
        p[0] = value & 0xFF;
        p[1] = (value >> 8) & 0xFF;
        p[2] = (value >> 16) & 0xFF;
      }
      break;
    default:
      *reinterpret_cast<Uint32*>(p) = value;
      break;
  }
}

void SurfacePixels::SetAlphaExcept(Uint32 clearColour, Uint32 alpha) {
  if (!Is32()) return;
  const SDL_PixelFormat* f = Format();
  const Uint32 colourBits = f->Rmask | f->Gmask | f->Bmask;
  // A surface without an alpha channel has Amask 0; alphaBits is then 0 too and the loop leaves
  // each pixel as it was.
  const Uint32 alphaBits = (alpha << f->Ashift) & f->Amask;
  for (int y = 0; y < H(); ++y) {
    Uint32* row = Row32(y);
    for (int x = 0; x < W(); ++x)
      if ((row[x] & colourBits) != (clearColour & colourBits)) row[x] = (row[x] & ~f->Amask) | alphaBits;
  }
}

// Colour bits are carried over unchanged and only from's masks are used, so both surfaces need the
// same channel layout. Each pixel is read before it is written, which is what lets from be this
// object.
SK_ROW_LOOP void SurfacePixels::ScaleAlphaFrom(const SurfacePixels& from, Uint32 factor) {
  if (!from.Is32() || !Is32()) return;
  const SDL_PixelFormat* f = from.Format();
  const int w = from.W();
  for (int y = 0; y < from.H(); ++y) {
    const Uint32* in = from.Row32(y);
    Uint32* out = Row32(y);
    CheckRowSpan(in, static_cast<size_t>(w) * 4);
    CheckRowSpan(out, static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x) {
      const Uint32 alpha = (in[x] & f->Amask) >> f->Ashift;
      if (alpha == 0) continue;
      // Integer division rounds down: factor 128 and alpha 200 give 25600 / 255 = 100.
      out[x] = (in[x] & ~f->Amask) | (((factor * alpha / 255) << f->Ashift) & f->Amask);
    }
  }
}

namespace {

SDL_Surface* Blank32Like(SDL_Surface* source, bool withAlpha) {
  return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, source->w, source->h, 32, 0x00FF0000, 0x0000FF00,
                                                0x000000FF, withAlpha ? 0xFF000000 : 0);
}

}  // namespace

SDL_Surface* SurfacePixels::Copy32(SDL_Surface* source) {
  if (!source) return nullptr;
  if (source->format->BytesPerPixel == 3) {
    SDL_Surface* copy = Blank32Like(source, false);
    // Fails for a source with a colour key or surface alpha, among others; the general conversion
    // below then does the work.
    if (CopyPlain24To32(source, copy)) return copy;
    SDL_VideoWrapper::SDL_FreeSurface(copy);
  }
  // The model lends only its pixel format to the conversion and is freed whether or not that
  // succeeds.
  SDL_Surface* model = Blank32Like(source, source->format->Amask != 0);
  if (!model) return nullptr;
  SDL_Surface* copy =
      SDL_VideoWrapper::SDL_ConvertSurface(source, model->format, source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA));
  SDL_VideoWrapper::SDL_FreeSurface(model);
  return copy;
}

SDL_Surface* SurfacePixels::Copy32WithKeyAsAlpha(SDL_Surface* source) {
  if (!source) return nullptr;
  const bool keyed = (source->flags & SDL_SRCCOLORKEY) != 0;
  if (!keyed) return Copy32(source);
  SDL_Surface* copy = Blank32Like(source, true);
  if (!copy) return nullptr;
  SurfacePixels from(source);
  SurfacePixels to(copy);
  if (!from.Ok() || !to.Ok()) {
    SDL_VideoWrapper::SDL_FreeSurface(copy);
    return nullptr;
  }
  const Uint32 key = source->format->colorkey;
  for (int y = 0; y < from.H(); ++y) {
    for (int x = 0; x < from.W(); ++x) {
      const Uint32 raw = from.Get(x, y);
      Uint8 r, g, b, a;
      ::SDL_GetRGBA(raw, source->format, &r, &g, &b, &a);
      // The key is compared with the raw value because colorkey is stored in the source's own
      // format. For a format without alpha SDL_GetRGBA reports 255, so the other pixels come out
      // opaque.
      to.Set(x, y, ::SDL_MapRGBA(copy->format, r, g, b, raw == key ? 0 : a));
    }
  }
  return copy;
}

namespace {

// True when each colour channel fills exactly one byte of the pixel, so that it can be moved as a
// byte. A 16-bit 5-6-5 format fails, as its channels lose bits.
bool WholeBytes(const SDL_PixelFormat* f) {
  return f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 && f->Gshift % 8 == 0 &&
         f->Bshift % 8 == 0 && !f->palette;
}

// The byte of a 24-bit pixel that holds the channel at shift, as SDL reads
// the three bytes in the machine's order.
int ByteOf(int shift) { return SDL_BYTEORDER == SDL_BIG_ENDIAN ? 2 - shift / 8 : shift / 8; }

}  // namespace

SK_ROW_LOOP bool SurfacePixels::CopyPlain24To32(SDL_Surface* source, SDL_Surface* target) {
  if (!source || !target || source->w != target->w || source->h != target->h) return false;
  const SDL_PixelFormat* in = source->format;
  const SDL_PixelFormat* out = target->format;
  if (in->BytesPerPixel != 3 || out->BytesPerPixel != 4 || !WholeBytes(in) || !WholeBytes(out)) return false;
  if ((source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) != 0) return false;
  SurfacePixels from(source);
  SurfacePixels to(target);
  if (!from.Ok() || !to.Ok()) return false;
  // Worked out once per surface, not per pixel: a red shift of 16 means byte 2 on a little-endian
  // machine and byte 0 on a big-endian one.
  const int r = ByteOf(in->Rshift), g = ByteOf(in->Gshift), b = ByteOf(in->Bshift);
  const Uint32 alpha = out->Amask ? (static_cast<Uint32>(in->alpha >> out->Aloss) << out->Ashift) & out->Amask : 0;
  const int w = from.W();
  for (int y = 0; y < from.H(); ++y) {
    const Uint8* p = from.Row(y);
    Uint32* row = to.Row32(y);
    CheckRowSpan(p, static_cast<size_t>(w) * 3);
    CheckRowSpan(row, static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x, p += 3)
      row[x] = (Uint32{p[r]} << out->Rshift) | (Uint32{p[g]} << out->Gshift) | (Uint32{p[b]} << out->Bshift) | alpha;
  }
  return true;
}
