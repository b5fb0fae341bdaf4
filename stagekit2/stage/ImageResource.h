#pragma once
// A sprite sheet: one image cut into a grid of equal frames, columns x rows.
// A sheet either copies a frame's pixels into an image's canvas at every frame
// change, or (shared frames) keeps one ready-made canvas per frame that images
// point at. The resource registry owns the sheets it loads by name.
#include <SDL/SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "stagekit2/stage/Canvas.h"

class Image;

class ImageResource : public Canvas {
 public:
  // Loaded from path in fmt (Canvas::kOwnPixelFormat: the image's own format
  // with per-pixel alpha; null: the default format).
  ImageResource(const std::u16string& path, int columns, int rows, SDL_PixelFormat* fmt, bool transparent, bool rle);
  // A blank sheet of columns x frameW by rows x frameH.
  ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* fmt, bool sharedFrames);
  // A copy in the default format, cut like other.
  explicit ImageResource(ImageResource& other);
  ~ImageResource() override;

  // The game option "usenewsetframe": sheets of more than one frame keep one
  // canvas per frame (default 1). The game options pass it on when read.
  static void UseNewSetFrame(int on);
  static int GetUseNewSetFrame();
  static int GetClassUseCount();

  void InitResource(int columns, int rows);
  void RebuildAllFrames();
  // A new canvas holding one frame (mode 0: SetFrame, 1: CopyFrameInto, 2:
  // faded and mirrored copy); a one-frame sheet not in its own format gives
  // the sheet itself. Null when the sheet is not loaded.
  Canvas* GetNewFrame(int column, int row, int mode, bool mirrorH, bool mirrorV, int alpha);
  // Shows the frame in target; out-of-range indices come back as 0.
  bool SetFrame(Canvas* target, int& column, int& row, bool mirrorH, bool mirrorV);
  // Frames run row by row, left to right, wrapping at both ends.
  bool NextFrame(Canvas* target, int& column, int& row);
  bool PrevFrame(Canvas* target, int& column, int& row);
  void CopyFrameInto(Canvas* target, int& column, int& row);
  // The frame canvas at (column, row); null for sheets without frame canvases.
  Canvas* GetThisFrame(int& column, int& row);
  // Draws img into a frame cell at (x, y) when it fits in the cell.
  void CopyIntoGrid(int column, int row, Image* img, int x, int y);
  void BlitInto(Image* img, int x, int y);
  void SetAllTransparency(bool on, bool rle);
  void SetAllTransparency(const Color& col, bool rle);

  void AllowImageDelete(bool on);
  bool AllowImageDelete() const { return _allowImageDelete; }
  // A sheet the resource registry holds is the registry's to delete: no
  // image deletes it, whatever its allow-image-delete flag says.
  void MarkHeldByRegistry() { _heldByRegistry = true; }
  bool HeldByRegistry() const { return _heldByRegistry; }
  int GetNumFrames() const { return _columns; }
  int GetNumRows() const { return _rows; }
  int GetMyW() const { return _frameW; }
  int GetMyH() const { return _frameH; }
  bool IsPerPixelFormat() const { return _pixelFormat == kOwnPixelFormat; }
  bool HasTransparency() const { return _transparency; }
  bool KeepsFrameCanvases() const { return !_frames.empty(); }

 private:
  void DeleteFrames();
  void Trace(int level, const char16_t* format, ...);
  SDL_Rect FrameArea(int column, int row) const;
  // One of the frame canvases kept, now or from an earlier grid.
  bool IsKeptFrame(const Canvas* canvas) const;

  std::vector<Canvas*> _frames;
  // Frame canvases of an earlier grid: images may still show them.
  std::vector<Canvas*> _retiredFrames;
  int _rows = 0;
  int _columns = 0;
  int _frameCount = 0;
  bool _allowImageDelete = false;
  bool _transparency = false;
  bool _sharedFrames = false;
  int _frameW = 0;
  int _frameH = 0;
  SDL_PixelFormat* _pixelFormat = nullptr;
  SDL_Rect _frameRect{0, 0, 0, 0};
  SDL_Rect _srcRect{0, 0, 0, 0};
  bool _sheetCounted = false;
  bool _heldByRegistry = false;
};
