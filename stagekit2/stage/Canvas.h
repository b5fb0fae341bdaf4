#pragma once
// The library's drawing surface: one SDL surface with the state kept beside
// it (colour key, alpha, a drop shadow, a 32-bit copy of a surface of another
// depth) and its own list of dirty rectangles. Images load into canvases
// (preferring a scrambled copy of each image file), sprite sheets and frames
// are canvases, and the stage is a canvas over the screen surface. Surfaces
// are made, freed, filled and blitted through SDL_VideoWrapper.
//
// Pixel loops lock first and walk rows by pitch; a surface that is not 32-bit
// is read through a 32-bit copy (or refused where that cannot help), so no
// loop runs past a buffer.
#include <SDL/SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/base/RectangleSpares.h"
#include "stagekit2/core/Debug.h"

class Canvas : public Debug {
 public:
  // The pixel-format argument that means "the image's own format" (32 bits
  // with an alpha channel for a blank canvas).
  static SDL_PixelFormat* const kOwnPixelFormat;

  // Takes ownership of the surface; null gives an empty canvas.
  explicit Canvas(SDL_Surface* surface = nullptr);
  // An image loaded from path: kOwnPixelFormat in its own format (as 32-bit
  // pixels), null in the default format (its own when there is none), any
  // other format converted to it. An empty path gives an empty canvas.
  Canvas(const std::u16string& path, SDL_PixelFormat* fmt);
  // A blank software surface: kOwnPixelFormat is 32-bit ARGB, null the default format.
  Canvas(int w, int h, SDL_PixelFormat* fmt);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  static Canvas* CreateRGB(Uint32 flags, int w, int h, int depth, Uint32 rMask, Uint32 gMask, Uint32 bMask,
                           Uint32 aMask);
  // Under the canvas mutex, in fmt, else the default format, else the screen's.
  static Canvas* CreateRGBCompatible(Uint32 flags, int w, int h);
  static Canvas* CreateRGBCompatible(Uint32 flags, int w, int h, SDL_PixelFormat* fmt);
  // IMG_Load of the path alone: no scrambled copy, no special keys.
  static Canvas* LoadImg(const std::u16string& path);
  static Canvas* LoadImgCompatible(const std::u16string& path, SDL_PixelFormat* fmt);
  // The image loader: special keys, then the scrambled copy or the plain file.
  static SDL_Surface* LoadImgToSurface(const std::u16string& path);
  static SDL_Surface* LoadImgCompatibleToSurface(const std::u16string& path, SDL_PixelFormat* fmt);

  virtual void Init(SDL_Surface* surface);

  static void SetDefaultPixelFormat(SDL_PixelFormat* fmt);
  static SDL_PixelFormat* GetDefaultPixelFormat();
  static SDL_PixelFormat* Get32PixelFormat();
  static void LockAll();
  static void UnlockAll();
  static int GetClassUseCount();
  static bool Lock(SDL_Surface* surface);
  static void Unlock(SDL_Surface* surface);

  // ---- surface ----
  virtual SDL_Surface* GetSurface() { return _surface; }
  // Replaces the surface without freeing the old one.
  virtual void SetSurface(SDL_Surface* surface);
  virtual int GetW();
  virtual int GetH();
  // Locks when SDL requires it; true when a lock was taken.
  virtual bool Lock();
  virtual void Unlock();
  // Outside the surface: transparent black, and nothing is written.
  virtual Color GetPixel(int x, int y);
  virtual void SetPixel(int x, int y, const Color& col);
  static Color GetPixel(SDL_Surface* surface, int x, int y);
  static void SetPixel(SDL_Surface* surface, int x, int y, const Color& col);
  // Moves col to the nearest colour the format holds; returns a copy.
  virtual Color MatchColor(Color& col);

  // ---- colour key ----
  virtual bool HasColorKey();
  virtual bool SetColorKey(const Color& col, bool rle);
  virtual Color GetColorKey();
  virtual bool ClearColorKey();
  // On: the top-left pixel's colour becomes the key.
  bool UseTransparency(bool on, bool rle);
  bool UseTransparency(const Color& col, bool rle);

  // ---- clipping and filling ----
  virtual void SetClipRect(const Rectangle& r);
  // Null: the whole surface.
  virtual void SetClipRect(Rectangle* r);
  virtual Rectangle GetClipRect();
  virtual bool FillRect(const Rectangle& r, const Color& col);
  virtual void DrawRect(const Rectangle& r, const Color& col);
  virtual bool Clear(const Color& col);

  // ---- blits (true on success) ----
  virtual bool Blit(SDL_Surface* s, int x, int y);
  virtual bool Blit(Canvas& c, int x, int y);
  // Through the wrapper: moved onto the picture on a wide screen.
  virtual bool Blit(const Rectangle& dst, SDL_Surface* s, const Rectangle& src);
  virtual bool Blit(Rectangle& dst, Canvas& c, Rectangle& src);
  bool BlitAt(SDL_Surface* s, int x, int y, int w, int h);
  // Draws c over this canvas: a canvas with its own alpha is blended (SDL
  // would copy its alpha and cut holes where it is clear); this canvas keeps
  // its alpha.
  bool DrawOver(Canvas& c, int x, int y);
  // Pixel copies that bypass SDL's blitter: no blending, key or surface alpha.
  virtual bool RawBlit(SDL_Surface* src, SDL_Surface* dst, int x, int y);
  virtual bool RawBlit(Rectangle& dst, Canvas& c, Rectangle& src);

  // ---- dirty rectangles ----
  // True when the list took r (it then owns it); false leaves r the caller's.
  virtual bool AddDirtyRect(Rectangle* r, bool force);
  // Cuts r to this canvas as the list takes it; false when the list would
  // refuse it (off the screen unless forced or enabled, or nothing left).
  bool FitDirtyRect(Rectangle& r, bool force);
  // The same against a width and height; offscreen takes r even when it is off the screen.
  static bool FitInto(Rectangle& r, int width, int height, bool offscreen) {
    if (!offscreen && !r.OnScreen()) return false;
    int x = r.x, y = r.y, w = r.w, h = r.h;
    if (x < 0) {
      w += x;
      x = 0;
    }
    if (y < 0) {
      h += y;
      y = 0;
    }
    if (x + w > width) w = width - x;
    if (y + h > height) h = height - y;
    r.Set(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h));
    return w >= 1 && h >= 1;
  }
  virtual bool AddDirtyRect(short x, short y, short w, short h, bool force);
  virtual std::vector<Rectangle*>& GetDirtyRects() { return _dirtyRects; }
  virtual void ClearDirtyRects();
  // Merges more into the dirty list (Rectangle::MergeTouching), reusing the
  // rectangles the last frames let go of.
  void MergeDirtyRects(const std::vector<Rectangle>& more);
  virtual void ClearDirtyRect(Rectangle* r, bool del);
  virtual void UpdateRects();
  virtual bool Flip();
  virtual bool OffscreenDirtyRectsEnabled() { return _offscreenDirtyRects; }
  virtual void EnableOffscreenDirtyRects(bool on) { _offscreenDirtyRects = on; }

  // ---- alpha, RLE and shadows ----
  virtual void SetAlpha(int a);
  int GetAlpha() const { return _alpha; }
  void SetPerPixelAlpha(int a) { _perPixelAlpha = a; }
  int GetPerPixelAlpha() const { return _perPixelAlpha; }
  // Scales the alpha of target's visible pixels by target's per-pixel factor.
  void TransformPerPixelAlpha(Canvas* target);
  virtual bool HasRLE();
  virtual void SetRLE(bool on, SDL_Surface* s = nullptr);
  // Changes col's alpha to alpha, as callers rely on.
  virtual SDL_Surface* CreateDropShadow(Color& col, int alpha);
  virtual SDL_Surface* CreateDropShadow16(Color& col, int alpha);
  virtual SDL_Surface* GetDropShadow() { return _dropShadow; }
  virtual int GetDropShadowAlpha() { return _dropShadowAlpha; }
  virtual void DeleteDropShadow();
  virtual void SetDropShadowSourceSurface(SDL_Surface* s) { _dropShadowSource = s; }

  // ---- frames and transforms ----
  virtual void CopyFrame(SDL_Rect r, Canvas* target, bool mirrorH, bool mirrorV);
  void CopyFrameInto(SDL_Rect r, Canvas* target, int x, int y);
  // This canvas's surface when it is 32-bit, else a 32-bit copy it keeps.
  virtual SDL_Surface* Get32Surface();
  virtual SDL_Surface* SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth, SDL_Surface* s);
  // The size SuperZoomSurface gives source unturned. Its pixels follow from
  // the source's and this size alone, so an equal size is an equal picture.
  static void ZoomedSize(const SDL_Surface* source, float zoomX, float zoomY, int* w, int* h);
  // Mean column and row of the pixels with alpha; (-1, -1) when there are none
  // or the surface is not 32-bit.
  Pt CalcNewMidPoint();
  void TransformPixelReplace(int a, int b);
  void TransformColorReplace(int a, int b);
  static void BurnInAlphaHole(SDL_Surface* s, int x, int y, int w, int h);

  // The frame a sprite sheet shows in this canvas instead of copying pixels.
  Canvas* GetFrameCanvas() const { return _frameCanvas; }
  void SetFrameCanvas(Canvas* frame) { _frameCanvas = frame; }
  bool IsLoaded() const { return _loaded; }
  bool GetUseRLE() const { return _rle; }
  void SetUseRLE(bool on) { _rle = on; }

  static void DumpSurfaceInfo(SDL_Surface* s, const std::u16string& name);
  void DumpSurface(SDL_Rect*, SDL_Surface*) {}

 protected:
  virtual void CopyFrameNoMirror(SDL_Rect r, Canvas* target);

  Uint32 _colorKey = 0;
  bool _hasColorKey = false;
  bool _loaded = false;
  Canvas* _frameCanvas = nullptr;
  std::vector<Rectangle*> _dirtyRects;
  RectangleSpares _spareRects;  // what ClearDirtyRects let go of
  SDL_Surface* _surface = nullptr;
  SDL_Surface* _dropShadowSource = nullptr;
  Canvas* _32Copy = nullptr;
  SDL_Surface* _dropShadow = nullptr;
  int _dropShadowAlpha = 0;
  Uint32 _shadowClearValue = 0;
  int _perPixelAlpha = 255;
  int _alpha = 255;
  bool _rle = false;
  bool _offscreenDirtyRects = false;

 private:
  // Copies the area of this canvas into target with optional mirroring.
  void CopyArea(SDL_Rect r, Canvas* target, bool mirrorH, bool mirrorV);
  // CopyArea between two surfaces of one format: rows of bytes as they stand.
  void CopyRows(int sx, int sy, int cols, int rows, Canvas* target, bool mirrorH, bool mirrorV);
  void ReplaceSurface(SDL_Surface* replacement);
  // "Surface is null!!" with the picture's path.
  static void LogNoSurface(const std::u16string& path);

  bool _counted = false;
};
