/*
 * Shows one frame of a sprite sheet, or a plain canvas, and draws it onto targets. The
 * constructors lead to Init, which takes either a frame canvas shared with the sheet or a private
 * one. Later frame and mirror changes go through the sheet's SetFrame; in shared mode
 * FinalizeCanvas then points _canvas at the resulting frame or at an altered copy. The blits read
 * whatever _canvas holds, and the ownership flags tell the destructor what to delete.
 */
#include "stagekit2/stage/Image.h"

#include <algorithm>
#include <atomic>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"

namespace {

// Atomic, so the count holds even if images are made and destroyed on different threads.
std::atomic<int> g_images{0};

}  // namespace

int Image::GetClassUseCount() { return g_images; }

Image::Image(ImageResource* sheet, int column, int row, bool allowDelete, bool ownFrame) : Debug(u"Image", 0) {
  // Asking for an own frame turns sharing off, which makes Init fetch a private canvas that this
  // image deletes.
  _sharedFrames = ImageResource::GetUseNewSetFrame() != 0 && !ownFrame;
  Init(sheet, column, row);
  if (sheet) {
    // Can only switch deletion on: passing false leaves the sheet's present setting, which another
    // image may have chosen.
    if (allowDelete) sheet->AllowImageDelete(true);
    SetName(u"I-IR-" + sheet->GetName());
  }
}

Image::Image(const std::u16string& path, SDL_PixelFormat* fmt) : Debug(u"Image-1", 0) {
  SetName(u"I-1-" + path);
  ImageResource* sheet = new ImageResource(path, 1, 1, fmt, true, false);
  sheet->AllowImageDelete(true);
  if (!sheet->IsLoaded()) {
    // _sheet is not set yet, so the destructor would not free this sheet. Init has not run either,
    // so the failed image is not in the count.
    delete sheet;
    if (GetDebugVarFlag()) DebugVar2(-1, u"Image Init Failed - %ls", path.c_str());
    return;
  }
  _sharedFrames = ImageResource::GetUseNewSetFrame() != 0;
  Init(sheet, 0, 0);
}

Image::Image(const std::u16string& name, bool allowDelete) : Debug(u"Image-IR", 0) {
  ImageResource* sheet = Resources::GetImageResource(name);
  if (!sheet) {
    DebugVar2(-1, u"No sprite sheet is registered as %ls", name.c_str());
    // The image is still counted and set up, but without a sheet its frame calls return false.
    Init(nullptr, 0, 0);
    return;
  }
  _sharedFrames = ImageResource::GetUseNewSetFrame() != 0;
  Init(sheet, 0, 0);
  if (allowDelete) sheet->AllowImageDelete(true);
  SetName(u"I-IR-" + sheet->GetName());
}

Image::Image(const Image& other) : Debug(u"Image-Copy", 0) {
  if (!other._sheet) {
    // A view of a plain canvas: the copy views the same canvas, which stays
    // its owner's.
    _canvas = other._canvas;
    // Marks the canvas as borrowed: the destructor deletes the canvas of an image that does not
    // share frames.
    _sharedFrames = true;
    Init(nullptr, 0, 0);
    return;
  }
  _sharedFrames = ImageResource::GetUseNewSetFrame() != 0;
  // Only the sheet and the frame position carry over; Init resets mirroring to off and alpha to
  // 255.
  Init(other._sheet, other._column, other._row);
  SetName(u"I-Copy-" + other._sheet->GetName());
}

Image::Image(Canvas* canvas, const Rectangle& r) : Debug(u"Image", 0) {
  _canvas = canvas;
  _srcRect = r;
  // Keeps the destructor from deleting the caller's canvas, which must outlive this image.
  _sharedFrames = true;
  Init(nullptr, 0, 0);
}

Image::Image(Canvas* canvas) : Debug(u"Image", 0) {
  _canvas = canvas;
  _sharedFrames = true;
  Init(nullptr, 0, 0);
}

Image::~Image() {
  if (_counted) --g_images;
  // The canvas may be the sheet itself, which is left to the separate test below so that it is not
  // deleted here.
  if ((_ownsCanvas || !_sharedFrames || _ownsFinalCanvas) && _canvas && _canvas != _sheet) delete _canvas;
  _canvas = nullptr;
  // Three things spare the sheet: this image is a cast member's copy, the sheet does not allow
  // deletion, or the registry still holds it.
  if (_sheet && !_castMemberCopy && _sheet->AllowImageDelete() && !_sheet->HeldByRegistry()) delete _sheet;
}

void Image::Init(ImageResource* sheet, int column, int row) {
  // The flag keeps a repeated Init from counting the same image twice.
  if (!_counted) {
    ++g_images;
    _counted = true;
  }
  _ownsCanvas = false;
  _ownsFinalCanvas = false;
  _sheet = sheet;
  if (sheet) {
    // A sheet that keeps no frame canvases has nothing to share, so the image falls back to a
    // private canvas whatever the global setting says.
    if (!sheet->KeepsFrameCanvases()) _sharedFrames = false;
    if (_sharedFrames) {
      // A new image has no canvas for the sheet to show a frame in; it starts
      // on the frame asked for all the same.
      if (_canvas) sheet->SetFrame(_canvas, column, row, false, false);
      _canvas = sheet->GetThisFrame(column, row);
    } else {
      _canvas = sheet->GetNewFrame(column, row, 0, false, false, 255);
      _ownsCanvas = true;
    }
  }
  _column = column;
  _row = row;
  _castMemberCopy = false;
  _mirrorH = false;
  _mirrorV = false;
  // The source area covers the whole canvas, and is 0 by 0 when there is none.
  _srcRect.Set(0, 0, static_cast<int16_t>(_canvas ? _canvas->GetW() : 0),
               static_cast<int16_t>(_canvas ? _canvas->GetH() : 0));
  _alpha = 255;
  _useRLE = false;
}

bool Image::SetFrame(int column, int row) {
  if (!_canvas || !_sheet) return false;
  // Stored before the sheet answers and not rolled back here if it refuses. The mirror setters
  // rely on these values to show the same frame again with new flags.
  _column = column;
  _row = row;
  const bool shown = _sheet->SetFrame(_canvas, _column, _row, _mirrorH, _mirrorV);
  if (shown && _sharedFrames) FinalizeCanvas();
  return shown;
}

bool Image::NextFrame() {
  if (!_canvas || !_sheet) return false;
  const bool shown = _sheet->NextFrame(_canvas, _column, _row);
  if (shown && _sharedFrames) FinalizeCanvas();
  return shown;
}

bool Image::PrevFrame() {
  if (!_canvas || !_sheet) return false;
  const bool shown = _sheet->PrevFrame(_canvas, _column, _row);
  if (shown && _sharedFrames) FinalizeCanvas();
  return shown;
}

void Image::FinalizeCanvas() {
  if (!_canvas || !_sheet) return;
  // Fetched first, because the old canvas it is read from may be deleted just below.
  Canvas* frame = _canvas->GetFrameCanvas();
  if (!frame) return;
  if (_ownsFinalCanvas) {
    if (_canvas != _sheet) delete _canvas;
    _canvas = nullptr;
    _ownsFinalCanvas = false;
  }
  // The shared frame will do when nothing is mirrored and no fade has to go into the pixels. At
  // alpha 128 a sheet in per-pixel format needs a copy, while another sheet does not.
  if (!_mirrorH && !_mirrorV && (!_sheet->IsPerPixelFormat() || _alpha == 255)) {
    _canvas = frame;
    return;
  }
  Canvas* copy = _sheet->GetNewFrame(_column, _row, 2, _mirrorH, _mirrorV, _alpha);
  // Without a separate copy the plain shared frame is shown, and _ownsFinalCanvas stays false so
  // that it is never deleted from here.
  if (!copy || copy == _sheet) {
    _canvas = frame;
    return;
  }
  _canvas = copy;
  // Hands the copy to this image: the next FinalizeCanvas or the destructor deletes it.
  _ownsFinalCanvas = true;
}

void Image::MirrorHorizontal(bool on) {
  if (_mirrorH == on) return;
  _mirrorH = on;
  SetFrame(_column, _row);
}

void Image::MirrorVertical(bool on) {
  if (_mirrorV == on) return;
  _mirrorV = on;
  SetFrame(_column, _row);
}

// Sets both flags before a single redraw, and redraws even when neither has changed.
void Image::SetBothHV(bool h, bool v) {
  _mirrorH = h;
  _mirrorV = v;
  SetFrame(_column, _row);
}

void Image::SetAlpha(int a) {
  // Stored before the SetFrame call below, since FinalizeCanvas builds the faded copy from it.
  _alpha = a;
  if (!_canvas) return;
  SDL_Surface* surface = _canvas->GetSurface();
  if (surface && (surface->flags & SDL_SRCALPHA)) {
    _canvas->SetPerPixelAlpha(a);
    _canvas->SetAlpha(a);
    // Frames in the sheet's own format carry the fade in their pixels.
    if (_sheet && _sheet->IsPerPixelFormat()) SetFrame(_column, _row);
    return;
  }
  _canvas->SetAlpha(a);
}

void Image::UseTransparency(bool on, bool rle) {
  _useRLE = rle;
  if (_canvas) _canvas->UseTransparency(on, rle);
  // In shared mode the sheet is changed too, so other images that share its frames are affected.
  if (_sharedFrames && _sheet) _sheet->SetAllTransparency(on, rle);
}

void Image::UseTransparency(Color& col, bool rle) {
  _useRLE = rle;
  if (_canvas) _canvas->SetColorKey(col, rle);
  if (_sharedFrames && _sheet) _sheet->SetAllTransparency(col, rle);
}

void Image::Blit(Canvas* target, int x, int y) {
  if (!_canvas || !target) return;
  // Remembers where the image was last drawn, in the source's size. Coordinates are cut to 16
  // bits, as SDL's rectangles hold no more.
  _dstRect.Set(static_cast<int16_t>(x), static_cast<int16_t>(y), _srcRect.w, _srcRect.h);
  target->Blit(_dstRect, *_canvas, _srcRect);
}

void Image::BlitWithin(Canvas* target, int x, int y, const Rectangle& area) {
  if (!_canvas || !target || !target->GetSurface()) return;
  SDL_Surface* dst = target->GetSurface();
  // The visible part is where the image, the area and the target surface overlap.
  const int left = std::max({x, static_cast<int>(area.x), 0});
  const int top = std::max({y, static_cast<int>(area.y), 0});
  const int right = std::min({x + _srcRect.w, area.x + area.w, dst->w});
  const int bottom = std::min({y + _srcRect.h, area.y + area.h, dst->h});
  const SDL_Rect& clip = dst->clip_rect;
  const bool clipHolds = clip.x <= left && clip.y <= top && clip.x + clip.w >= right && clip.y + clip.h >= bottom;
  // A wide screen shifts what is drawn and the special alpha blit clips its
  // own way: those take the clipped whole.
  if (!clipHolds || !SDL_VideoWrapper::PlainBlit(_canvas->GetSurface(), dst)) {
    Rectangle within(area);
    CanvasClip clipped(target, &within);
    Blit(target, x, y);
    return;
  }
  // Set before the empty test, so the recorded place is that of the whole image, as after a plain
  // Blit, even when nothing shows.
  _dstRect.Set(static_cast<int16_t>(x), static_cast<int16_t>(y), _srcRect.w, _srcRect.h);
  // An empty overlap must stop here: a width of -10 would become 65526 as an unsigned 16-bit
  // number.
  if (right <= left || bottom <= top) return;
  const Rectangle part(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right - left),
                       static_cast<int16_t>(bottom - top));
  // Moves the source by what was cut off. An image 100 wide at x 50, in an area from 80 to 120, is
  // read from column 30 for 40 columns.
  const Rectangle from(static_cast<int16_t>(_srcRect.x + left - x), static_cast<int16_t>(_srcRect.y + top - y), part.w,
                       part.h);
  SDL_Surface* source = _canvas->GetSurface();
  // Both areas are already inside their surfaces and the clip: SDL's own
  // clipping would only find that again.
  const bool inside = from.x >= 0 && from.y >= 0 && from.x + from.w <= source->w && from.y + from.h <= source->h;
  // SDL_LowerBlit does no clipping and no lock check of its own, so both are settled here; other
  // cases take the ordinary blit.
  if (inside && !source->locked && !dst->locked) {
    SDL_Rect src{from.x, from.y, static_cast<Uint16>(from.w), static_cast<Uint16>(from.h)};
    SDL_Rect to{part.x, part.y, static_cast<Uint16>(part.w), static_cast<Uint16>(part.h)};
    SDL_LowerBlit(source, &src, dst, &to);
    return;
  }
  target->Blit(part, source, from);
}

void Image::RawBlit(Canvas* target, int x, int y) {
  if (!_canvas || !target) return;
  _dstRect.Set(static_cast<int16_t>(x), static_cast<int16_t>(y), _srcRect.w, _srcRect.h);
  target->RawBlit(_dstRect, *_canvas, _srcRect);
}

void Image::Blit(SDL_Surface* s, int x, int y) {
  if (!_canvas || !s) return;
  SDL_Rect from = *_srcRect.SdlRect();
  // The size is left at 0 because SDL takes it from the source rectangle. _dstRect is not updated
  // on this path.
  SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_VideoWrapper::SDL_UpperBlit(_canvas->GetSurface(), &from, s, &at);
}

void Image::RawBlit(SDL_Surface* s, int x, int y) {
  if (!_canvas || !s) return;
  // Passes the canvas's surface without _srcRect, unlike the blit onto a Canvas.
  _canvas->RawBlit(_canvas->GetSurface(), s, x, y);
}

void Image::BlitInto(Image* img, int x, int y) {
  if (!_canvas || !img || !img->_canvas) return;
  _canvas->DrawOver(*img->_canvas, x, y);
}

int Image::GetSurfaceW() const { return _canvas ? _canvas->GetW() : 0; }
int Image::GetSurfaceH() const { return _canvas ? _canvas->GetH() : 0; }

int Image::GetFrameW() const {
  const int columns = _sheet ? _sheet->GetNumFrames() : 1;
  // A count of 0 yields 0 instead of a division by zero; 320 pixels over 8 columns yield 40.
  return columns > 0 ? _srcRect.w / columns : 0;
}

int Image::GetFrameH() const {
  const int rows = _sheet ? _sheet->GetNumRows() : 1;
  return rows > 0 ? _srcRect.h / rows : 0;
}

int Image::GetNumFrames() const {
  if (!_canvas) return 0;
  // A plain canvas counts as one frame, and an image without a canvas as none.
  return _sheet ? _sheet->GetNumFrames() : 1;
}

int Image::GetNumRows() const {
  if (!_canvas) return 0;
  return _sheet ? _sheet->GetNumRows() : 1;
}

void Image::SetFrames(int columns, int rows) {
  // Changes the sheet for whoever else uses it; this image's canvas, frame position and source
  // area are not refreshed here.
  if (_sheet) _sheet->InitResource(columns, rows);
}
