#pragma once
// An integer point. Arithmetic wraps like the 32-bit registers it was tuned
// on (no overflow checks), so no value of a caller's point is undefined.

class Pt {
 public:
  Pt() = default;
  Pt(int x, int y) : x(x), y(y) {}
  Pt(const Pt& other) = default;
  Pt& operator=(const Pt& other) = default;
  virtual ~Pt() = default;

  Pt& Set(int nx, int ny);
  Pt& Copy(const Pt& p);
  // Moves by (dx, dy), not to it.
  Pt& Move(int dx, int dy);
  Pt& Add(const Pt& p);
  Pt& Subtract(const Pt& p);
  Pt& Scale(int n);

  Pt& operator+=(const Pt& p);
  Pt& operator-=(const Pt& p);
  Pt& operator*=(int n);
  // Truncates toward zero. A divisor of 0 gives (0, 0) rather than a crash.
  Pt& operator/=(int n);

  Pt operator+(const Pt& p) const;
  Pt operator-(const Pt& p) const;
  Pt operator*(int n) const;
  Pt operator/(int n) const;
  Pt operator-() const;
  Pt operator+() const;

  bool operator==(const Pt& p) const { return x == p.x && y == p.y; }
  bool operator!=(const Pt& p) const { return !(*this == p); }

  int x = 0;
  int y = 0;
};

Pt operator*(int n, const Pt& p);
