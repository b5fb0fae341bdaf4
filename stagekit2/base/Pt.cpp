/*
 * Does the integer point arithmetic. Every change to a point ends in Set, after both new
 * coordinates are worked out. Sums, differences and products are computed unsigned, so they wrap
 * modulo 2^32. The two-operand member operators run the compound ones on a copy.
 */
#include "stagekit2/base/Pt.h"

#include <climits>

namespace {

// Two's-complement arithmetic without the undefined behaviour of signed overflow.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int WrapSub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
int WrapMul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }
// n must not be 0; operator/= rules that out before calling. -7 / 2 gives -3.
int WrapDiv(int a, int n) {
  if (n == -1) return WrapSub(0, a);  // INT_MIN / -1 would trap
  return a / n;
}

}  // namespace

Pt& Pt::Set(int nx, int ny) {
  x = nx;
  y = ny;
  return *this;
}

Pt& Pt::Copy(const Pt& p) { return Set(p.x, p.y); }

Pt& Pt::Move(int dx, int dy) { return Set(WrapAdd(x, dx), WrapAdd(y, dy)); }

Pt& Pt::Add(const Pt& p) { return Move(p.x, p.y); }

// Set gets both differences ready-made, so p may be this very point: the result is then (0, 0).
Pt& Pt::Subtract(const Pt& p) { return Set(WrapSub(x, p.x), WrapSub(y, p.y)); }

Pt& Pt::Scale(int n) { return Set(WrapMul(x, n), WrapMul(y, n)); }

Pt& Pt::operator+=(const Pt& p) { return Add(p); }

Pt& Pt::operator-=(const Pt& p) { return Subtract(p); }

Pt& Pt::operator*=(int n) { return Scale(n); }

Pt& Pt::operator/=(int n) {
  if (n == 0) return Set(0, 0);
  return Set(WrapDiv(x, n), WrapDiv(y, n));
}

Pt Pt::operator+(const Pt& p) const { return Pt(*this) += p; }

Pt Pt::operator-(const Pt& p) const { return Pt(*this) -= p; }

Pt Pt::operator*(int n) const { return Pt(*this) *= n; }

Pt Pt::operator/(int n) const { return Pt(*this) /= n; }

// Negating INT_MIN wraps back to INT_MIN.
Pt Pt::operator-() const { return Pt(WrapSub(0, x), WrapSub(0, y)); }

Pt Pt::operator+() const { return *this; }

Pt operator*(int n, const Pt& p) { return p * n; }
