#pragma once
// The library's software image warper. Each operation takes a surface, never
// changes it, and returns a new surface that the caller owns and frees: the
// source drawn through perspective-correct textured triangles (page turns,
// centre warps, a bent corner) or a per-pixel effect (pixelation, tints,
// greying, channel fades, dissolve, alpha fade, smoothing).
//
// The pixel work is done on 32-bit pixels; a source of another depth is
// worked on through a 32-bit copy, so no loop walks past its buffer.
#include <SDL/SDL.h>

#include "stagekit2/core/Debug.h"

class Color;
class Rectangle;

// One vertex: destination position (x, y), depth z (1 is the image plane,
// larger is farther) and source position (u, v), all in pixels.
struct FVF {
  float x, y, z, u, v;
};

class TextureMap : public Debug {
 public:
  TextureMap();
  ~TextureMap() override;

  // A blank destination large enough for the source and every vertex, filled
  // with the source's top-left pixel (which is also its colour key when the
  // source has one).
  SDL_Surface* CloneSurface(SDL_Surface* src, const FVF* vertices, int count);

  // Warp around the centre: kind 5 pulls, kind 6 pushes, any other kind draws
  // four flaps apart. amount 0 to 99.
  SDL_Surface* DrawQuadTriangles(int amount, SDL_Surface* src, int kind);
  // Page turns around the horizontal and the vertical centre line, seen from
  // distance; a back flip shows the far side upside down / mirrored.
  SDL_Surface* RotateOnXAxis(int degree, int distance, SDL_Surface* src, bool backFlip, Rectangle* clip = nullptr);
  SDL_Surface* RotateOnYAxis(int degree, int distance, SDL_Surface* src, bool backFlip, Rectangle* clip = nullptr);
  // The top-left corner bent inward; amount 0 to 99. The corner argument does
  // not change the drawing.
  SDL_Surface* DrawCornerBend(int amount, SDL_Surface* src, int corner);

  SDL_Surface* DrawPixelate(int blockSize, SDL_Surface* src, int unused);
  SDL_Surface* DrawFuzzyPoint(int amount, SDL_Surface* src, const Color& tint, int keep);
  SDL_Surface* DrawColorOrAlpha(int amount, SDL_Surface* src, int kind);
  SDL_Surface* SmoothSurface(SDL_Surface* src);

  // Not 0: the page turns draw four triangles around the centre instead of two.
  static void UseCenterInXYTransform(int on);

 private:
  // The mesh of a geometric operation, drawn onto a blank destination. The
  // vertices are moved so that none lies above or left of the destination.
  SDL_Surface* DrawMesh(SDL_Surface* src32, FVF* vertices, int count, const int (*triangles)[3], int triangleCount,
                        const Rectangle* clip);
  SDL_Surface* PlainCopy(SDL_Surface* src32);
  // A page turn's mesh: the four corners (bottom-left, top-left, top-right,
  // bottom-right) and the centre, drawn as four triangles around the centre
  // or, with the centre switched off, as two.
  SDL_Surface* DrawPage(SDL_Surface* src32, FVF* corners, const Rectangle* clip);

  static int s_useCenterInXYTransform;
};
