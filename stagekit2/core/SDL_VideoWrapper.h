#pragma once
// The one place where the library makes the screen surface and makes, blits,
// fills, updates and frees every other surface. It centres a 4:3 picture on a
// wider full screen (the wide-screen format) and moves blits and fills onto
// the picture, routes blits between two surfaces with alpha to the image
// members' alpha-merging blit, counts surfaces, and gives a program embedded
// in a host an off-screen surface instead of a window. All state is static.
#include <SDL/SDL.h>

class SDL_VideoWrapper {
 public:
  SDL_VideoWrapper() = default;
  ~SDL_VideoWrapper() = default;

  // Full screen always uses the requested size (game option "stretchwidescreen").
  static int _forceStretch;
  // On a wide desktop pick a fixed wide mode; nothing in the library sets it.
  static int _checkForBest;
  // Blits between two surfaces with 8-bit alpha use the alpha-merging blit.
  static int _useSpecialAlphaBlit;
  static bool _isWideScreenFormat;
  // Set by the stage when it makes a double-buffered screen; no offsets then.
  static bool _isDoubleBuffered;
  static int _desiredScreenX, _desiredScreenY;
  static int _wideScreenX, _wideScreenY;
  static int _wideScreenXOffset, _wideScreenYOffset;
  static SDL_Surface* _stored_LastVideoSurface;
  static unsigned int _updateRectCount;

  static SDL_Surface* SDL_SetVideoModeWrapper(bool fullScreen, int width, int height, int bitsPerPixel,
                                              unsigned int flags);
  // The off-screen surface when embedded in a host, else SDL's screen surface.
  static SDL_Surface* SDL_GetVideoSurface();

  static void RenderBorders(SDL_Surface* surface);
  static int SDL_BlitSurfaceWrapper(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
  static int SDL_FillRectWrapper(SDL_Surface* dst, SDL_Rect* rect, Uint32 color);
  // The blit of SDL_BlitSurfaceWrapper without the wide-screen shift.
  static int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
  // Whether SDL_BlitSurfaceWrapper draws src onto dst with SDL's own blit:
  // neither shifted for a wide screen nor the special alpha blit.
  static bool PlainBlit(const SDL_Surface* src, const SDL_Surface* dst);

  static void SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects);
  static void SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
  static int SDL_Flip(SDL_Surface* surface);
  static unsigned int GetUpdateCount(bool reset);

  static SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 rMask,
                                           Uint32 gMask, Uint32 bMask, Uint32 aMask);
  static SDL_Surface* SDL_CreateRGBSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                               Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask);
  static SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* fmt, Uint32 flags);
  static void SDL_FreeSurface(SDL_Surface* surface);
  // Counts a surface made by another library (image loading, text rendering).
  static void AddToClassCount(SDL_Surface* surface);
  static int GetClassUseCount();

  static bool IsWideScreen() { return _isWideScreenFormat; }
  static int GetOffsetX() { return _wideScreenXOffset; }
  static int GetOffsetY() { return _wideScreenYOffset; }
  static void ForceStretch(int on) { _forceStretch = on; }
  static void UseSpecialAlphaBlit(int on) { _useSpecialAlphaBlit = on; }

  // SDL 1.2 reports 0 video memory where it cannot tell (X11, the dummy
  // driver): that is "unknown", never "too little". True only for a known
  // amount below the threshold (kilobytes).
  static bool VideoMemoryKnownBelow(int thresholdKilobytes);

  // Plain pass-throughs to SDL.
  static void SDL_Delay(Uint32 ms);
  static int SDL_FillRect(SDL_Surface* dst, SDL_Rect* rect, Uint32 color);
  static void SDL_GetClipRect(SDL_Surface* surface, SDL_Rect* rect);
  static void SDL_GetRGB(Uint32 pixel, SDL_PixelFormat* fmt, Uint8* r, Uint8* g, Uint8* b);
  static void SDL_GetRGBA(Uint32 pixel, SDL_PixelFormat* fmt, Uint8* r, Uint8* g, Uint8* b, Uint8* a);
  static Uint32 SDL_GetTicks();
  static const SDL_VideoInfo* SDL_GetVideoInfo();
  static int SDL_LockSurface(SDL_Surface* surface);
  static Uint32 SDL_MapRGB(const SDL_PixelFormat* fmt, Uint8 r, Uint8 g, Uint8 b);
  static Uint32 SDL_MapRGBA(const SDL_PixelFormat* fmt, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
  static int SDL_PollEvent(SDL_Event* event);
  static int SDL_PushEvent(SDL_Event* event);
  static void SDL_Quit();
  static int SDL_SetAlpha(SDL_Surface* surface, Uint32 flags, Uint8 alpha);
  static SDL_bool SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect);
  static int SDL_SetColorKey(SDL_Surface* surface, Uint32 flags, Uint32 key);
  static int SDL_SoftStretch(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
  static void SDL_UnlockSurface(SDL_Surface* surface);

 private:
  static bool EmbeddedInHost();
  static bool HasFullAlpha(const SDL_Surface* surface);
  // A copy of rect moved onto the picture when dst is the wide screen; false
  // when no move applies.
  static bool ShiftedForWideScreen(const SDL_Surface* dst, const SDL_Rect* rect, SDL_Rect& shifted);
  static void CountUpdates(SDL_Surface* surface, unsigned int n);
};
