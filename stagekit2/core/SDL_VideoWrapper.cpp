/*
 * Wraps SDL's video calls so that the rest of the library can draw in picture coordinates whatever
 * the real screen size is. SDL_SetVideoModeWrapper chooses the mode and fills the static sizes and
 * offsets; ShiftedForWideScreen then reads them for each blit and fill, and RenderBorders blackens
 * what lies around the picture. The mode must therefore be set before drawing. When embedded in a
 * host, the screen is a plain surface held in _stored_LastVideoSurface. Surfaces made here are
 * counted, and SDL_FreeSurface takes them off the count again.
 */
#include "stagekit2/core/SDL_VideoWrapper.h"

#include <atomic>

#include "stagekit2/core/AlphaMergeBlit.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/PixelAlphaBlit.h"
#include "stagekit2/platform/DesktopSize.h"
#include "stagekit2/platform/MemoryPages.h"

int SDL_VideoWrapper::_forceStretch = 0;
int SDL_VideoWrapper::_checkForBest = 0;
int SDL_VideoWrapper::_useSpecialAlphaBlit = 1;
bool SDL_VideoWrapper::_isWideScreenFormat = false;
bool SDL_VideoWrapper::_isDoubleBuffered = false;
// The desired size is the picture the program asked for, the wide size is the screen it really
// got. They differ only when the picture is centred, and the offsets are then half the difference.
int SDL_VideoWrapper::_desiredScreenX = 0;
int SDL_VideoWrapper::_desiredScreenY = 0;
int SDL_VideoWrapper::_wideScreenX = 0;
int SDL_VideoWrapper::_wideScreenY = 0;
int SDL_VideoWrapper::_wideScreenXOffset = 0;
int SDL_VideoWrapper::_wideScreenYOffset = 0;
// Set only for an embedded program. It is also the one surface whose updates are counted.
SDL_Surface* SDL_VideoWrapper::_stored_LastVideoSurface = nullptr;
unsigned int SDL_VideoWrapper::_updateRectCount = 0;

namespace {

// Surfaces are made on the loader thread too; the count is information only,
// but it must not tear.
std::atomic<int> g_surfaceCount{0};

// A failed creation gives a null surface and must not count, since freeing null does not count
// down either.
void CountSurface(SDL_Surface* surface) {
  if (surface) ++g_surfaceCount;
}

// A screen at the size asked for: nothing stretched, no offsets; a wide
// screen sets its own afterwards.
void ScreenAtAskedSize(int width, int height) {
  SDL_VideoWrapper::_desiredScreenX = SDL_VideoWrapper::_wideScreenX = width;
  SDL_VideoWrapper::_desiredScreenY = SDL_VideoWrapper::_wideScreenY = height;
  SDL_VideoWrapper::_wideScreenXOffset = SDL_VideoWrapper::_wideScreenYOffset = 0;
  SDL_VideoWrapper::_isWideScreenFormat = false;
}

}  // namespace

bool SDL_VideoWrapper::EmbeddedInHost() {
  Application* app = Application::GetApplication();
  return app && app->IsEmbeddedInQuarl3Host();
}

// Sets the mode in up to two tries. Embedded programs get an off-screen surface, and windows and
// forced stretching get the size asked for. Otherwise a full-screen mode is picked from the
// desktop's shape, and when the display turns out not to have taken it, the desktop's own size is
// used with the picture centred. For an 800x600 picture on a 1920x1080 desktop with _checkForBest
// 0, the mode is 1920x1080 and the offsets are 560 and 240.
SDL_Surface* SDL_VideoWrapper::SDL_SetVideoModeWrapper(bool fullScreen, int width, int height, int bitsPerPixel,
                                                       unsigned int flags) {
  if (EmbeddedInHost()) {
    // While the size stays the same the old surface is handed out again, so pointers to it stay
    // good. Another size frees it, and callers must fetch the new one.
    if (_stored_LastVideoSurface && _stored_LastVideoSurface->w == width && _stored_LastVideoSurface->h == height)
      return _stored_LastVideoSurface;
    // This is the class's own SDL_FreeSurface, which ignores null, counts down and clears the
    // stored pointer.
    SDL_FreeSurface(_stored_LastVideoSurface);
    ScreenAtAskedSize(width, height);
    _stored_LastVideoSurface = SDL_CreateRGBSurface(0, width, height, bitsPerPixel, 0xFF0000, 0xFF00, 0xFF, 0);
    return _stored_LastVideoSurface;
  }

  ++g_surfaceCount;
  // Resets what an earlier wide mode left behind, so the early return below cannot keep old
  // offsets that would shift a window's drawing.
  ScreenAtAskedSize(width, height);
  if (!fullScreen || _forceStretch != 0) return ::SDL_SetVideoMode(width, height, bitsPerPixel, flags);

  int desktopW = 0, desktopH = 0;
  // Read before the mode is set, because afterwards the desktop may report the new mode's size.
  DesktopSize::Get(desktopW, desktopH);
  // A desktop that cannot hold the picture (or an unknown one) gets the mode
  // asked for: centring would need negative offsets.
  const bool desktopHoldsPicture = desktopW >= width && desktopH >= height && desktopW > 0 && desktopH > 0;
  int modeW = width, modeH = height;
  bool wide = false;
  // An unknown desktop reports 0; the test also keeps the division below from dividing by zero.
  if (desktopW > 0 && desktopH > 0) {
    const float ratio = static_cast<float>(desktopW) / static_cast<float>(desktopH);
    // Comparing floats for equality works here: both sides are single divisions of exactly held
    // numbers, so 1024/768 and 4/3 round to the same float.
    if (ratio == 4.0f / 3.0f) {
      // the requested size
    } else if (_checkForBest == 0) {
      modeW = desktopW;
      modeH = desktopH;
      wide = true;
    } else if (ratio == 1.6f) {
      modeW = 1152;
      modeH = 720;
      wide = true;
    } else if (ratio == 16.0f / 9.0f) {
      modeW = 1280;
      modeH = 720;
      wide = true;
    }
  }
  // A mode smaller than the picture in either direction is given up for the size asked for. A
  // 1024x768 picture, for example, does not fit the 720 lines of the fixed modes.
  if (wide && (modeW < width || modeH < height)) {
    modeW = width;
    modeH = height;
    wide = false;
  }
  _wideScreenX = modeW;
  _wideScreenY = modeH;
  _isWideScreenFormat = wide;
  SDL_Surface* screen = ::SDL_SetVideoMode(modeW, modeH, bitsPerPixel, flags);

  int nowW = 0, nowH = 0;
  DesktopSize::Get(nowW, nowH);
  // The display did not switch to the mode, so the desktop's size is taken instead. This can turn
  // a 4:3 desktop into the wide format too: 800x600 on a 1600x1200 screen is then centred at 400,
  // 300.
  if ((nowW != modeW || nowH != modeH) && desktopHoldsPicture) {
    screen = ::SDL_SetVideoMode(desktopW, desktopH, bitsPerPixel, flags);
    _wideScreenX = desktopW;
    _wideScreenY = desktopH;
    _isWideScreenFormat = true;
  }
  // Worked out last, from whichever mode was kept. Both differences are at least 0, since a wide
  // mode smaller than the picture was ruled out above.
  if (_isWideScreenFormat) {
    _wideScreenXOffset = (_wideScreenX - width) / 2;
    _wideScreenYOffset = (_wideScreenY - height) / 2;
  }
  return screen;
}

SDL_Surface* SDL_VideoWrapper::SDL_GetVideoSurface() {
  if (EmbeddedInHost()) return _stored_LastVideoSurface;
  return ::SDL_GetVideoSurface();
}

// Fills the four bands around the picture with black, in screen coordinates and through SDL
// directly, so the wide-screen shift does not move them. The bands lie outside the picture, so the
// clip rectangle is lifted first and put back at the end.
void SDL_VideoWrapper::RenderBorders(SDL_Surface* surface) {
  if (!_isWideScreenFormat || !surface) return;
  SDL_Rect saved;
  ::SDL_GetClipRect(surface, &saved);
  ::SDL_SetClipRect(surface, nullptr);
  const Uint32 black = ::SDL_MapRGB(surface->format, 0, 0, 0);
  // For 800x600 centred on 1920x1080 the picture ends at 1360 and 840, which leaves bands 560 wide
  // at the sides and 240 high above and below.
  const int pictureRight = _wideScreenXOffset + _desiredScreenX;
  const int pictureBottom = _wideScreenYOffset + _desiredScreenY;
  struct Band {
    int x, y, w, h;
  };
  // Each band runs from the picture's edge to the screen's edge; an empty
  // band is skipped, so no size ever wraps around to a whole-screen fill.
  const Band bands[] = {
      {0, 0, _wideScreenX, _wideScreenYOffset},
      {0, 0, _wideScreenXOffset, _wideScreenY},
      {pictureRight, 0, _wideScreenX - pictureRight, _wideScreenY},
      {0, pictureBottom, _wideScreenX, _wideScreenY - pictureBottom},
  };
  for (const Band& band : bands) {
    if (band.w <= 0 || band.h <= 0) continue;
    SDL_Rect r{static_cast<Sint16>(band.x), static_cast<Sint16>(band.y), static_cast<Uint16>(band.w),
               static_cast<Uint16>(band.h)};
    ::SDL_FillRect(surface, &r, black);
  }
  ::SDL_SetClipRect(surface, &saved);
}

// The wide screen is recognised by its size alone, so any surface of exactly that size is shifted
// as well. A null rect is not shifted: it stands for the whole surface, so a fill without a rect
// covers the borders too.
bool SDL_VideoWrapper::ShiftedForWideScreen(const SDL_Surface* dst, const SDL_Rect* rect, SDL_Rect& shifted) {
  if (!_isWideScreenFormat || _isDoubleBuffered || !rect || !dst) return false;
  if (dst->w != _wideScreenX || dst->h != _wideScreenY) return false;
  shifted = *rect;
  shifted.x = static_cast<Sint16>(shifted.x + _wideScreenXOffset);
  shifted.y = static_cast<Sint16>(shifted.y + _wideScreenYOffset);
  return true;
}

bool SDL_VideoWrapper::HasFullAlpha(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  // An alpha loss of 0 means that all 8 bits of alpha are kept in the pixel.
  return f->BytesPerPixel == 4 && f->Amask != 0 && f->Aloss == 0;
}

// Works on a shifted copy, so the caller's rectangle is not moved onto the screen. SDL writes the
// clipped position and size into the destination rectangle, and these are handed back with the
// offsets taken off: a blit to 10, 20 with offsets 560, 240 lands at 570, 260 and reports 10, 20.
int SDL_VideoWrapper::SDL_BlitSurfaceWrapper(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                             SDL_Rect* dstRect) {
  if (!src || !dst) return 0;
  SDL_Rect shifted;
  if (!ShiftedForWideScreen(dst, dstRect, shifted)) return SDL_UpperBlit(src, srcRect, dst, dstRect);
  const int result = SDL_UpperBlit(src, srcRect, dst, &shifted);
  // The caller gets the final rectangle in picture coordinates, as SDL would give it.
  *dstRect = shifted;
  dstRect->x = static_cast<Sint16>(shifted.x - _wideScreenXOffset);
  dstRect->y = static_cast<Sint16>(shifted.y - _wideScreenYOffset);
  return result;
}

bool SDL_VideoWrapper::PlainBlit(const SDL_Surface* src, const SDL_Surface* dst) {
  if (!src || !dst) return false;
  // Only the answer counts here, not the shifted rectangle. A real rect is needed because a null
  // one would report no shift for every surface.
  SDL_Rect origin{0, 0, 0, 0}, shifted;
  if (ShiftedForWideScreen(dst, &origin, shifted)) return false;
  return !(_useSpecialAlphaBlit != 0 && HasFullAlpha(src) && HasFullAlpha(dst));
}

// Three blits are tried in order: the alpha-merging one when both surfaces have 8-bit alpha, then
// PixelAlphaBlit, whose true result ends the search with SDL's success value 0, and last SDL's
// own.
int SDL_VideoWrapper::SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
  if (!src || !dst) return 0;
  if (_useSpecialAlphaBlit != 0 && HasFullAlpha(src) && HasFullAlpha(dst))
    return AlphaMergeBlit::Blit(src, srcRect, dst, dstRect);
  if (PixelAlphaBlit::Blit(src, srcRect, dst, dstRect)) return 0;
  return ::SDL_UpperBlit(src, srcRect, dst, dstRect);
}

int SDL_VideoWrapper::SDL_FillRectWrapper(SDL_Surface* dst, SDL_Rect* rect, Uint32 color) {
  if (!dst) return -1;
  SDL_Rect shifted;
  if (ShiftedForWideScreen(dst, rect, shifted)) return ::SDL_FillRect(dst, &shifted, color);
  return ::SDL_FillRect(dst, rect, color);
}

void SDL_VideoWrapper::CountUpdates(SDL_Surface* surface, unsigned int n) {
  // The null test matters: without a stored surface, a null argument would match it and be
  // counted.
  if (surface && surface == _stored_LastVideoSurface) _updateRectCount += n;
}

// SDL pushes only its own screen surface; asking it about any other surface,
// or before video is up, is skipped here rather than left to SDL.
void SDL_VideoWrapper::SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects) {
  // A negative count becomes 0, since as an unsigned number it would add a huge amount.
  CountUpdates(surface, static_cast<unsigned int>(count > 0 ? count : 0));
  if (surface && surface == ::SDL_GetVideoSurface()) ::SDL_UpdateRects(surface, count, rects);
}

void SDL_VideoWrapper::SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  CountUpdates(surface, 1);
  if (surface && surface == ::SDL_GetVideoSurface()) ::SDL_UpdateRect(surface, x, y, w, h);
}

// Any surface but SDL's screen is only counted, and reports success.
int SDL_VideoWrapper::SDL_Flip(SDL_Surface* surface) {
  CountUpdates(surface, 1);
  if (surface && surface == ::SDL_GetVideoSurface()) return ::SDL_Flip(surface);
  return 0;
}

// Reading with reset gives the updates since the last reset, so a caller can tell whether anything
// was drawn in between.
unsigned int SDL_VideoWrapper::GetUpdateCount(bool reset) {
  const unsigned int count = _updateRectCount;
  if (reset) _updateRectCount = 0;
  return count;
}

SDL_Surface* SDL_VideoWrapper::SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 rMask,
                                                    Uint32 gMask, Uint32 bMask, Uint32 aMask) {
  SDL_Surface* surface = ::SDL_CreateRGBSurface(flags, width, height, depth, rMask, gMask, bMask, aMask);
  // A large new picture is filled or copied whole at once: its pages come in
  // with one call instead of a fault each.
  constexpr size_t kPopulateFrom = 256 * 1024;
  // Stays 0 when creation failed or gave no pixels, which skips the call below. A 256x256 picture
  // with 4 bytes a pixel is 262144 bytes and just reaches the limit.
  const size_t bytes = surface && surface->pixels ? static_cast<size_t>(surface->h) * surface->pitch : 0;
  if (bytes >= kPopulateFrom) Platform::PopulatePages(surface->pixels, bytes);
  CountSurface(surface);
  return surface;
}

// SDL does not copy the pixels: the caller still owns the buffer and must keep it until the
// surface is freed.
SDL_Surface* SDL_VideoWrapper::SDL_CreateRGBSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                                        Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask) {
  SDL_Surface* surface = ::SDL_CreateRGBSurfaceFrom(pixels, width, height, depth, pitch, rMask, gMask, bMask, aMask);
  CountSurface(surface);
  return surface;
}

SDL_Surface* SDL_VideoWrapper::SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* fmt, Uint32 flags) {
  if (!src || !fmt) return nullptr;
  SDL_Surface* surface = ::SDL_ConvertSurface(src, fmt, flags);
  CountSurface(surface);
  return surface;
}

// Counts down for whatever it frees, so a surface made by another library must have gone through
// AddToClassCount first or the count drops too low. The stored pointer is cleared so that
// SDL_GetVideoSurface cannot return a freed surface.
void SDL_VideoWrapper::SDL_FreeSurface(SDL_Surface* surface) {
  if (!surface) return;
  --g_surfaceCount;
  if (surface == _stored_LastVideoSurface) _stored_LastVideoSurface = nullptr;
  ::SDL_FreeSurface(surface);
}

void SDL_VideoWrapper::AddToClassCount(SDL_Surface* surface) { CountSurface(surface); }

int SDL_VideoWrapper::GetClassUseCount() { return g_surfaceCount; }

bool SDL_VideoWrapper::VideoMemoryKnownBelow(int thresholdKilobytes) {
  const SDL_VideoInfo* info = ::SDL_GetVideoInfo();
  if (!info || info->video_mem == 0) return false;
  // A negative threshold becomes 0, as the cast would otherwise turn it into a huge one that every
  // known amount is below.
  return info->video_mem < static_cast<Uint32>(thresholdKilobytes > 0 ? thresholdKilobytes : 0);
}

// The leading :: in these pass-throughs is needed: without it the name would find the member
// itself and call it without end.
void SDL_VideoWrapper::SDL_Delay(Uint32 ms) { ::SDL_Delay(ms); }
int SDL_VideoWrapper::SDL_FillRect(SDL_Surface* dst, SDL_Rect* rect, Uint32 color) {
  return ::SDL_FillRect(dst, rect, color);
}
void SDL_VideoWrapper::SDL_GetClipRect(SDL_Surface* surface, SDL_Rect* rect) { ::SDL_GetClipRect(surface, rect); }
void SDL_VideoWrapper::SDL_GetRGB(Uint32 pixel, SDL_PixelFormat* fmt, Uint8* r, Uint8* g, Uint8* b) {
  ::SDL_GetRGB(pixel, fmt, r, g, b);
}
void SDL_VideoWrapper::SDL_GetRGBA(Uint32 pixel, SDL_PixelFormat* fmt, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
  ::SDL_GetRGBA(pixel, fmt, r, g, b, a);
}
Uint32 SDL_VideoWrapper::SDL_GetTicks() { return ::SDL_GetTicks(); }
const SDL_VideoInfo* SDL_VideoWrapper::SDL_GetVideoInfo() { return ::SDL_GetVideoInfo(); }
int SDL_VideoWrapper::SDL_LockSurface(SDL_Surface* surface) { return ::SDL_LockSurface(surface); }
Uint32 SDL_VideoWrapper::SDL_MapRGB(const SDL_PixelFormat* fmt, Uint8 r, Uint8 g, Uint8 b) {
  return ::SDL_MapRGB(fmt, r, g, b);
}
Uint32 SDL_VideoWrapper::SDL_MapRGBA(const SDL_PixelFormat* fmt, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return ::SDL_MapRGBA(fmt, r, g, b, a);
}
int SDL_VideoWrapper::SDL_PollEvent(SDL_Event* event) { return ::SDL_PollEvent(event); }
int SDL_VideoWrapper::SDL_PushEvent(SDL_Event* event) { return ::SDL_PushEvent(event); }
void SDL_VideoWrapper::SDL_Quit() { ::SDL_Quit(); }
int SDL_VideoWrapper::SDL_SetAlpha(SDL_Surface* surface, Uint32 flags, Uint8 alpha) {
  return ::SDL_SetAlpha(surface, flags, alpha);
}
SDL_bool SDL_VideoWrapper::SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect) {
  return ::SDL_SetClipRect(surface, rect);
}
int SDL_VideoWrapper::SDL_SetColorKey(SDL_Surface* surface, Uint32 flags, Uint32 key) {
  return ::SDL_SetColorKey(surface, flags, key);
}
int SDL_VideoWrapper::SDL_SoftStretch(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
  return ::SDL_SoftStretch(src, srcRect, dst, dstRect);
}
void SDL_VideoWrapper::SDL_UnlockSurface(SDL_Surface* surface) { ::SDL_UnlockSurface(surface); }
