#pragma once
// A picture on the stage: a view of one frame of a sprite sheet, optionally
// mirrored and faded, or a view of a plain canvas.
#include <SDL/SDL.h>

#include <string>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/Debug.h"

class Canvas;
class Color;
class ImageResource;

class Image : public Debug {
 public:
  // A frame of sheet. With allowDelete the sheet goes when the image goes;
  // ownFrame gives the image a canvas of its own instead of shared frames.
  Image(ImageResource* sheet, int column, int row, bool allowDelete, bool ownFrame);
  // A one-frame picture loaded from path into a private sheet.
  Image(const std::u16string& path, SDL_PixelFormat* fmt);
  // Frame (0, 0) of the sheet registered under name. allowDelete is passed
  // on to the sheet, but a sheet the registry holds stays the registry's.
  // An unknown name gives an empty image.
  Image(const std::u16string& name, bool allowDelete);
  Image(const Image& other);
  // A view of a caller's canvas (which stays the caller's).
  Image(Canvas* canvas, const Rectangle& r);
  explicit Image(Canvas* canvas);
  ~Image() override;
  Image& operator=(const Image&) = delete;

  static int GetClassUseCount();

  virtual void Init(ImageResource* sheet, int column, int row);

  bool SetFrame(int column, int row);
  bool NextFrame();
  bool PrevFrame();
  bool ResetFrame() { return SetFrame(_column, _row); }
  void MirrorHorizontal(bool on);
  void MirrorVertical(bool on);
  void SetBothHV(bool h, bool v);
  void SetAlpha(int a);
  void UseTransparency(bool on, bool rle);
  void UseTransparency(Color& col, bool rle);

  void Blit(Canvas* target, int x, int y);
  // Blit as seen through `area` of the target alone: the pixels of Blit with
  // the target clipped to area. Only the part inside area is copied, without
  // touching the target's clip when its clip holds that part.
  void BlitWithin(Canvas* target, int x, int y, const Rectangle& area);
  void RawBlit(Canvas* target, int x, int y);
  void Blit(SDL_Surface* s, int x, int y);
  void RawBlit(SDL_Surface* s, int x, int y);
  // Draws img's whole canvas over this image's canvas (Canvas::DrawOver).
  void BlitInto(Image* img, int x, int y);

  int GetW() const { return _srcRect.w; }
  int GetH() const { return _srcRect.h; }
  int GetSurfaceW() const;
  int GetSurfaceH() const;
  int GetFrameW() const;
  int GetFrameH() const;
  int GetNumFrames() const;
  int GetNumRows() const;
  int GetFrame() const { return _column; }
  int GetRow() const { return _row; }
  bool IsCurrentFrame(int column, int row) const { return _column == column && _row == row; }
  void SetFrames(int columns, int rows);

  Canvas* GetCanvas() const { return _canvas; }
  // Changes no ownership.
  void SetCanvas(Canvas* canvas) { _canvas = canvas; }
  Rectangle& SrcRect() { return _srcRect; }
  Rectangle GetSrcRect() const { return _srcRect; }
  ImageResource* GetImageResource() const { return _sheet; }
  int GetAlpha() const { return _alpha; }
  bool GetUseRLE() const { return _useRLE; }
  bool IsMirroredHorizontally() const { return _mirrorH; }
  bool IsMirroredVertically() const { return _mirrorV; }

  void ForceCanvasDelete() { _ownsCanvas = true; }
  // A cast member's copy never deletes its sheet.
  void MarkAsCastMemberCopy() { _castMemberCopy = true; }
  void UnMarkAsCastMemberCopy() { _castMemberCopy = false; }
  bool GetCastMemberCopy() const { return _castMemberCopy; }

  // After a frame change with shared frames: show the sheet's frame canvas,
  // or a mirrored / faded copy of it that the image owns.
  void FinalizeCanvas();

 private:
  Canvas* _canvas = nullptr;
  Rectangle _srcRect;
  Rectangle _dstRect;
  int _column = 0;
  int _row = 0;
  int _alpha = 255;
  bool _useRLE = false;
  bool _castMemberCopy = false;
  bool _mirrorH = false;
  bool _mirrorV = false;
  bool _sharedFrames = false;
  bool _ownsFinalCanvas = false;
  ImageResource* _sheet = nullptr;
  bool _ownsCanvas = false;
  bool _counted = false;
};
