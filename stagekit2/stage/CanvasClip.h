#pragma once
// Keeps a canvas's clip rectangle across a paint that clips elsewhere, and
// puts it back when it goes.
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/stage/Canvas.h"

class CanvasClip {
 public:
  // Keeps the clip as it is for now.
  explicit CanvasClip(Canvas* canvas) : _canvas(canvas), _saved(canvas->GetClipRect()) {}
  // Clips to r (null: the whole canvas) until it goes.
  CanvasClip(Canvas* canvas, Rectangle* r) : CanvasClip(canvas) { _canvas->SetClipRect(r); }
  ~CanvasClip() { _canvas->SetClipRect(_saved); }
  CanvasClip(const CanvasClip&) = delete;
  CanvasClip& operator=(const CanvasClip&) = delete;

 private:
  Canvas* _canvas;
  Rectangle _saved;
};
