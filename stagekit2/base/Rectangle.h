#pragma once
// A screen rectangle in 16-bit coordinates (it is handed to SDL as an
// SDL_Rect), which also serves as a dirty rectangle: the stage's list counts
// its repaint count down once per painted frame, so a new rectangle is
// repainted on two successive frames.
#include <SDL/SDL_video.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"

class RectangleSpares;

class Rectangle {
 public:
  static constexpr int16_t kNewRepaintCount = 2;

  Rectangle() = default;
  Rectangle(int16_t x, int16_t y, int16_t w, int16_t h) : x(x), y(y), w(w), h(h) {}
  // Copies take x, y, w and h; the copy starts its own repaint count.
  // (The small ones are defined here: a frame copies and sets rectangles by the hundred.)
  Rectangle(const Rectangle& other) : x(other.x), y(other.y), w(other.w), h(other.h) {}
  // A null pointer gives the empty rectangle.
  explicit Rectangle(const Rectangle* other);
  explicit Rectangle(const SDL_Rect& r);
  explicit Rectangle(const SDL_Rect* r);
  // Whole-number coordinates and size, each cut to the 16 bits kept.
  static Rectangle Narrowed(int x, int y, int w, int h) {
    return Rectangle(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                     static_cast<int16_t>(h));
  }
  virtual ~Rectangle() = default;

  // Assignment and Copy take x, y, w and h and keep this rectangle's count.
  Rectangle& operator=(const Rectangle& other) { return Copy(other); }
  Rectangle& Copy(const Rectangle& other) { return Set(other.x, other.y, other.w, other.h); }

  Rectangle& Set(int16_t nx, int16_t ny, int16_t nw, int16_t nh) {
    x = nx;
    y = ny;
    w = nw;
    h = nh;
    return *this;
  }
  Rectangle& SetPoint(int16_t nx, int16_t ny) {
    x = nx;
    y = ny;
    return *this;
  }
  Rectangle& SetDim(int16_t nw, int16_t nh);
  Rectangle& SetEmpty();
  bool IsEmpty() const { return w <= 0 || h <= 0; }

  // Move sets the top-left corner; Offset moves by an amount.
  Rectangle& Move(int16_t nx, int16_t ny);
  Rectangle& Move(const Pt& p);
  Rectangle& Offset(int16_t dx, int16_t dy);
  Rectangle& Offset(const Pt& p);
  Rectangle& operator+=(const Pt& p);
  Rectangle& operator-=(const Pt& p);
  Rectangle operator+(const Pt& p) const;
  Rectangle operator-(const Pt& p) const;

  // Grows or shrinks the size.
  Rectangle operator+(const Dimension& d) const;
  Rectangle operator-(const Dimension& d) const;

  // Union: the smallest rectangle holding both, empty operands included.
  Rectangle operator+(const Rectangle& r) const;
  Rectangle& operator+=(const Rectangle& r);
  Rectangle& Union(const Rectangle& r);
  // Intersection: the common area, or (0, 0, 0, 0).
  Rectangle operator-(const Rectangle& r) const;
  Rectangle& operator-=(const Rectangle& r);
  Rectangle& Intersect(const Rectangle& r);

  // The repaint count is not compared.
  bool operator==(const Rectangle& r) const;
  bool operator!=(const Rectangle& r) const { return !(*this == r); }

  operator Pt() const { return Pt(x, y); }

  // The rectangle as an SDL_Rect, in storage this rectangle keeps; the next
  // call overwrites it. A negative size reaches SDL as 0, not as 65535-odd.
  SDL_Rect* SdlRect();

  // Left and top edges inside, right and bottom edges outside.
  bool Contains(int16_t px, int16_t py) const;
  bool Contains(const Pt& p) const;
  // The point forced into the rectangle.
  Pt Clip(const Pt& p) const;
  // The point wrapped around the rectangle like a torus; (0, 0) when empty.
  Pt Wrap(const Pt& p) const;

  // Overlap in which touching edges count; the integer has no effect.
  // (Asked thousands of times a frame: defined here, to be inlined.)
  bool QuickIntersects(const Rectangle& other, int unused = 0) const {
    return x <= other.x + other.w && y <= other.y + other.h && x + w >= other.x && y + h >= other.y;
  }
  // Pixel-inclusive overlap of a and b; this rectangle plays no part. The
  // eight integers have no effect. (Defined here: the stage asks it for
  // every member against the dirty rectangles each frame.)
  bool Intersects(const Rectangle& a, const Rectangle& b, int = 0, int = 0, int = 0, int = 0, int = 0, int = 0,
                  int = 0, int = 0) const {
    return SpansOverlap(a.x, a.w, b.x, b.w) && SpansOverlap(a.y, a.h, b.y, b.h);
  }
  bool Intersects(const Rectangle& b, int = 0, int = 0, int = 0, int = 0, int = 0, int = 0, int = 0,
                  int = 0) const {
    return Intersects(*this, b);
  }

  // Merges every two rectangles of the list, followed by copies of `more`,
  // that touch (QuickIntersects) into their union, again until no two touch.
  // A group that ends as one rectangle is kept in the place of its first
  // member, with that one's repaint count (a copy of `more` has a new
  // count); the others are deleted. Null entries stay where they are.
  // With spares, the rectangles let go of go there and new ones come from it.
  static void MergeTouching(std::vector<Rectangle*>& list, const std::vector<Rectangle>& more = {},
                            RectangleSpares* spares = nullptr);

  // The process-wide screen size (0 x 0 until a stage sets it).
  static void SetScreenWH(int width, int height);
  // (Defined here: asked of every rectangle and member every frame.)
  bool OnScreen() const { return x < s_screenW && y < s_screenH && x + w > 0 && y + h > 0 && w > 0 && h > 0; }

  int16_t x = 0;
  int16_t y = 0;
  int16_t w = 0;
  int16_t h = 0;
  int16_t repaintCount = kNewRepaintCount;

 private:
  static inline std::atomic<int> s_screenW{0};
  static inline std::atomic<int> s_screenH{0};

  // Whether the columns (or rows) start..start+len-1 of the narrower span touch
  // those of the wider one; the first span counts as narrower on a tie.
  static bool SpansOverlap(int aStart, int aLen, int bStart, int bLen) {
    const bool aNarrower = aLen <= bLen;
    const int nStart = aNarrower ? aStart : bStart;
    const int nLen = aNarrower ? aLen : bLen;
    const int wStart = aNarrower ? bStart : aStart;
    const int wLen = aNarrower ? bLen : aLen;
    const int wLast = wStart + wLen - 1;
    const int nLast = nStart + nLen - 1;
    return (nStart >= wStart && nStart <= wLast) || (nLast >= wStart && nLast <= wLast);
  }
  // An operator's result, returned without a copy so it keeps the count given.
  Rectangle(int left, int top, int width, int height, int16_t count);

  SDL_Rect m_sdlRect{};
};

// A point plus a rectangle is the rectangle plus the point; the point-first
// difference is the rectangle moved by the negated point.
Rectangle operator+(const Pt& p, const Rectangle& r);
Rectangle operator-(const Pt& p, const Rectangle& r);
