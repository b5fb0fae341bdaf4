#pragma once
// A size in pixels.

class Dimension {
 public:
  // What Shape() reports.
  enum ShapeKind { kNoShape = 0, kWide = 1, kTall = 2, kSquare = 3 };

  Dimension() = default;
  Dimension(int w, int h) : w(w), h(h) {}
  Dimension(const Dimension& other) = default;
  Dimension& operator=(const Dimension& other) = default;
  virtual ~Dimension() = default;

  Dimension& Set(int nw, int nh);
  Dimension& Copy(const Dimension& d);

  bool operator==(const Dimension& d) const { return w == d.w && h == d.h; }
  bool operator!=(const Dimension& d) const { return !(*this == d); }

  bool IsEmpty() const { return w <= 0 || h <= 0; }
  // 0 empty, 1 wider than tall, 2 taller than wide, 3 square.
  int Shape() const;

  int w = 0;
  int h = 0;
};
