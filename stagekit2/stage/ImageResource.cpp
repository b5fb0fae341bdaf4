/*
 * Cuts one picture into a grid of equal frames and hands them out in one of two ways: by copying
 * pixels from the sheet into a caller's canvas, or by keeping one canvas per frame that several
 * images can show at once. The constructors get the pixels in place first, then InitResource works
 * out the grid and, for shared frames, RebuildAllFrames fills the canvases through GetNewFrame.
 * SetFrame picks between the two ways, and NextFrame and PrevFrame only move the indices before
 * calling it. Replaced frame canvases move to a retired list and are freed with the sheet, because
 * images may still point at them.
 */
#include "stagekit2/stage/ImageResource.h"

#include <algorithm>
#include <cstdarg>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Image.h"

namespace {

std::atomic<int> g_sheets{0};
std::atomic<int> g_useNewSetFrame{1};
// Every sprite sheet and image made after the options are read asks for it.
const bool s_setFrameOptionRead = ConfigFileGame::AddOptionsReader(
    [](const ConfigFileGame& options) { ImageResource::UseNewSetFrame(options._useNewSetFrame); });

}  // namespace

// Affects sheets built afterwards only: each constructor copies the option into _sharedFrames, so
// an existing sheet keeps its way of working.
void ImageResource::UseNewSetFrame(int on) { g_useNewSetFrame = on; }
int ImageResource::GetUseNewSetFrame() { return g_useNewSetFrame; }
int ImageResource::GetClassUseCount() { return g_sheets; }

ImageResource::ImageResource(const std::u16string& path, int columns, int rows, SDL_PixelFormat* fmt,
                             bool transparent, bool rle)
    : Canvas(path, fmt) {
  SetName(Text::Format(u"%ls-%ls-%d-%d", u"IR", path.c_str(), columns, rows));
  Trace(1, u"Constructor-1");
  _transparency = transparent && fmt != kOwnPixelFormat;
  if (rle) {
    _rle = true;
    SetRLE(true);
  }
  // Format and sharing must be set before InitResource, which may cut the frames at once and reads
  // both while doing so.
  _pixelFormat = fmt;
  _sharedFrames = GetUseNewSetFrame() != 0;
  InitResource(columns, rows);
  Trace(1, u"Leaving Constructor-1");
}

ImageResource::ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* fmt, bool sharedFrames)
    : Canvas(columns * frameW, rows * frameH, fmt) {
  SetName(Text::Format(u"%ls-%d-%d", u"IR-Blank", columns, rows));
  Trace(1, u"Constructor-2");
  _transparency = fmt != kOwnPixelFormat;
  _pixelFormat = fmt;
  _sharedFrames = GetUseNewSetFrame() != 0 && sharedFrames;
  InitResource(columns, rows);
  Trace(1, u"Leaving Constructor-2");
}

ImageResource::ImageResource(ImageResource& other) : Canvas(other.GetW(), other.GetH(), nullptr) {
  SetName(Text::Format(u"%ls-%d-%d", u"IR-Copied", other._columns, other._rows));
  _transparency = true;
  _sharedFrames = GetUseNewSetFrame() != 0;
  // The grid is cut only after the pixels arrived, so frames hold them.
  if (other.GetSurface()) Blit(other, 0, 0);
  InitResource(other._columns, other._rows);
}

// Frees current and retired frame canvases alike, so no image may still be showing one when the
// sheet goes.
ImageResource::~ImageResource() {
  Trace(1, u"Destructor");
  if (_sheetCounted) --g_sheets;
  DeleteFrames();
  for (Canvas* frame : _retiredFrames) delete frame;
}

void ImageResource::Trace(int level, const char16_t* format, ...) {
  // Tested before the arguments are formatted, so tracing costs little while the flag is off.
  if (!GetDebugVarFlag()) return;
  va_list args;
  va_start(args, format);
  DebugVar2V(level, format, args);
  va_end(args);
}

void ImageResource::DeleteFrames() {
  for (Canvas* frame : _frames) delete frame;
  _frames.clear();
}

// Pixel area of a cell in the sheet: with 32 x 48 frames, column 2, row 1 starts at (64, 48).
// SDL_Rect holds 16-bit offsets, so a frame must start no further than 32767 pixels in.
SDL_Rect ImageResource::FrameArea(int column, int row) const {
  return SDL_Rect{static_cast<Sint16>(column * _frameW), static_cast<Sint16>(row * _frameH),
                  static_cast<Uint16>(_frameW), static_cast<Uint16>(_frameH)};
}

void ImageResource::InitResource(int columns, int rows) {
  Trace(1, u"InitResource");
  // InitResource can run again to cut a new grid, but the sheet is counted once, matching the
  // single decrement in the destructor.
  if (!_sheetCounted) {
    ++g_sheets;
    _sheetCounted = true;
  }
  // Images may still show frames of the earlier grid: they stay until the
  // sheet goes.
  _retiredFrames.insert(_retiredFrames.end(), _frames.begin(), _frames.end());
  _frames.clear();
  _columns = columns;
  _rows = rows;
  if (columns < 1 || rows < 1) {
    _frameCount = 0;
    _loaded = false;
    return;
  }
  // A grid finer than the picture cuts frames of no pixels, and a mistyped
  // count would ask for billions of them: such a sheet shows no frames.
  if (columns > std::max(GetW(), 1) || rows > std::max(GetH(), 1)) {
    DebugVar2(-1, u"InitResource: %d x %d frames do not fit %d x %d pixels", columns, rows, GetW(), GetH());
    _frameCount = 0;
    _loaded = false;
    return;
  }
  _frameCount = columns * rows;
  // Whole-number division: a sheet 100 pixels wide in 3 columns gives frames of 33, and the last
  // pixel column belongs to no frame.
  _frameW = GetW() / columns;
  _frameH = GetH() / rows;
  _frameRect = SDL_Rect{0, 0, static_cast<Uint16>(_frameW), static_cast<Uint16>(_frameH)};
  SetSize(Text::Format(u"%d, %d", _frameW, _frameH));
  // A single frame needs no kept canvas. GetNewFrame may answer with the sheet itself for it, and
  // a sheet listed in its own _frames would be deleted by its own destructor.
  if (_frameCount == 1 || !_sharedFrames) return;
  // The list needs its full size first, since RebuildAllFrames returns at once when it is empty.
  _frames.assign(static_cast<size_t>(_frameCount), nullptr);
  RebuildAllFrames();
}

void ImageResource::RebuildAllFrames() {
  // Images may still show the old frames: they stay until the sheet goes.
  for (Canvas*& frame : _frames) {
    if (frame) _retiredFrames.push_back(frame);
    frame = nullptr;
  }
  if (_frames.empty()) return;
  for (int column = 0; column < _columns; ++column)
    for (int row = 0; row < _rows; ++row)
      _frames[static_cast<size_t>(row) * _columns + column] = GetNewFrame(column, row, 1, false, false, 255);
}

// The caller takes over the new canvas, but must check for the sheet itself coming back before
// deleting it. RebuildAllFrames stores its results in _frames, which the sheet then owns.
Canvas* ImageResource::GetNewFrame(int column, int row, int mode, bool mirrorH, bool mirrorV, int alpha) {
  Trace(1, u"GetNewFrame column = %d, row = %d", column, row);
  if (!_loaded || !GetSurface()) return nullptr;
  if (_frameCount == 1 && _pixelFormat != kOwnPixelFormat) return this;
  SDL_Surface* sheet = GetSurface();
  Canvas* frame = nullptr;
  if (_pixelFormat == kOwnPixelFormat) {
    const SDL_PixelFormat* f = sheet->format;
    // Using the sheet's own depth and masks, alpha included, keeps the per-pixel alpha that a
    // default-format canvas might have no room for.
    frame = new Canvas(SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, _frameW, _frameH, f->BitsPerPixel,
                                                              f->Rmask, f->Gmask, f->Bmask, f->Amask));
    frame->SetName(u"miniCanvas");
  } else {
    frame = Canvas::CreateRGBCompatible(0, _frameW, _frameH);
  }
  SDL_Surface* surface = frame->GetSurface();
  // The colour key is a raw pixel value, which means different colours in different formats, so it
  // goes through RGB: 0xF81F in a 5-6-5 sheet is (255, 0, 255), or 0xFF00FF in a 32-bit XRGB
  // frame.
  if (surface && (sheet->flags & SDL_RLEACCELOK)) {
    Uint8 r, g, b;
    ::SDL_GetRGB(sheet->format->colorkey, sheet->format, &r, &g, &b);
    ::SDL_SetColorKey(surface, (sheet->flags & SDL_SRCCOLORKEY) | SDL_RLEACCEL, ::SDL_MapRGB(surface->format, r, g, b));
  }
  switch (mode) {
    case 0: {
      int c = column, r = row;
      // Only this mode turns out-of-range indices into 0; the other two use them unchecked.
      SetFrame(frame, c, r, false, false);
      break;
    }
    case 1: {
      int c = column, r = row;
      // Copies straight from the sheet. During a rebuild SetFrame would first offer this canvas
      // its slot in _frames, which is still null.
      CopyFrameInto(frame, c, r);
      break;
    }
    case 2:
      frame->SetPerPixelAlpha(alpha);
      CopyFrame(FrameArea(column, row), frame, mirrorH, mirrorV);
      break;
    default:
      break;
  }
  return frame;
}

bool ImageResource::SetFrame(Canvas* target, int& column, int& row, bool mirrorH, bool mirrorV) {
  Trace(1, u"SetFrame canvas = %d, column = %d, row = %d %d", target ? 1 : 0, column, row, mirrorH ? 1 : 0);
  // A plain one-frame sheet has nothing to switch to, so false tells the caller that nothing was
  // drawn. Mirroring still goes on, as it needs a real copy.
  if (!_loaded || !target || (_frameCount == 1 && !mirrorH && !mirrorV && _pixelFormat != kOwnPixelFormat)) {
    column = row = 0;
    return false;
  }
  if (column < 0 || column > _columns - 1) {
    Trace(3, u"ImageResource::SetFrame Column Out of Range %d", column);
    Trace(3, u"ImageResource::SetFrame MaxColumns");
    column = 0;
  }
  if (row < 0 || row > _rows - 1) {
    Trace(3, u"ImageResource::SetFrame Row Out of Range %d", row);
    Trace(3, u"ImageResource::SetFrame MaxRows %d", _rows);
    row = 0;
  }
  // A kept canvas may be on show in several images, so the early return below also stops the copy
  // from painting over it. The mirror flags have no effect on such a target.
  if (KeepsFrameCanvases()) {
    target->SetFrameCanvas(_frames[static_cast<size_t>(row) * _columns + column]);
    // An image that shows a kept frame takes it over itself; a canvas of an
    // image's own would otherwise stay blank.
    if (IsKeptFrame(target)) return true;
  }
  _srcRect = FrameArea(column, row);
  // An SDL blit cannot mirror, and when it blends it leaves the target's alpha as it was, so these
  // cases go through CopyFrame.
  if (_pixelFormat == kOwnPixelFormat || mirrorH || mirrorV) {
    CopyFrame(_srcRect, target, mirrorH, mirrorV);
  } else {
    SDL_Rect at{0, 0, 0, 0};
    SDL_VideoWrapper::SDL_UpperBlit(GetSurface(), &_srcRect, target->GetSurface(), &at);
  }
  return true;
}

// In a 4 x 2 grid (3, 0) steps to (0, 1), and (3, 1) wraps to (0, 0). The caller's indices are
// updated in place.
bool ImageResource::NextFrame(Canvas* target, int& column, int& row) {
  Trace(1, u"NextFrame canvas = %d, column = %d, row = %d", target ? 1 : 0, column, row);
  if (_frameCount == 1) return false;
  if (++column >= _columns) {
    column = 0;
    if (++row >= _rows) row = 0;
  }
  return SetFrame(target, column, row, false, false);
}

// The reverse walk: in a 4 x 2 grid (0, 1) steps back to (3, 0), and (0, 0) wraps to (3, 1).
bool ImageResource::PrevFrame(Canvas* target, int& column, int& row) {
  Trace(1, u"PrevFrame canvas = %d, column = %d, row = %d", target ? 1 : 0, column, row);
  if (_frameCount == 1) return false;
  if (--column < 0) {
    column = _columns - 1;
    if (--row < 0) row = _rows - 1;
  }
  return SetFrame(target, column, row, false, false);
}

void ImageResource::CopyFrameInto(Canvas* target, int& column, int& row) {
  if (!target || !GetSurface()) return;
  _srcRect = FrameArea(column, row);
  if (_pixelFormat == kOwnPixelFormat) {
    CopyFrame(_srcRect, target, false, false);
  } else {
    // SDL writes the clipped rectangle back into the destination, so a copy is passed to keep
    // _frameRect intact.
    SDL_Rect at = _frameRect;
    SDL_VideoWrapper::SDL_UpperBlit(GetSurface(), &_srcRect, target->GetSurface(), &at);
  }
}

bool ImageResource::IsKeptFrame(const Canvas* canvas) const {
  return std::find(_frames.begin(), _frames.end(), canvas) != _frames.end() ||
         std::find(_retiredFrames.begin(), _retiredFrames.end(), canvas) != _retiredFrames.end();
}

// Out-of-range indices are reset to 0 in the caller's variables too. The canvas stays the sheet's.
Canvas* ImageResource::GetThisFrame(int& column, int& row) {
  if (_frames.empty()) return nullptr;
  if (column < 0 || column >= _columns) column = 0;
  if (row < 0 || row >= _rows) row = 0;
  return _frames[static_cast<size_t>(row) * _columns + column];
}

void ImageResource::CopyIntoGrid(int column, int row, Image* img, int x, int y) {
  if (!img || !img->GetCanvas()) return;
  if (column < 0 || column >= _columns || row < 0 || row >= _rows) return;
  // An image that does not fit is dropped whole, not clipped: in a 32-pixel cell, one 10 wide fits
  // at x = 22 but not at 23.
  if (x < 0 || y < 0 || x + img->GetSurfaceW() > _frameW || y + img->GetSurfaceH() > _frameH) return;
  if (KeepsFrameCanvases()) {
    // Only the frame canvas changes here; the sheet's pixels do not, so a later RebuildAllFrames
    // cuts the frame without this drawing.
    _frames[static_cast<size_t>(row) * _columns + column]->Blit(*img->GetCanvas(), x, y);
  } else {
    Blit(*img->GetCanvas(), column * _frameW + x, row * _frameH + y);
  }
}

void ImageResource::BlitInto(Image* img, int x, int y) {
  if (!img || !img->GetCanvas()) return;
  // The width test only reports; the drawing goes ahead either way. It lands on the sheet, so kept
  // frames show it only after RebuildAllFrames.
  if (x + img->GetSurfaceW() > GetW())
    Trace(-1, u"BlitInto Failed Width Too big %d > %d", x + img->GetSurfaceW(), GetW());
  DrawOver(*img->GetCanvas(), x, y);
}

// Reaches the current kept frames only; the sheet's own surface and retired frames stay as they
// are.
void ImageResource::SetAllTransparency(bool on, bool rle) {
  for (Canvas* frame : _frames)
    if (frame) frame->UseTransparency(on, rle);
}

void ImageResource::SetAllTransparency(const Color& col, bool rle) {
  for (Canvas* frame : _frames)
    if (frame) frame->SetColorKey(col, rle);
}

void ImageResource::AllowImageDelete(bool on) {
  Trace(1, u"AllowImageDelete(%d)", on ? 1 : 0);
  _allowImageDelete = on;
}
