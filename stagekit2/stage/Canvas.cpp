/*
 * Holds one SDL surface as a picture and does the work on it: loading, blank creation, colour
 * keys, fills, blits, alpha, drop shadows, frame copies and zooming. A load goes from the path to
 * a surface, is converted to the wanted pixel format, and ends in Init, after which the canvas
 * owns the surface and frees it. The default pixel format is shared by all canvases and guarded by
 * one mutex, since the screen it belongs to can be replaced. Changed areas collect in a list of
 * dirty rectangles until UpdateRects shows them together and empties it. Temporary pixel access
 * sits in inner scopes where a later step needs the surface released.
 */
#include "stagekit2/stage/Canvas.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cstring>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/ImageFile.h"
#include "stagekit2/stage/MovieFrames.h"
#include "stagekit2/stage/PicturePrefetch.h"
#include "stagekit2/stage/TextureMap.h"

// A marker address that is compared and must not be read through: it asks for a picture's own
// format, where null asks for the default one.
SDL_PixelFormat* const Canvas::kOwnPixelFormat = reinterpret_cast<SDL_PixelFormat*>(-1);

namespace {

// Alpha in the top byte, then red, green and blue: the layout of blank canvases made while no
// other format is known.
constexpr Uint32 kRed = 0x00FF0000, kGreen = 0x0000FF00, kBlue = 0x000000FF, kAlpha = 0xFF000000;

// Counted once per canvas through _counted; atomic because canvases are also made on the loader
// thread.
std::atomic<int> g_liveCanvases{0};
// The default format belongs to the screen surface, which a mode switch
// frees: it is set and used under the canvas mutex (loads run on the loader
// thread too).
std::atomic<SDL_PixelFormat*> g_defaultFormat{nullptr};
// A copy by value of the first default format set, so it stays readable after the screen that
// owned the original is gone.
SDL_PixelFormat g_32Format{};
std::atomic<bool> g_32FormatSet{false};

// Made at the first call, so that a canvas built during static initialisation already finds it.
SDL_mutex* CanvasMutex() {
  static SDL_mutex* mutex = SDL_CreateMutex();
  return mutex;
}

SDL_Surface* Blank(int w, int h, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, r, g, b, a);
}

// Takes over depth and masks only; the palette of an 8-bit format is not carried along.
SDL_Surface* BlankLike(int w, int h, const SDL_PixelFormat* f) {
  return Blank(w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

// Pictures in any depth reach the 32-bit paths as 32-bit pixels that look the
// same: a colour key becomes transparency.
SDL_Surface* As32Bit(SDL_Surface* image) {
  // Takes the image over. When the 32-bit copy cannot be made the original comes back, so a caller
  // may still receive another depth.
  if (!image || image->format->BytesPerPixel == 4) return image;
  SDL_Surface* converted = SurfacePixels::Copy32WithKeyAsAlpha(image);
  if (!converted) return image;
  SDL_VideoWrapper::SDL_FreeSurface(image);
  return converted;
}

// The loaded image in fmt (taking it over); null or the own-format marker
// keep its own format, as 32-bit pixels.
SDL_Surface* ConvertedTo(SDL_Surface* image, SDL_PixelFormat* fmt) {
  // Whatever happens, the caller gives up image: it is returned, or freed here.
  if (!image) return nullptr;
  if (!fmt || fmt == Canvas::kOwnPixelFormat) return As32Bit(image);
  SDL_Surface* converted = BlankLike(image->w, image->h, fmt);
  // Photographs (24-bit) take a direct copy: SDL's own path for them reads
  // and assembles each pixel through its format, which a start-up's first
  // picture waits for.
  if (converted && !SurfacePixels::CopyPlain24To32(image, converted))
    SDL_VideoWrapper::SDL_UpperBlit(image, nullptr, converted, nullptr);
  // Freed even when the blank could not be made; the caller then gets null and has nothing left to
  // release.
  SDL_VideoWrapper::SDL_FreeSurface(image);
  return converted;
}

// One pixel from one surface's format into another's.
Uint32 Convert(Uint32 pixel, SDL_PixelFormat* from, SDL_PixelFormat* to) {
  // Compares addresses, not contents: callers that found the formats alike with SameFormat pass
  // the same pointer twice, and the pixel goes through untouched.
  if (from == to) return pixel;
  Uint8 r, g, b, a;
  ::SDL_GetRGBA(pixel, from, &r, &g, &b, &a);
  return ::SDL_MapRGBA(to, r, g, b, a);
}

// Palette formats never count as the same: equal depth and masks say nothing about which colours
// the indexes stand for.
bool SameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
         a->Bmask == b->Bmask && a->Amask == b->Amask && a->palette == nullptr && b->palette == nullptr;
}

// Returns a value, so an SDL call that writes a clipped size back does not change the caller's
// rectangle.
SDL_Rect ToSdl(const Rectangle& r) {
  Rectangle copy(r);
  return *copy.SdlRect();
}

}  // namespace

// ---------------------------------------------------------------- creation

Canvas::Canvas(SDL_Surface* surface) : Debug(u"Canvas", 0) { Init(surface); }

// With fmt null the picture is converted to the default format, with the marker it keeps its own
// as 32-bit pixels, and otherwise it takes fmt. An empty path or a failed load leaves a canvas
// without a surface, which the methods below answer with zero sizes, false or no action.
Canvas::Canvas(const std::u16string& path, SDL_PixelFormat* fmt) : Debug(u"Canvas", 0) {
  if (path.empty()) {
    Init(nullptr);
    return;
  }
  SDL_Surface* image = nullptr;
  if (fmt && fmt != kOwnPixelFormat) {
    image = LoadImgCompatibleToSurface(path, fmt);
  } else {
    // A picture that does not load says so whichever format it was asked in.
    SDL_Surface* loaded = LoadImgToSurface(path);
    if (!loaded) LogNoSurface(path);
    // Only the own-format marker arrives here as a non-null fmt; real formats took the branch
    // above.
    if (fmt) {
      image = As32Bit(loaded);
    } else {
      // The picture is already decoded, so the mutex is held for the conversion alone, during
      // which the default format must not be freed.
      LockAll();
      image = ConvertedTo(loaded, g_defaultFormat);
      UnlockAll();
    }
  }
  Init(image);
}

// The marker and a missing default both give 32-bit pixels with alpha. The mutex covers reading
// the format as well as choosing it, as target may point into the screen surface.
Canvas::Canvas(int w, int h, SDL_PixelFormat* fmt) : Debug(u"Canvas", 0) {
  LockAll();
  SDL_PixelFormat* target = fmt ? fmt : g_defaultFormat.load();
  SDL_Surface* surface = (target == nullptr || target == kOwnPixelFormat)
                             ? Blank(w, h, 32, kRed, kGreen, kBlue, kAlpha)
                             : BlankLike(w, h, target);
  UnlockAll();
  if (!target) DebugVar2(-1, u"No default pixel format: blank canvas made as 32-bit pixels");
  Init(surface);
}

// The canvas owns _surface, _dropShadow and _32Copy. _dropShadowSource is borrowed, so it is only
// forgotten.
Canvas::~Canvas() {
  if (_counted) --g_liveCanvases;
  ClearDirtyRects();
  SDL_VideoWrapper::SDL_FreeSurface(_surface);
  _surface = nullptr;
  SDL_VideoWrapper::SDL_FreeSurface(_dropShadow);
  _dropShadow = nullptr;
  _dropShadowSource = nullptr;
  delete _32Copy;
}

// Puts the drawing state back to its defaults and takes surface over. It can run again on the same
// canvas: _counted keeps the live count right, and the old shadow and 32-bit copy are released.
// With null the current surface stays as it is.
void Canvas::Init(SDL_Surface* surface) {
  if (!_counted) {
    ++g_liveCanvases;
    _counted = true;
  }
  _perPixelAlpha = 255;
  _alpha = 255;
  _rle = false;
  _hasColorKey = false;
  SDL_VideoWrapper::SDL_FreeSurface(_dropShadow);
  _dropShadow = nullptr;
  _shadowClearValue = 0;
  _dropShadowSource = nullptr;
  delete _32Copy;
  _32Copy = nullptr;
  if (surface) {
    SetSurface(surface);
    _loaded = true;
  }
  SetName(u"Canvas");
}

// The caller owns the canvas. It is returned even if SDL could not make the surface, so a failure
// shows in GetSurface being null, not in the result.
Canvas* Canvas::CreateRGB(Uint32 flags, int w, int h, int depth, Uint32 rMask, Uint32 gMask, Uint32 bMask,
                          Uint32 aMask) {
  Canvas* canvas = new Canvas(SDL_VideoWrapper::SDL_CreateRGBSurface(flags, w, h, depth, rMask, gMask, bMask, aMask));
  canvas->SetName(u"Canvas::CreateRGB");
  return canvas;
}

Canvas* Canvas::CreateRGBCompatible(Uint32 flags, int w, int h) { return CreateRGBCompatible(flags, w, h, nullptr); }

Canvas* Canvas::CreateRGBCompatible(Uint32 flags, int w, int h, SDL_PixelFormat* fmt) {
  // Held until the surface exists, because f may point into the screen. The format is looked for
  // in order: fmt, the default, the screen's, then plain 32-bit.
  LockAll();
  SDL_PixelFormat* f = fmt && fmt != kOwnPixelFormat ? fmt : g_defaultFormat.load();
  if (!f) {
    SDL_Surface* screen = SDL_VideoWrapper::SDL_GetVideoSurface();
    f = screen ? screen->format : nullptr;
  }
  // Without any format yet (no screen), 32-bit pixels with alpha.
  Canvas* canvas = f ? CreateRGB(flags, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask)
                     : CreateRGB(flags, w, h, 32, kRed, kGreen, kBlue, kAlpha);
  UnlockAll();
  return canvas;
}

// Decodes the file directly: no prefetched pictures, no addresses and no conversion, so the
// surface has whatever format the decoder chose. Null when the file does not open or decode.
Canvas* Canvas::LoadImg(const std::u16string& path) {
  SDL_RWops* file = File::ReadStream(Platform::ResolvePath(Text::Narrow(path)));
  // The 1 makes SDL_image close the stream, also when decoding fails.
  SDL_Surface* image = file ? IMG_Load_RW(file, 1) : nullptr;
  if (!image) return nullptr;
  SDL_VideoWrapper::AddToClassCount(image);
  Canvas* canvas = new Canvas(image);
  canvas->SetName(u"Canvas::LoadImg");
  return canvas;
}

// Unlike the constructor that takes a path, this gives null for a failed load instead of an empty
// canvas.
Canvas* Canvas::LoadImgCompatible(const std::u16string& path, SDL_PixelFormat* fmt) {
  SDL_Surface* image = LoadImgCompatibleToSurface(path, fmt);
  if (!image) return nullptr;
  Canvas* canvas = new Canvas(image);
  canvas->SetName(u"Canvas::LoadImgCompatible");
  return canvas;
}

// Tries a movie frame or the application's address loader first, by the form of the path. If that
// yields nothing, the path is still tried as a file, so a null here means that every source
// failed. The surface belongs to the caller, in the format its source gave it.
SDL_Surface* Canvas::LoadImgToSurface(const std::u16string& path) {
  SDL_Surface* image = nullptr;
  if (path.find(u"renderswf://") != std::u16string::npos) {
    image = MovieFrames::Load(path);
  } else if (AppScreen* app = RunningApp::Screen(); app && app->IsValidForLoadURI(path)) {
    image = app->LoadURIAsSDLSurface(path);
  }
  if (!image) {
    // Spaces around the name are dropped for the file sources only; the two above were given the
    // path as it stands.
    const std::u16string file = StringUtils::Trim(path);
    // A picture the prefetch already holds saves reading the file here.
    image = PicturePrefetch::Take(file);
    if (!image) {
      Debug log(u"Canvas", 0);
      image = ImageFile::Load(file, log);
    }
  }
  SDL_VideoWrapper::AddToClassCount(image);
  return image;
}

// Logs a failed load itself, so callers need not. It takes no lock: a caller passing a format that
// belongs to the screen has to keep the screen from being replaced meanwhile.
SDL_Surface* Canvas::LoadImgCompatibleToSurface(const std::u16string& path, SDL_PixelFormat* fmt) {
  SDL_Surface* image = LoadImgToSurface(path);
  if (!image) {
    LogNoSurface(path);
    return nullptr;
  }
  return ConvertedTo(image, fmt);
}

void Canvas::LogNoSurface(const std::u16string& path) {
  Debug log(u"Canvas", 0);
  log.DebugVar2(-1, u"Surface is null!! %ls", path.c_str());
}

void Canvas::SetDefaultPixelFormat(SDL_PixelFormat* fmt) {
  LockAll();
  g_defaultFormat = fmt;
  // Only the first non-null format is copied; later mode switches leave it alone. Nothing here
  // checks its depth, so Get32Surface looks at BytesPerPixel before using it.
  if (fmt && !g_32FormatSet) {
    g_32Format = *fmt;
    // The palette is still owned by the original format and would dangle in the copy.
    g_32Format.palette = nullptr;
    g_32FormatSet = true;
  }
  UnlockAll();
}

SDL_PixelFormat* Canvas::GetDefaultPixelFormat() { return g_defaultFormat; }
SDL_PixelFormat* Canvas::Get32PixelFormat() { return g_32FormatSet ? &g_32Format : nullptr; }
void Canvas::LockAll() { SDL_mutexP(CanvasMutex()); }
void Canvas::UnlockAll() { SDL_mutexV(CanvasMutex()); }
int Canvas::GetClassUseCount() { return g_liveCanvases; }

// False means "not locked", which covers surfaces that need no lock as well as failures. It
// therefore does not tell whether the pixels can be read.
bool Canvas::Lock(SDL_Surface* surface) {
  if (!surface || !SDL_MUSTLOCK(surface)) return false;
  return ::SDL_LockSurface(surface) == 0;
}

void Canvas::Unlock(SDL_Surface* surface) {
  if (surface && SDL_MUSTLOCK(surface)) ::SDL_UnlockSurface(surface);
}

// ---------------------------------------------------------------- surface

void Canvas::SetSurface(SDL_Surface* surface) {
  // The surface held before is not freed here, unlike in ReplaceSurface; whoever still needs it
  // released must do so first. The dirty rectangles go because they were fitted to the old
  // picture's size.
  _surface = surface;
  ClearDirtyRects();
}

int Canvas::GetW() { return _surface ? _surface->w : 0; }
int Canvas::GetH() { return _surface ? _surface->h : 0; }
bool Canvas::Lock() { return Lock(_surface); }
void Canvas::Unlock() { Unlock(_surface); }
Color Canvas::GetPixel(int x, int y) { return GetPixel(_surface, x, y); }
void Canvas::SetPixel(int x, int y, const Color& col) { SetPixel(_surface, x, y, col); }

Color Canvas::GetPixel(SDL_Surface* surface, int x, int y) {
  SurfacePixels pixels(surface);
  // Outside the picture the answer is fully transparent black, which a caller cannot tell from a
  // real pixel of that value.
  if (!pixels.Ok() || !pixels.Inside(x, y)) return Color(0, 0, 0, 0);
  Uint8 r, g, b, a;
  ::SDL_GetRGBA(pixels.Get(x, y), surface->format, &r, &g, &b, &a);
  return Color(r, g, b, a);
}

void Canvas::SetPixel(SDL_Surface* surface, int x, int y, const Color& col) {
  SurfacePixels pixels(surface);
  if (!pixels.Ok() || !pixels.Inside(x, y)) return;
  pixels.Set(x, y, ::SDL_MapRGBA(surface->format, col.GetR(), col.GetG(), col.GetB(), col.GetA()));
}

// Sends the colour through the surface's format and back, which gives the nearest form the surface
// can hold: 16-bit formats lose low bits. Both col and the result carry it; alpha is unchanged.
Color Canvas::MatchColor(Color& col) {
  if (_surface) {
    Uint8 r, g, b;
    ::SDL_GetRGB(::SDL_MapRGB(_surface->format, col.GetR(), col.GetG(), col.GetB()), _surface->format, &r, &g, &b);
    col.SetR(r);
    col.SetG(g);
    col.SetB(b);
  }
  return col;
}

// ---------------------------------------------------------------- colour key

bool Canvas::HasColorKey() { return _surface && (_surface->flags & SDL_SRCCOLORKEY); }

// The key is the mapped pixel value, so col's alpha plays no part. It is remembered even if SDL
// refuses it, and GetColorKey then reports the remembered one.
bool Canvas::SetColorKey(const Color& col, bool rle) {
  if (!_surface) return false;
  _colorKey = ::SDL_MapRGB(_surface->format, col.GetR(), col.GetG(), col.GetB());
  _hasColorKey = true;
  const Uint32 flags = SDL_SRCCOLORKEY | (rle || _rle ? SDL_RLEACCEL : 0);
  return ::SDL_SetColorKey(_surface, flags, _colorKey) == 0;
}

Color Canvas::GetColorKey() {
  if (!_surface) return Color(0, 0, 0, 255);
  // Unmapped with the surface's own format, so that 16-bit and red-last
  // formats give back the colour that was set.
  Uint8 r, g, b;
  ::SDL_GetRGB(_hasColorKey ? _colorKey : _surface->format->colorkey, _surface->format, &r, &g, &b);
  return Color(r, g, b, 255);
}

bool Canvas::ClearColorKey() {
  _hasColorKey = false;
  if (!_surface) return false;
  return ::SDL_SetColorKey(_surface, 0, 0) == 0;
}

// Takes the top-left pixel as the background colour, so the picture's subject must not cover that
// corner. Turning it off removes the key, and rle is then ignored.
bool Canvas::UseTransparency(bool on, bool rle) {
  if (!on) return ClearColorKey();
  if (!_surface) return false;
  return SetColorKey(GetPixel(0, 0), rle);
}

bool Canvas::UseTransparency(const Color& col, bool rle) { return SetColorKey(col, rle); }

// ---------------------------------------------------------------- clipping and filling

void Canvas::SetClipRect(const Rectangle& r) {
  if (!_surface) return;
  const SDL_Rect clip = ToSdl(r);
  ::SDL_SetClipRect(_surface, &clip);
}

// Null lifts the clipping: SDL sets the clip back to the whole surface.
void Canvas::SetClipRect(Rectangle* r) {
  if (!r) {
    if (_surface) ::SDL_SetClipRect(_surface, nullptr);
    return;
  }
  SetClipRect(*r);
}

Rectangle Canvas::GetClipRect() {
  if (!_surface) return Rectangle();
  SDL_Rect clip;
  ::SDL_GetClipRect(_surface, &clip);
  return Rectangle(clip);
}

// SDL_MapRGB drops col's alpha: on a surface with an alpha channel the filled area becomes opaque.
// DrawRect, in contrast, writes the alpha it is given.
bool Canvas::FillRect(const Rectangle& r, const Color& col) {
  if (!_surface) return false;
  SDL_Rect area = ToSdl(r);
  return SDL_VideoWrapper::SDL_FillRectWrapper(_surface, &area,
                                               ::SDL_MapRGB(_surface->format, col.GetR(), col.GetG(), col.GetB())) == 0;
}

bool Canvas::Clear(const Color& col) {
  if (!_surface) return false;
  return SDL_VideoWrapper::SDL_FillRectWrapper(_surface, nullptr,
                                               ::SDL_MapRGB(_surface->format, col.GetR(), col.GetG(), col.GetB())) == 0;
}

void Canvas::DrawRect(const Rectangle& r, const Color& col) {
  SurfacePixels pixels(_surface);
  if (!pixels.Ok() || r.w <= 0 || r.h <= 0) return;
  const Uint32 value = ::SDL_MapRGBA(_surface->format, col.GetR(), col.GetG(), col.GetB(), col.GetA());
  // Tests each point, so a frame that is partly outside the picture still shows its inner part.
  auto put = [&](int x, int y) {
    if (pixels.Inside(x, y)) pixels.Set(x, y, value);
  };
  // The last column and row inside the rectangle: x = 10 and w = 5 give columns 10 to 14. The
  // corners are written twice, which does no harm because the value is stored, not blended.
  const int right = r.x + r.w - 1, bottom = r.y + r.h - 1;
  for (int x = r.x; x <= right; ++x) {
    put(x, r.y);
    put(x, bottom);
  }
  for (int y = r.y; y <= bottom; ++y) {
    put(r.x, y);
    put(right, y);
  }
}

// ---------------------------------------------------------------- blits

bool Canvas::Blit(SDL_Surface* s, int x, int y) {
  if (!s || !_surface) return false;
  // SDL positions have 16 bits, so x and y must fit in -32768 to 32767. The zero size is ignored
  // by SDL for a destination.
  SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  return SDL_VideoWrapper::SDL_UpperBlit(s, nullptr, _surface, &at) == 0;
}

bool Canvas::Blit(Canvas& c, int x, int y) { return Blit(c.GetSurface(), x, y); }

bool Canvas::DrawOver(Canvas& c, int x, int y) {
  SDL_Surface* source = c.GetSurface();
  // Per-pixel alpha is honoured by SDL only while SDL_SRCALPHA is set. A source that has the
  // channel but not the flag gets it for this one blit.
  const bool blend = source && source->format->Amask != 0 && !(source->flags & SDL_SRCALPHA);
  if (blend) SDL_SetAlpha(source, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
  const bool done = Blit(c, x, y);
  // The flag is taken off again so that other blits of the same source go on copying it plainly.
  if (blend) SDL_SetAlpha(source, 0, SDL_ALPHA_OPAQUE);
  return done;
}

// SDL takes the size from src; of dst only the position counts, and nothing is scaled.
bool Canvas::Blit(const Rectangle& dst, SDL_Surface* s, const Rectangle& src) {
  if (!s || !_surface) return false;
  SDL_Rect to = ToSdl(dst);
  SDL_Rect from = ToSdl(src);
  return SDL_VideoWrapper::SDL_BlitSurfaceWrapper(s, &from, _surface, &to) == 0;
}

bool Canvas::Blit(Rectangle& dst, Canvas& c, Rectangle& src) {
  return Blit(static_cast<const Rectangle&>(dst), c.GetSurface(), static_cast<const Rectangle&>(src));
}

// Here x and y choose the place in the source, not in this canvas: the area lands at the top-left
// corner. Negative sizes become 0, as the unsigned fields would turn them into huge ones.
bool Canvas::BlitAt(SDL_Surface* s, int x, int y, int w, int h) {
  if (!s || !_surface) return false;
  SDL_Rect from{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(std::max(w, 0)),
                static_cast<Uint16>(std::max(h, 0))};
  SDL_Rect at{0, 0, 0, 0};
  return SDL_VideoWrapper::SDL_UpperBlit(s, &from, _surface, &at) == 0;
}

namespace {

// The raw copy of a w x h area of src at (sx, sy) into dst at (dx, dy).
bool RawCopy(SDL_Surface* dst, int dx, int dy, SDL_Surface* src, int sx, int sy, int w, int h) {
  // Copies pixels without blending or colour key, so key pixels and transparent ones overwrite the
  // target too. The area is cut to the target's clip rectangle.
  if (!dst || !src) return false;
  SDL_Rect clip;
  ::SDL_GetClipRect(dst, &clip);
  // Cutting the left side moves the source start along with it. With a clip starting at 10, dx =
  // 4, sx = 0 and w = 20 become dx = 10, sx = 6 and w = 14. The top is handled the same way.
  if (dx < clip.x) {
    w -= clip.x - dx;
    sx += clip.x - dx;
    dx = clip.x;
  }
  if (dy < clip.y) {
    h -= clip.y - dy;
    sy += clip.y - dy;
    dy = clip.y;
  }
  w = std::min(w, clip.x + clip.w - dx);
  h = std::min(h, clip.y + clip.h - dy);
  if (w < 1 || h < 1) return false;
  // An area that reaches past the source is refused whole, not cut, so the caller has to pass one
  // that fits.
  if (sx < 0 || sy < 0 || sx + w > src->w || sy + h > src->h) return false;
  if (dx < 0 || dy < 0 || dx + w > dst->w || dy + h > dst->h) return false;
  {
    // The inner scope ends the pixel access before SDL_UpdateRect below, which must not be called
    // on a locked surface.
    SurfacePixels from(src);
    SurfacePixels to(dst);
    if (!from.Ok() || !to.Ok()) return false;
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    const bool both32 = sf->BytesPerPixel == 4 && df->BytesPerPixel == 4;
    // The last condition keeps out formats whose red and blue masks are equal, such as both zero,
    // where there is nothing to swap.
    const bool redBlueSwapped = both32 && df->Rmask == sf->Bmask && df->Bmask == sf->Rmask &&
                                df->Gmask == sf->Gmask && df->Amask == sf->Amask && df->Rmask != df->Bmask;
    if (both32 && redBlueSwapped) {
      for (int row = 0; row < h; ++row) {
        const Uint8* in = from.Row(sy + row) + sx * 4;
        Uint8* out = to.Row(dy + row) + dx * 4;
        for (int col = 0; col < w; ++col, in += 4, out += 4) {
          // Bytes 0 and 2 change places; the middle and the last byte are kept.
          out[0] = in[2];
          out[1] = in[1];
          out[2] = in[0];
          out[3] = in[3];
        }
      }
    } else if (both32 || SameFormat(sf, df)) {
      const int bpp = df->BytesPerPixel;
      // A picture without an alpha channel is opaque: its unused fourth
      // byte (often 0) must not become the copy's alpha.
      const Uint32 opaque = both32 && sf->Amask == 0 ? df->Amask : 0;
      for (int row = 0; row < h; ++row) {
        Uint8* out = to.Row(dy + row) + dx * bpp;
        std::memcpy(out, from.Row(sy + row) + sx * bpp, static_cast<size_t>(w) * bpp);
        if (opaque)
          for (int col = 0; col < w; ++col) reinterpret_cast<Uint32*>(out)[col] |= opaque;
      }
    } else {
      // Other depths (the 16-bit screen) are converted pixel by pixel.
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
          to.Set(dx + col, dy + row, Convert(from.Get(sx + col, sy + row), src->format, dst->format));
    }
  }
  SDL_VideoWrapper::SDL_UpdateRect(dst, dx, dy, static_cast<Uint32>(w), static_cast<Uint32>(h));
  return true;
}

}  // namespace

// Places the whole of src with its top-left corner at (x, y).
bool Canvas::RawBlit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  if (!src) return false;
  return RawCopy(dst, x, y, src, 0, 0, src->w, src->h);
}

bool Canvas::RawBlit(Rectangle& dst, Canvas& c, Rectangle& src) {
  // The size comes from src; dst gives the position only.
  return RawCopy(_surface, dst.x, dst.y, c.GetSurface(), src.x, src.y, src.w, src.h);
}

// ---------------------------------------------------------------- dirty rectangles

bool Canvas::FitDirtyRect(Rectangle& r, bool force) { return FitInto(r, GetW(), GetH(), _offscreenDirtyRects || force); }

// True means the canvas has taken r over. On false the caller still owns it, though it may have
// been fitted to the picture already. Only the newest rectangle is tried for joining, so others in
// the list can overlap.
bool Canvas::AddDirtyRect(Rectangle* r, bool force) {
  if (!r || !FitDirtyRect(*r, force)) return false;
  if (!_dirtyRects.empty() && _dirtyRects.back() && _dirtyRects.back()->QuickIntersects(*r)) {
    Rectangle* last = _dirtyRects.back();
    // Joining must not alter how often the existing rectangle is still to be repainted, so its
    // count is put back after the union.
    const int16_t count = last->repaintCount;
    last->Union(*r);
    last->repaintCount = count;
    return false;
  }
  _dirtyRects.push_back(r);
  return true;
}

bool Canvas::AddDirtyRect(short x, short y, short w, short h, bool force) {
  Rectangle* r = new Rectangle(x, y, w, h);
  if (AddDirtyRect(r, force)) return true;
  // Not kept by the list, either because nothing was left after fitting or because the last entry
  // absorbed it.
  delete r;
  return false;
}

void Canvas::MergeDirtyRects(const std::vector<Rectangle>& more) {
  Rectangle::MergeTouching(GetDirtyRects(), more, &_spareRects);
}

void Canvas::ClearDirtyRects() {
  // The rectangles go to the spare pool instead of being deleted, so pointers to them must not be
  // used after this.
  for (Rectangle* r : _dirtyRects) _spareRects.Give(r);
  _dirtyRects.clear();
}

// With del false the rectangle leaves the list and the caller becomes responsible for it. A
// rectangle that is not listed is left alone even with del true.
void Canvas::ClearDirtyRect(Rectangle* r, bool del) {
  auto it = std::find(_dirtyRects.begin(), _dirtyRects.end(), r);
  if (it == _dirtyRects.end()) return;
  _dirtyRects.erase(it);
  if (del) delete r;
}

// The window takes the frame's rectangles in one call: a windowed display
// waits for the server once per call, not once per rectangle.
void Canvas::UpdateRects() {
  const int width = GetW(), height = GetH();
  std::vector<SDL_Rect> shown;
  shown.reserve(_dirtyRects.size());
  for (Rectangle* r : _dirtyRects) {
    if (!r) {
      // A null entry stands for the whole surface, so whatever follows it in the list needs no
      // rectangle of its own.
      shown.push_back(SDL_Rect{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)});
      break;
    }
    // Only the position is moved, so x = -5 with w = 20 shows columns 0 to 19, more than was
    // asked. The inner max keeps the upper bound from falling below 0 on an empty surface.
    const int x = std::clamp<int>(r->x, 0, std::max(width - 1, 0));
    const int y = std::clamp<int>(r->y, 0, std::max(height - 1, 0));
    int w = r->w, h = r->h;
    // Cuts at the right edge: in a width of 640, x = 630 and w = 20 leave w = 10.
    if (x + w >= width) w = width - x;
    if (y + h >= height) h = height - y;
    r->Set(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h));
    if (w > 0 && h > 0)
      shown.push_back(SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)});
  }
  if (!shown.empty()) SDL_VideoWrapper::SDL_UpdateRects(_surface, static_cast<int>(shown.size()), shown.data());
  ClearDirtyRects();
}

bool Canvas::Flip() { return _surface && SDL_VideoWrapper::SDL_Flip(_surface) == 0; }

// ---------------------------------------------------------------- alpha, RLE and shadows

bool Canvas::HasRLE() { return _surface && (_surface->flags & SDL_RLEACCELOK); }

void Canvas::SetRLE(bool on, SDL_Surface* s) {
  SDL_Surface* surface = s ? s : _surface;
  if (!surface) return;
  // SDL accepts run-length encoding only along with a key or an alpha setting, so the request is
  // attached to whichever the surface uses. Without a key, this also switches SDL_SRCALPHA on.
  const Uint32 rle = on ? SDL_RLEACCEL : 0;
  if (surface->flags & SDL_SRCCOLORKEY) {
    ::SDL_SetColorKey(surface, SDL_SRCCOLORKEY | rle, surface->format->colorkey);
  } else {
    ::SDL_SetAlpha(surface, SDL_SRCALPHA | rle, surface->format->alpha);
  }
}

// _alpha keeps a as given, while SDL and the shadow get it limited to 0 to 255.
void Canvas::SetAlpha(int a) {
  if (!_surface) return;
  _alpha = a;
  const Uint32 flags = SDL_SRCALPHA | (HasRLE() ? SDL_RLEACCEL : 0);
  ::SDL_SetAlpha(_surface, flags, static_cast<Uint8>(std::clamp(a, 0, 255)));
  if (!_dropShadow) return;
  // The shadow fades with the picture: a = 128 and a shadow alpha of 100 give 128 * 100 / 255 =
  // 50.
  const int shadowAlpha = std::clamp(a, 0, 255) * _dropShadowAlpha / 255;
  // A 16-bit shadow fades through one alpha for the whole surface. A 32-bit one needs it written
  // into its pixels, sparing those that carry the clear value.
  if (_surface->format->BitsPerPixel == 16) {
    ::SDL_SetAlpha(_dropShadow, flags, static_cast<Uint8>(shadowAlpha));
    return;
  }
  SurfacePixels(_dropShadow).SetAlphaExcept(_shadowClearValue, static_cast<Uint32>(shadowAlpha));
}

void Canvas::TransformPerPixelAlpha(Canvas* target) {
  if (!target) return;
  const int factor = target->_perPixelAlpha;
  // 255 would change nothing, so only 0 to 254 is worked on.
  if (factor < 0 || factor > 254) return;
  SurfacePixels pixels(target->_surface);
  if (!pixels.Is32() || pixels.Format()->Amask == 0) return;
  // The pixels are scaled from their own current alpha, so running this twice on the same pixels
  // fades them twice. The frame copies call it right after writing fresh pixels.
  pixels.ScaleAlphaFrom(pixels, static_cast<Uint32>(factor));
}

void Canvas::DeleteDropShadow() {
  SDL_VideoWrapper::SDL_FreeSurface(_dropShadow);
  _dropShadow = nullptr;
}

// The canvas owns the returned shadow, and the next call frees it. A shadow made earlier is gone
// even when this returns null.
SDL_Surface* Canvas::CreateDropShadow(Color& col, int alpha) {
  DeleteDropShadow();
  if (!Application::DropShadowsAllowed()) return nullptr;
  // A separate source, if one is set, gives the shadow its shape and size in place of the canvas's
  // own picture.
  SDL_Surface* source = _dropShadowSource ? _dropShadowSource : _surface;
  if (!source) return nullptr;
  // Kept as an alpha: SetAlpha multiplies it by the picture's.
  alpha = std::clamp(alpha, 0, 255);
  _dropShadowAlpha = alpha;
  // The caller's colour is changed too: it leaves with the limited alpha.
  col.SetA(static_cast<uint8_t>(alpha));
  if (_surface && _surface->format->BitsPerPixel == 16) return CreateDropShadow16(col, alpha);

  // A source of another depth is read through a 32-bit copy.
  SDL_Surface* copy = source->format->BytesPerPixel == 4 ? nullptr : SurfacePixels::Copy32WithKeyAsAlpha(source);
  SDL_Surface* src = copy ? copy : source;
  // Only reached with another depth when the 32-bit copy could not be made.
  if (src->format->BytesPerPixel != 4) return nullptr;
  const SDL_PixelFormat* sf = src->format;
  const Uint32 colourBits = sf->Rmask | sf->Gmask | sf->Bmask;
  const bool sourceAlpha = sf->Amask != 0;
  // The source's own format when it has alpha; else its colours plus an
  // alpha byte (standard places when its colours use the top byte).
  Uint32 r = sf->Rmask, g = sf->Gmask, b = sf->Bmask, a = sf->Amask;
  if (!sourceAlpha) {
    if (colourBits & kAlpha) r = kRed, g = kGreen, b = kBlue;
    a = kAlpha;
  }
  SDL_Surface* shadow = Blank(src->w, src->h, 32, r, g, b, a);
  if (shadow) {
    const SDL_PixelFormat* df = shadow->format;
    const Uint32 shadowColourBits = df->Rmask | df->Gmask | df->Bmask;
    const Uint32 shadowValue = ::SDL_MapRGB(shadow->format, col.GetR(), col.GetG(), col.GetB()) & shadowColourBits;
    // Transparent pixels carry a colour the shadow does not have, so that a
    // later SetAlpha can tell them apart even for a black shadow.
    const Uint32 white = ::SDL_MapRGB(shadow->format, 255, 255, 255) & shadowColourBits;
    // White marks the empty pixels, or 0 if the shadow itself is white.
    _shadowClearValue = shadowValue == white ? 0 : white;
    SurfacePixels from(src);
    SurfacePixels to(shadow);
    // Without an alpha channel the top-left pixel's colour counts as background, and every pixel
    // that differs from it casts a shadow.
    const Uint32 topLeft = from.Ok() && from.W() > 0 && from.H() > 0 ? from.Row32(0)[0] & colourBits : 0;
    for (int y = 0; from.Ok() && to.Ok() && y < from.H(); ++y) {
      const Uint32* in = from.Row32(y);
      Uint32* out = to.Row32(y);
      for (int x = 0; x < from.W(); ++x) {
        Uint32 a = 0;
        if (sourceAlpha) {
          // The source's alpha scales the shadow's: a pixel of 128 with alpha = 100 gets 12800 /
          // 255 = 50.
          a = ((in[x] & sf->Amask) >> sf->Ashift) * static_cast<Uint32>(alpha) / 255;
        } else if ((in[x] & colourBits) != topLeft) {
          a = static_cast<Uint32>(alpha);
        }
        // Pixels scaled down to 0 also take the clear value, so SetAlpha does not bring them back.
        out[x] = a == 0 ? _shadowClearValue : (shadowValue | ((a << df->Ashift) & df->Amask));
      }
    }
  }
  SDL_VideoWrapper::SDL_FreeSurface(copy);
  _dropShadow = shadow;
  return _dropShadow;
}

// These pixels have no room for alpha, so the shape is made with a colour key and the strength
// with one alpha for the whole surface. The shadow is drawn as pixel value 0 whatever col says.
SDL_Surface* Canvas::CreateDropShadow16(Color& col, int alpha) {
  if (!_surface || _surface->format->BitsPerPixel != 16) return nullptr;
  DeleteDropShadow();
  SDL_Surface* shadow = BlankLike(_surface->w, _surface->h, _surface->format);
  if (!shadow) return nullptr;
  Uint32 key = 0;
  {
    SurfacePixels from(_surface);
    SurfacePixels to(shadow);
    if (from.Ok() && to.Ok() && from.W() > 0 && from.H() > 0) {
      // The top-left pixel is the background; its value is kept in the shadow and becomes the key.
      key = from.Get(0, 0);
      for (int y = 0; y < from.H(); ++y)
        for (int x = 0; x < from.W(); ++x) to.Set(x, y, from.Get(x, y) == key ? key : 0);
    }
  }
  _shadowClearValue = ::SDL_MapRGB(_surface->format, 255, 255, 255);
  ::SDL_SetColorKey(shadow, SDL_SRCCOLORKEY, key);
  alpha = std::clamp(alpha, 0, 255);
  ::SDL_SetAlpha(shadow, SDL_SRCALPHA, static_cast<Uint8>(alpha));
  _dropShadowAlpha = alpha;
  _dropShadow = shadow;
  return _dropShadow;
}

// ---------------------------------------------------------------- frames and transforms

void Canvas::CopyArea(SDL_Rect r, Canvas* target, bool mirrorH, bool mirrorV) {
  if (!target || !_surface || !target->_surface) return;
  // The area is cut to what both surfaces hold: a target wider than the
  // source's remaining columns never reads past the source.
  const int sx = std::max<int>(r.x, 0), sy = std::max<int>(r.y, 0);
  // r.w is not read: the width comes from the target. A source 100 wide with sx = 80 and a target
  // 32 wide gives min(32, 20) = 20 columns. The height is limited by r.h as well.
  const int cols = std::min(target->_surface->w, _surface->w - sx);
  const int rows = std::min({static_cast<int>(r.h), target->_surface->h, _surface->h - sy});
  if (cols <= 0 || rows <= 0) return;
  // Whole rows can be moved only between two different surfaces of one layout. Within a single
  // surface, rows could be overwritten before they are read.
  if (target->_surface != _surface && SameFormat(_surface->format, target->_surface->format)) {
    CopyRows(sx, sy, cols, rows, target, mirrorH, mirrorV);
    return;
  }
  // The area is read completely before anything is written, which keeps a copy within one surface
  // correct and lets the source be released before the target is opened.
  std::vector<Uint32> area(static_cast<size_t>(cols) * rows);
  {
    SurfacePixels from(_surface);
    if (!from.Ok()) return;
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col) area[static_cast<size_t>(row) * cols + col] = from.Get(sx + col, sy + row);
  }
  SurfacePixels to(target->_surface);
  if (!to.Ok()) return;
  SDL_PixelFormat* from = _surface->format;
  // Using the source's pointer for an equal format makes Convert return the pixel as it is.
  SDL_PixelFormat* into = SameFormat(from, target->_surface->format) ? from : target->_surface->format;
  for (int row = 0; row < rows; ++row) {
    // Mirroring turns the copied area within itself, not within the target: with 20 columns,
    // column 0 goes to 19 even if the target is wider.
    const int ty = mirrorV ? rows - 1 - row : row;
    for (int col = 0; col < cols; ++col) {
      const int tx = mirrorH ? cols - 1 - col : col;
      to.Set(tx, ty, Convert(area[static_cast<size_t>(row) * cols + col], from, into));
    }
  }
}

// Relies on CopyArea having cut the area to both surfaces and found their formats alike; nothing
// is checked again here.
void Canvas::CopyRows(int sx, int sy, int cols, int rows, Canvas* target, bool mirrorH, bool mirrorV) {
  SurfacePixels from(_surface);
  SurfacePixels to(target->_surface);
  if (!from.Ok() || !to.Ok()) return;
  const size_t bytes = _surface->format->BytesPerPixel;
  for (int row = 0; row < rows; ++row) {
    const Uint8* in = from.Row(sy + row) + sx * bytes;
    Uint8* out = to.Row(mirrorV ? rows - 1 - row : row);
    if (!mirrorH) {
      std::memcpy(out, in, cols * bytes);
      continue;
    }
    // Pixels change places as whole units, so the byte order inside each stays: with 4 columns of
    // 4 bytes, the first pixel lands at byte 12.
    for (int col = 0; col < cols; ++col) std::memcpy(out + (cols - 1 - col) * bytes, in + col * bytes, bytes);
  }
}

void Canvas::CopyFrameNoMirror(SDL_Rect r, Canvas* target) {
  CopyArea(r, target, false, false);
  // Has to follow the copy, as the scaling works on the pixels just written.
  if (target && target->_perPixelAlpha != 255) TransformPerPixelAlpha(target);
}

void Canvas::CopyFrame(SDL_Rect r, Canvas* target, bool mirrorH, bool mirrorV) {
  if (!mirrorH && !mirrorV) {
    CopyFrameNoMirror(r, target);
    return;
  }
  CopyArea(r, target, mirrorH, mirrorV);
  if (target && target->_perPixelAlpha != 255) TransformPerPixelAlpha(target);
}

// Pastes at (x, y) in the target, leaving the rest of it alone. Unlike the copies above, it does
// not apply the target's per-pixel alpha.
void Canvas::CopyFrameInto(SDL_Rect r, Canvas* target, int x, int y) {
  if (!target || !_surface || !target->_surface || r.w == 0) return;
  SurfacePixels from(_surface);
  SurfacePixels to(target->_surface);
  if (!from.Ok() || !to.Ok()) return;
  SDL_PixelFormat* into =
      SameFormat(_surface->format, target->_surface->format) ? _surface->format : target->_surface->format;
  // The pixels are read as one run of r.w-wide rows from column r.x on.
  const long available = static_cast<long>(from.W()) * from.H();
  for (int row = 0; row < r.h; ++row) {
    for (int col = 0; col < r.w; ++col) {
      // r.y is not read. With a source 100 wide, r.x = 90 and r.w = 20, column 15 of row 0 has
      // index 105, which is the pixel at (5, 1).
      const long index = r.x + static_cast<long>(row) * r.w + col;
      if (index < 0 || index >= available || !to.Inside(x + col, y + row)) continue;
      const Uint32 pixel = from.Get(static_cast<int>(index % from.W()), static_cast<int>(index / from.W()));
      to.Set(x + col, y + row, Convert(pixel, _surface->format, into));
    }
  }
}

// The result belongs to the canvas. For other depths it is a fresh copy on each call, and the copy
// returned before is deleted, so callers must not hold on to it.
SDL_Surface* Canvas::Get32Surface() {
  if (!_surface || _surface->format->BytesPerPixel == 4) return _surface;
  delete _32Copy;
  _32Copy = nullptr;
  SDL_PixelFormat* f = Get32PixelFormat();
  SDL_Surface* copySurface = f && f->BytesPerPixel == 4 ? BlankLike(_surface->w, _surface->h, f)
                                                        : Blank(_surface->w, _surface->h, 32, kRed, kGreen, kBlue, 0);
  if (!copySurface) return nullptr;
  _32Copy = new Canvas(copySurface);
  _32Copy->SetName(u"_rotoTemp");
  // Key pixels must be copied too; the key comes back afterwards.
  const Uint32 keyFlags = _surface->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK);
  const Uint32 key = _surface->format->colorkey;
  if (keyFlags & SDL_SRCCOLORKEY) ::SDL_SetColorKey(_surface, 0, 0);
  // At full alpha the pixels arrive unblended; otherwise they would mix with the empty copy. The
  // canvas's alpha is then set on both surfaces.
  if (_alpha != 255) ::SDL_SetAlpha(_surface, _surface->flags & SDL_SRCALPHA, 255);
  ::SDL_UpperBlit(_surface, nullptr, copySurface, nullptr);
  if (_alpha != 255) {
    ::SDL_SetAlpha(_surface, SDL_SRCALPHA, static_cast<Uint8>(_alpha));
    ::SDL_SetAlpha(copySurface, SDL_SRCALPHA, static_cast<Uint8>(_alpha));
  }
  if (keyFlags & SDL_SRCCOLORKEY)
    ::SDL_SetColorKey(_surface, SDL_SRCCOLORKEY | (keyFlags & SDL_RLEACCELOK ? SDL_RLEACCEL : 0), key);
  // The copy is keyed on its own top-left pixel, whether or not the source had a key.
  _32Copy->UseTransparency(true, false);
  return copySurface;
}

// The caller owns the result, and s or the canvas's own surface stays unchanged.
SDL_Surface* Canvas::SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth, SDL_Surface* s) {
  SDL_Surface* source = s ? s : _surface;
  // The zoom library reads past an empty picture's pixels.
  if (!source || source->w <= 0 || source->h <= 0) return nullptr;
  const int smoothing = smooth ? SMOOTHING_ON : SMOOTHING_OFF;
  SDL_Surface* result = nullptr;
  if (zoomX == zoomY) {
    result = rotozoomSurface(source, angle, zoomX, smoothing);
  } else if (angle == 0.0f) {
    result = zoomSurface(source, zoomX, zoomY, smoothing);
  } else {
    // The rotating call used here takes a single factor, so uneven zooming is done first and the
    // result is then turned at size 1.
    SDL_Surface* zoomed = zoomSurface(source, zoomX, zoomY, smoothing);
    if (zoomed) {
      result = rotozoomSurface(zoomed, angle, 1.0, smoothing);
      // Freed through SDL directly: this intermediate surface was never passed to AddToClassCount,
      // as the result is.
      SDL_FreeSurface(zoomed);
    }
  }
  // The zoom library keys its result with run-length encoding on; members
  // hit test these pixels between blits, and SDL's re-encoding of such a
  // surface after each lock corrupts the heap. Keyed plainly, it paints the same.
  if (result && (result->flags & SDL_RLEACCELOK)) {
    if (result->flags & SDL_SRCCOLORKEY) ::SDL_SetColorKey(result, SDL_SRCCOLORKEY, result->format->colorkey);
    if (result->flags & SDL_SRCALPHA) ::SDL_SetAlpha(result, SDL_SRCALPHA, result->format->alpha);
  }
  SDL_VideoWrapper::AddToClassCount(result);
  return result;
}

void Canvas::ZoomedSize(const SDL_Surface* source, float zoomX, float zoomY, int* w, int* h) {
  // Gives the size without making a picture; source is read at once and must not be null.
  zoomSurfaceSize(source->w, source->h, zoomX, zoomY, w, h);
}

// Averages the positions of all pixels that are not fully transparent. (-1, -1) means there are
// none, or that the surface is not 32-bit.
Pt Canvas::CalcNewMidPoint() {
  SurfacePixels pixels(_surface);
  if (!pixels.Is32()) return Pt(-1, -1);
  // The sums need 64 bits: a filled picture of 4000 x 4000 adds up to 31,992,000,000 in x alone.
  long long sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < pixels.H(); ++y) {
    const Uint32* row = pixels.Row32(y);
    for (int x = 0; x < pixels.W(); ++x) {
      // Alpha is taken from the top byte whatever the format's mask says, so pixels with 0 there
      // are passed over.
      if ((row[x] >> 24) == 0) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  }
  if (count == 0) return Pt(-1, -1);
  // Rounds down: two pixels at x = 2 and x = 5 give 7 / 2 = 3.
  return Pt(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
}

void Canvas::ReplaceSurface(SDL_Surface* replacement) {
  // A transform that produced nothing leaves the picture as it was.
  if (!replacement) return;
  // The old surface is freed first, so replacement must be a different one. Dirty rectangles and
  // the drop shadow are kept.
  SDL_VideoWrapper::SDL_FreeSurface(_surface);
  _surface = replacement;
}

void Canvas::TransformPixelReplace(int a, int b) {
  if (!_surface) return;
  TextureMap map;
  ReplaceSurface(map.DrawPixelate(a, _surface, b));
}

void Canvas::TransformColorReplace(int a, int b) {
  if (!_surface) return;
  TextureMap map;
  // The value 18 selects the fuzzy drawing with a fixed grey; any other b is handed on to
  // DrawColorOrAlpha.
  ReplaceSurface(b == 18 ? map.DrawFuzzyPoint(a, _surface, Color(128, 128, 128, 255), 15)
                         : map.DrawColorOrAlpha(a, _surface, b));
}

// Makes the area fully transparent but keeps its colours, as only the alpha bits are cleared. A
// format without an alpha mask is left unchanged.
void Canvas::BurnInAlphaHole(SDL_Surface* s, int x, int y, int w, int h) {
  SurfacePixels pixels(s);
  if (!pixels.Is32()) return;
  const Uint32 alpha = pixels.Format()->Amask;
  const int left = std::max(x, 0), top = std::max(y, 0);
  // The far edges are taken from the uncut x and y, so x = -5 with w = 20 covers columns 0 to 14.
  const int right = std::min(x + w, pixels.W()), bottom = std::min(y + h, pixels.H());
  for (int row = top; row < bottom; ++row)
    for (int col = left; col < right; ++col) pixels.Row32(row)[col] &= ~alpha;
}

void Canvas::DumpSurfaceInfo(SDL_Surface* s, const std::u16string& name) {
  Debug log(u"Canvas", 0);
  if (!s) {
    log.DebugVar2(0, u"No Surface Info for %ls", name.c_str());
    return;
  }
  const SDL_PixelFormat* f = s->format;
  // After the two depths come masks, shifts and losses, each in the order red, green, blue, alpha,
  // then the surface alpha and the key. Masks are printed signed: 0xFF000000 appears as -16777216.
  log.DebugVar2(0, u"Surface Info for %ls = %d, %d, %d-%d-%d-%d::%d-%d-%d-%d::%d-%d-%d-%d::%d, %d", name.c_str(),
                f->BytesPerPixel, f->BitsPerPixel, static_cast<int>(f->Rmask), static_cast<int>(f->Gmask),
                static_cast<int>(f->Bmask), static_cast<int>(f->Amask), f->Rshift, f->Gshift, f->Bshift, f->Ashift,
                f->Rloss, f->Gloss, f->Bloss, f->Aloss, f->alpha, static_cast<int>(f->colorkey));
}
