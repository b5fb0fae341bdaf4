#include "stagekit2/base/Rectangle.h"

#include <algorithm>
#include <cstdint>

#include "stagekit2/base/RectangleSpares.h"

namespace {

// Stores a 32-bit result in a 16-bit field the way the field always has: modulo 2^16.
int16_t To16(int v) { return static_cast<int16_t>(v); }

// Wraps v into [start, start + len) for len > 0.
int WrapInto(int v, int start, int len) {
  int64_t offset = (static_cast<int64_t>(v) - start) % len;
  if (offset < 0) offset += len;
  return static_cast<int>(start + offset);
}

// A rectangle of a merge, packed.
struct Box {
  int16_t x, y, w, h;
  uint32_t first;  // below the list's size: in the list; above: a value after it
  bool absorbed;
};

// Sorts from into to by left edge, keeping the order of equal edges: two
// counting passes over the bytes of the edge (made unsigned), cheaper than a
// comparison sort for the hundred rectangles of a frame.
void SortByLeft(std::vector<Box>& from, std::vector<Box>& to) {
  const auto edge = [](const Box& b) { return static_cast<uint16_t>(b.x ^ 0x8000); };
  uint32_t low[257] = {}, high[257] = {};
  for (const Box& b : from) {
    ++low[(edge(b) & 0xFF) + 1];
    ++high[(edge(b) >> 8) + 1];
  }
  for (int i = 0; i < 256; ++i) {
    low[i + 1] += low[i];
    high[i + 1] += high[i];
  }
  for (const Box& b : from) to[low[edge(b) & 0xFF]++] = b;
  for (const Box& b : to) from[high[edge(b) >> 8]++] = b;
  to.swap(from);
}

}  // namespace

Rectangle::Rectangle(const Rectangle* other) {
  if (other) Copy(*other);
}

Rectangle::Rectangle(const SDL_Rect& r) : x(r.x), y(r.y), w(static_cast<int16_t>(r.w)), h(static_cast<int16_t>(r.h)) {}

Rectangle::Rectangle(const SDL_Rect* r) {
  if (r) *this = Rectangle(*r);
}

Rectangle::Rectangle(int left, int top, int width, int height, int16_t count)
    : x(To16(left)), y(To16(top)), w(To16(width)), h(To16(height)), repaintCount(count) {}

Rectangle& Rectangle::SetDim(int16_t nw, int16_t nh) {
  w = nw;
  h = nh;
  return *this;
}

Rectangle& Rectangle::SetEmpty() {
  Set(0, 0, 0, 0);
  repaintCount = kNewRepaintCount;
  return *this;
}

Rectangle& Rectangle::Move(int16_t nx, int16_t ny) { return SetPoint(nx, ny); }

Rectangle& Rectangle::Move(const Pt& p) { return SetPoint(To16(p.x), To16(p.y)); }

Rectangle& Rectangle::Offset(int16_t dx, int16_t dy) { return SetPoint(To16(x + dx), To16(y + dy)); }

Rectangle& Rectangle::Offset(const Pt& p) { return SetPoint(To16(x + p.x), To16(y + p.y)); }

Rectangle& Rectangle::operator+=(const Pt& p) { return Offset(p); }

Rectangle& Rectangle::operator-=(const Pt& p) { return Offset(-p); }

Rectangle Rectangle::operator+(const Pt& p) const { return Rectangle(*this) += p; }

Rectangle Rectangle::operator-(const Pt& p) const { return Rectangle(*this) -= p; }

Rectangle Rectangle::operator+(const Dimension& d) const { return Rectangle(x, y, To16(w + d.w), To16(h + d.h)); }

Rectangle Rectangle::operator-(const Dimension& d) const { return Rectangle(x, y, To16(w - d.w), To16(h - d.h)); }

Rectangle Rectangle::operator+(const Rectangle& r) const {
  const int left = std::min<int>(x, r.x);
  const int top = std::min<int>(y, r.y);
  const int right = std::max(x + w, r.x + r.w);
  const int bottom = std::max(y + h, r.y + r.h);
  if (right - left <= 0 || bottom - top <= 0) return Rectangle();
  return Rectangle(left, top, right - left, bottom - top, std::max(repaintCount, r.repaintCount));
}

Rectangle& Rectangle::operator+=(const Rectangle& r) { return Copy(*this + r); }

Rectangle& Rectangle::Union(const Rectangle& r) { return *this += r; }

Rectangle Rectangle::operator-(const Rectangle& r) const {
  const int left = std::max<int>(x, r.x);
  const int top = std::max<int>(y, r.y);
  const int right = std::min(x + w, r.x + r.w);
  const int bottom = std::min(y + h, r.y + r.h);
  if (right - left <= 0 || bottom - top <= 0) return Rectangle();
  return Rectangle(left, top, right - left, bottom - top, kNewRepaintCount);
}

Rectangle& Rectangle::operator-=(const Rectangle& r) { return Copy(*this - r); }

Rectangle& Rectangle::Intersect(const Rectangle& r) { return *this -= r; }

bool Rectangle::operator==(const Rectangle& r) const { return x == r.x && y == r.y && w == r.w && h == r.h; }

SDL_Rect* Rectangle::SdlRect() {
  m_sdlRect.x = x;
  m_sdlRect.y = y;
  m_sdlRect.w = static_cast<Uint16>(std::max<int16_t>(w, 0));
  m_sdlRect.h = static_cast<Uint16>(std::max<int16_t>(h, 0));
  return &m_sdlRect;
}

bool Rectangle::Contains(int16_t px, int16_t py) const {
  const int16_t dx = To16(px - x);
  const int16_t dy = To16(py - y);
  return dx >= 0 && dy >= 0 && dx < w && dy < h;
}

bool Rectangle::Contains(const Pt& p) const { return Contains(To16(p.x), To16(p.y)); }

Pt Rectangle::Clip(const Pt& p) const {
  int px = std::max<int>(p.x, x);
  int py = std::max<int>(p.y, y);
  if (px >= x + w) px = x + w - 1;
  if (py >= y + h) py = y + h - 1;
  return Pt(px, py);
}

Pt Rectangle::Wrap(const Pt& p) const {
  if (w <= 0 || h <= 0) return Pt(0, 0);
  return Pt(WrapInto(p.x, x, w), WrapInto(p.y, y, h));
}

// Whatever order the touching pairs are taken in, the groups come out the
// same (a union only grows, so two that touch once stay in one group): the
// pairs are found by a sweep over the rectangles sorted by their left edge,
// on packed copies, instead of trying every pair of pointers again after
// each change. A frame of a busy stage brings a hundred rectangles, and most
// of them are absorbed: those still to come are merged as values.
void Rectangle::MergeTouching(std::vector<Rectangle*>& list, const std::vector<Rectangle>& more,
                              RectangleSpares* spares) {
  // Without spares of the caller's, what the merge lets go of is freed at its end.
  RectangleSpares ownSpares;
  RectangleSpares& pool = spares ? *spares : ownSpares;
  const size_t total = list.size() + more.size();
  if (total < 2) {
    for (const Rectangle& r : more) list.push_back(pool.Copy(r));
    return;
  }
  // The work lists keep their room from frame to frame.
  thread_local std::vector<Box> gathered, boxes;
  thread_local std::vector<const Box*> groupAt;
  gathered.clear();
  for (size_t i = 0; i < list.size(); ++i)
    if (const Rectangle* r = list[i]) gathered.push_back(Box{r->x, r->y, r->w, r->h, static_cast<uint32_t>(i), false});
  for (size_t k = 0; k < more.size(); ++k) {
    const Rectangle& r = more[k];
    gathered.push_back(Box{r.x, r.y, r.w, r.h, static_cast<uint32_t>(list.size() + k), false});
  }
  boxes.resize(gathered.size());
  SortByLeft(gathered, boxes);
  const auto touch = [](const Box& a, const Box& b) {
    return a.x <= b.x + b.w && a.y <= b.y + b.h && a.x + a.w >= b.x && a.y + a.h >= b.y;
  };
  // As operator+ (the union, or nothing when it has no area) on the packed copies.
  const auto absorb = [](Box& a, const Box& b) {
    const int left = std::min<int>(a.x, b.x), top = std::min<int>(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    const bool some = right - left > 0 && bottom - top > 0;
    a.x = some ? To16(left) : 0;
    a.y = some ? To16(top) : 0;
    a.w = some ? To16(right - left) : 0;
    a.h = some ? To16(bottom - top) : 0;
    a.first = std::min(a.first, b.first);
  };
  // A union keeps the left edge of the one that absorbs (it is never right of
  // the other), so the order holds through every pass.
  bool changed = true;
  while (changed && boxes.size() > 1) {
    changed = false;
    for (size_t a = 0; a < boxes.size(); ++a) {
      if (boxes[a].absorbed) continue;
      // Sorted by x: the first one starting past a's right edge ends the candidates.
      for (size_t b = a + 1; b < boxes.size() && boxes[b].x <= boxes[a].x + boxes[a].w; ++b) {
        if (boxes[b].absorbed || !touch(boxes[a], boxes[b])) continue;
        absorb(boxes[a], boxes[b]);
        boxes[b].absorbed = true;
        changed = true;
      }
    }
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Box& box) { return box.absorbed; }),
                boxes.end());
  }
  // Each group in the place of its first member: list entries stay where
  // they are, the rest follow in their order.
  groupAt.assign(total, nullptr);
  for (const Box& group : boxes) groupAt[group.first] = &group;
  const size_t listed = list.size();
  size_t kept = 0;
  for (size_t i = 0; i < listed; ++i) {
    const Box* group = groupAt[i];
    if (list[i] && !group) {
      pool.Give(list[i]);
      continue;
    }
    if (group) list[i]->Set(group->x, group->y, group->w, group->h);
    list[kept++] = list[i];
  }
  list.resize(kept);
  // Only what stands for a group of its own becomes a rectangle on the heap.
  for (size_t at = listed; at < total; ++at) {
    const Box* group = groupAt[at];
    if (!group) continue;
    Rectangle* r = pool.Copy(more[at - listed]);
    r->Set(group->x, group->y, group->w, group->h);
    list.push_back(r);
  }
}

void Rectangle::SetScreenWH(int width, int height) {
  s_screenW = width;
  s_screenH = height;
}

Rectangle operator+(const Pt& p, const Rectangle& r) { return r + p; }

Rectangle operator-(const Pt& p, const Rectangle& r) { return r - p; }
