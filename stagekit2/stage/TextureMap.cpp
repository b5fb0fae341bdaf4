#include "stagekit2/stage/TextureMap.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/stage/TexelRun.h"

int TextureMap::s_useCenterInXYTransform = 1;

namespace {
const bool s_centerOptionRead = ConfigFileGame::AddOptionsReader(
    [](const ConfigFileGame& options) { TextureMap::UseCenterInXYTransform(options._useCenterInXYTransform); });
}  // namespace

namespace {

constexpr float kPi = 3.14159f;

// The source as 32-bit pixels: the surface itself, or a 32-bit copy that
// lives as long as this holder.
class Source32 {
 public:
  explicit Source32(SDL_Surface* src) {
    if (src && src->format->BytesPerPixel != 4) _copy = SurfacePixels::Copy32(src);
    _surface = _copy ? _copy : (src && src->format->BytesPerPixel == 4 ? src : nullptr);
  }
  ~Source32() { SDL_VideoWrapper::SDL_FreeSurface(_copy); }
  Source32(const Source32&) = delete;
  Source32& operator=(const Source32&) = delete;
  SDL_Surface* Get() const { return _surface; }

 private:
  SDL_Surface* _copy = nullptr;
  SDL_Surface* _surface = nullptr;
};

// Per-triangle constants: 1/z, u/z and v/z at the vertices and their
// derivatives by screen x and y.
struct Gradients {
  float oneOverZ[3], uOverZ[3], vOverZ[3];
  float dOneOverZdX, dOneOverZdY, dUOverZdX, dUOverZdY, dVOverZdX, dVOverZdY;

  // False for a triangle without area, which draws nothing.
  bool Init(const FVF* const v[3]) {
    const float denominator = (v[1]->x - v[2]->x) * (v[0]->y - v[2]->y) - (v[0]->x - v[2]->x) * (v[1]->y - v[2]->y);
    if (std::fabs(denominator) < 1e-6f) return false;
    const float d = 1.0f / denominator;
    for (int i = 0; i < 3; ++i) {
      oneOverZ[i] = 1.0f / v[i]->z;
      uOverZ[i] = v[i]->u * oneOverZ[i];
      vOverZ[i] = v[i]->v * oneOverZ[i];
    }
    auto ddx = [&](const float* q) {
      return d * ((q[1] - q[2]) * (v[0]->y - v[2]->y) - (q[0] - q[2]) * (v[1]->y - v[2]->y));
    };
    auto ddy = [&](const float* q) {
      return -d * ((q[1] - q[2]) * (v[0]->x - v[2]->x) - (q[0] - q[2]) * (v[1]->x - v[2]->x));
    };
    dOneOverZdX = ddx(oneOverZ);
    dOneOverZdY = ddy(oneOverZ);
    dUOverZdX = ddx(uOverZ);
    dUOverZdY = ddy(uOverZ);
    dVOverZdX = ddx(vOverZ);
    dVOverZdY = ddy(vOverZ);
    return true;
  }
};

// One edge from an upper vertex A to a lower vertex B, stepped a scanline at a time.
struct Edge {
  float x = 0, xStep = 0;
  int y = 0, height = 0;
  float oneOverZ = 0, oneOverZStep = 0;
  float uOverZ = 0, uOverZStep = 0;
  float vOverZ = 0, vOverZStep = 0;

  Edge(const Gradients& g, const FVF* const v[3], int top, int bottom) {
    const FVF& a = *v[top];
    const FVF& b = *v[bottom];
    y = static_cast<int>(std::ceil(a.y));
    height = static_cast<int>(std::ceil(b.y)) - y;
    if (height <= 0) return;
    const float yPrestep = y - a.y;
    const float dy = b.y - a.y;
    xStep = (b.x - a.x) / dy;
    x = a.x + (b.x - a.x) * yPrestep / dy;
    const float xPrestep = x - a.x;
    oneOverZ = g.oneOverZ[top] + yPrestep * g.dOneOverZdY + xPrestep * g.dOneOverZdX;
    oneOverZStep = xStep * g.dOneOverZdX + g.dOneOverZdY;
    uOverZ = g.uOverZ[top] + yPrestep * g.dUOverZdY + xPrestep * g.dUOverZdX;
    uOverZStep = xStep * g.dUOverZdX + g.dUOverZdY;
    vOverZ = g.vOverZ[top] + yPrestep * g.dVOverZdY + xPrestep * g.dVOverZdX;
    vOverZStep = xStep * g.dVOverZdX + g.dVOverZdY;
  }

  void Step() {
    x += xStep;
    ++y;
    --height;
    oneOverZ += oneOverZStep;
    uOverZ += uOverZStep;
    vOverZ += vOverZStep;
  }
};

// The pixels of each row that the triangles wrote, as spans [xs, xe), so
// that only the rest needs the blank fill.
class Coverage {
 public:
  void Add(int y, int xs, int xe) { _spans.push_back({y, xs, xe}); }

  // Calls fill(y, from, to) for every run of pixels that no span covers.
  template <class Fill>
  void Gaps(int w, int h, Fill fill) const {
    // The spans grouped by row (a counting sort), then ordered by start.
    std::vector<int> start(h + 1, 0);
    for (const Span& s : _spans) ++start[s.y + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> next(start.begin(), start.end() - 1);
    std::vector<Span> byRow(_spans.size());
    for (const Span& s : _spans) byRow[next[s.y]++] = s;
    for (int y = 0; y < h; ++y) {
      const auto begin = byRow.begin() + start[y], end = byRow.begin() + start[y + 1];
      std::sort(begin, end, [](const Span& a, const Span& b) { return a.xs < b.xs; });
      int x = 0;
      for (auto s = begin; s != end; ++s) {
        if (s->xs > x) fill(y, x, s->xs);
        x = std::max(x, s->xe);
      }
      if (x < w) fill(y, x, w);
    }
  }

 private:
  struct Span {
    int y, xs, xe;
  };
  std::vector<Span> _spans;
};

class TriangleDrawer {
 public:
  TriangleDrawer(SurfacePixels& dst, const SurfacePixels& src, const SDL_Rect& clip, Coverage& covered)
      : _dst(dst), _src(src), _clip(clip), _covered(covered) {}

  void Draw(const FVF* v0, const FVF* v1, const FVF* v2) {
    const FVF* const v[3] = {v0, v1, v2};
    Gradients g;
    if (!g.Init(v)) return;
    const float y0 = v0->y, y1 = v1->y, y2 = v2->y;
    int top, middle, bottom;
    bool middleIsLeft;
    if (y0 < y1) {
      if (y2 < y0) {
        top = 2, middle = 0, bottom = 1, middleIsLeft = false;
      } else if (y1 < y2) {
        top = 0, middle = 1, bottom = 2, middleIsLeft = false;
      } else {
        top = 0, middle = 2, bottom = 1, middleIsLeft = true;
      }
    } else {
      if (y2 < y1) {
        top = 2, middle = 1, bottom = 0, middleIsLeft = true;
      } else if (y0 < y2) {
        top = 1, middle = 0, bottom = 2, middleIsLeft = true;
      } else {
        top = 1, middle = 2, bottom = 0, middleIsLeft = false;
      }
    }
    Edge topToBottom(g, v, top, bottom);
    Edge topToMiddle(g, v, top, middle);
    Edge middleToBottom(g, v, middle, bottom);

    Half(g, topToBottom, topToMiddle, middleIsLeft);
    Half(g, topToBottom, middleToBottom, middleIsLeft);
  }

 private:
  // The long edge walked against one of the two short ones, a scanline at a
  // time, for as many lines as the short edge spans.
  void Half(const Gradients& g, Edge& longEdge, Edge& shortEdge, bool shortIsLeft) {
    const Edge& left = shortIsLeft ? shortEdge : longEdge;
    const Edge& right = shortIsLeft ? longEdge : shortEdge;
    for (int n = shortEdge.height; n > 0; --n) {
      Scanline(g, left, right);
      shortEdge.Step();
      longEdge.Step();
    }
  }

  void Scanline(const Gradients& g, const Edge& left, const Edge& right) {
    const int y = left.y;
    if (y < _clip.y || y >= _clip.y + _clip.h) return;
    int xs = static_cast<int>(std::ceil(left.x));
    int xe = static_cast<int>(std::ceil(right.x));
    xs = std::max({xs, 0, static_cast<int>(_clip.x)});
    xe = std::min(xe, _clip.x + _clip.w);
    if (xe <= xs) return;
    _covered.Add(y, xs, xe);
    const float xPrestep = xs - left.x;
    float oneOverZ = left.oneOverZ + xPrestep * g.dOneOverZdX;
    float uOverZ = left.uOverZ + xPrestep * g.dUOverZdX;
    float vOverZ = left.vOverZ + xPrestep * g.dVOverZdX;
    Uint32* out = _dst.Row32(y);
    const int w = _src.W(), h = _src.H();
    if (g.dOneOverZdX == 0.0f) {
      // A line of equal depth (a page that faces the eye): the depth is
      // divided out once, and the pixels are the very ones the division at
      // every pixel gives. A row of equal height reads one source row, most
      // often texel after texel: then it is copied.
      const float z = 1.0f / oneOverZ;
      if (g.dVOverZdX == 0.0f) {
        const Uint32* row = _src.Row32(TexelRun::Texel(vOverZ * z + 0.5f, h));
        const int n = xe - xs;
        const TexelRun run = TexelRun::Prove(uOverZ, g.dUOverZdX, z, n, w);
        if (run.step > 0) {
          std::copy_n(row + run.first, n, out + xs);
          return;
        }
        if (run.step < 0) {
          std::reverse_copy(row + run.first + 1 - n, row + run.first + 1, out + xs);
          return;
        }
        for (int x = xs; x < xe; ++x) {
          out[x] = row[TexelRun::Texel(uOverZ * z + 0.5f, w)];
          uOverZ += g.dUOverZdX;
        }
        return;
      }
      for (int x = xs; x < xe; ++x) {
        out[x] = _src.Row32(TexelRun::Texel(vOverZ * z + 0.5f, h))[TexelRun::Texel(uOverZ * z + 0.5f, w)];
        uOverZ += g.dUOverZdX;
        vOverZ += g.dVOverZdX;
      }
      return;
    }
    for (int x = xs; x < xe; ++x) {
      const float z = 1.0f / oneOverZ;
      const int u = TexelRun::Texel(uOverZ * z + 0.5f, w);
      const int vv = TexelRun::Texel(vOverZ * z + 0.5f, h);
      out[x] = _src.Row32(vv)[u];
      oneOverZ += g.dOneOverZdX;
      uOverZ += g.dUOverZdX;
      vOverZ += g.dVOverZdX;
    }
  }

  SurfacePixels& _dst;
  const SurfacePixels& _src;
  SDL_Rect _clip;
  Coverage& _covered;
};

// Angles fold into 0..90 and 270..360: from 91 to 269 the far side shows,
// either mirrored back (no back flip) or turned over (back flip).
struct FoldedAngle {
  int degrees;
  bool flipped;
};

FoldedAngle Fold(int degree, bool backFlip) {
  int a = degree % 360;
  // A negative angle is the same turn as its positive remainder; left
  // negative it would draw the near edge as the far one.
  if (a < 0) a += 360;
  const bool flipped = backFlip && a >= 91 && a <= 269;
  if (a >= 91 && a <= 179) {
    a = flipped ? a + 180 : 180 - a;
  } else if (a >= 180 && a <= 269) {
    a = flipped ? a - 180 : 540 - a;
  }
  return {a, flipped};
}

// What both page turns start from: the folded angle, in degrees and radians,
// and the eye's distance.
struct PageTurn {
  FoldedAngle angle;
  float theta;
  float D;

  PageTurn(int degree, int distance, bool backFlip)
      : angle(Fold(degree, backFlip)), theta(angle.degrees * kPi / 180.0f), D(static_cast<float>(distance)) {}
};

const int kTwoTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
// Corners 0-3 are bottom-left, top-left, top-right, bottom-right; 4 is the centre.
const int kFourTriangles[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};

// Channel helpers for the per-pixel effects.
struct Rgba {
  int r, g, b, a;
};

inline Rgba Read(Uint32 pixel, SDL_PixelFormat* f) {
  Uint8 r, g, b, a;
  ::SDL_GetRGBA(pixel, f, &r, &g, &b, &a);
  return {r, g, b, a};
}

inline Uint8 Clamp255(int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); }

inline Uint32 Write(const Rgba& c, SDL_PixelFormat* f) {
  return ::SDL_MapRGBA(f, Clamp255(c.r), Clamp255(c.g), Clamp255(c.b), Clamp255(c.a));
}

// Copies every pixel of src into dst (same size, both 32-bit).
void CopyPixels(const SurfacePixels& src, SurfacePixels& dst) {
  for (int y = 0; y < src.H(); ++y) std::copy_n(src.Row32(y), src.W(), dst.Row32(y));
}

// What every geometric operation does around its own mesh: the source as
// 32-bit pixels and its size; draw(s, W, H) answers the new surface. Null
// without a source.
template <class Draw>
SDL_Surface* OnSource32(SDL_Surface* src, Draw draw) {
  Source32 source(src);
  SDL_Surface* s = source.Get();
  if (!s) return nullptr;
  return draw(s, static_cast<float>(s->w), static_cast<float>(s->h));
}

// What every per-pixel effect does around its own loop: a blank destination
// the size of the source, both reached as 32-bit pixels; effect(from, to)
// fills the destination in. Null without a source or a destination.
template <class Effect>
SDL_Surface* PerPixel(TextureMap& map, SDL_Surface* src, Effect effect) {
  return OnSource32(src, [&](SDL_Surface* s, float, float) {
    SDL_Surface* dst = map.CloneSurface(s, nullptr, 0);
    if (!dst) return dst;
    SurfacePixels from(s);
    SurfacePixels to(dst);
    if (from.Ok() && to.Ok()) effect(from, to);
    return dst;
  });
}

// A destination large enough for the source (32-bit) and every vertex, with
// the source's colour key; its pixels are not yet set. fill is the blank
// colour: the source's top-left pixel.
SDL_Surface* UnfilledSurface(SDL_Surface* s, const FVF* vertices, int count, Uint32& fill) {
  int minX = 0, maxX = s->w, minY = 0, maxY = s->h;
  for (int i = 0; i < count && vertices; ++i) {
    minX = std::min(minX, static_cast<int>(vertices[i].x));
    maxX = std::max(maxX, static_cast<int>(vertices[i].x));
    minY = std::min(minY, static_cast<int>(vertices[i].y));
    maxY = std::max(maxY, static_cast<int>(vertices[i].y));
  }
  const SDL_PixelFormat* f = s->format;
  SDL_Surface* dst = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, maxX - minX, maxY - minY, 32, f->Rmask,
                                                            f->Gmask, f->Bmask, f->Amask);
  if (!dst) return nullptr;
  fill = 0;
  {
    SurfacePixels pixels(s);
    if (pixels.Ok() && s->w > 0 && s->h > 0) fill = pixels.Row32(0)[0];
  }
  if (s->flags & SDL_SRCCOLORKEY) ::SDL_SetColorKey(dst, SDL_SRCCOLORKEY, fill);
  return dst;
}

}  // namespace

TextureMap::TextureMap() : Debug(u"TextureMap", 0) {}
TextureMap::~TextureMap() = default;

void TextureMap::UseCenterInXYTransform(int on) { s_useCenterInXYTransform = on; }

SDL_Surface* TextureMap::CloneSurface(SDL_Surface* src, const FVF* vertices, int count) {
  Source32 source(src);
  SDL_Surface* s = source.Get();
  if (!s) return nullptr;
  Uint32 fill = 0;
  SDL_Surface* dst = UnfilledSurface(s, vertices, count, fill);
  if (dst) ::SDL_FillRect(dst, nullptr, fill);
  return dst;
}

SDL_Surface* TextureMap::PlainCopy(SDL_Surface* src32) { return PerPixel(*this, src32, CopyPixels); }

SDL_Surface* TextureMap::DrawMesh(SDL_Surface* src32, FVF* vertices, int count, const int (*triangles)[3],
                                  int triangleCount, const Rectangle* clip) {
  Uint32 fill = 0;
  SDL_Surface* dst = UnfilledSurface(src32, vertices, count, fill);
  if (!dst) return nullptr;
  // Bounds that reach above or left of 0 grow the destination; the mesh moves
  // with them so that the whole picture lands inside it.
  int minX = 0, minY = 0;
  for (int i = 0; i < count; ++i) {
    minX = std::min(minX, static_cast<int>(vertices[i].x));
    minY = std::min(minY, static_cast<int>(vertices[i].y));
  }
  for (int i = 0; i < count; ++i) {
    vertices[i].x -= minX;
    vertices[i].y -= minY;
  }
  SDL_Rect area{0, 0, static_cast<Uint16>(dst->w), static_cast<Uint16>(dst->h)};
  bool anyArea = true;
  if (clip) {
    const int left = std::max(0, clip->x - minX), top = std::max(0, clip->y - minY);
    const int right = std::min(dst->w, clip->x - minX + clip->w);
    const int bottom = std::min(dst->h, clip->y - minY + clip->h);
    anyArea = right > left && bottom > top;
    if (anyArea)
      area = {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
              static_cast<Uint16>(bottom - top)};
  }
  SurfacePixels to(dst);
  if (!to.Ok()) return dst;
  // The triangles are drawn first and the blank fill goes only where they
  // left pixels unwritten: filling the whole picture first cost more than
  // drawing a page that faces the eye.
  Coverage covered;
  SurfacePixels from(src32);
  if (anyArea && from.Ok() && from.W() > 0 && from.H() > 0) {
    TriangleDrawer drawer(to, from, area, covered);
    for (int t = 0; t < triangleCount; ++t)
      drawer.Draw(&vertices[triangles[t][0]], &vertices[triangles[t][1]], &vertices[triangles[t][2]]);
  }
  covered.Gaps(dst->w, dst->h, [&](int y, int xs, int xe) { std::fill(to.Row32(y) + xs, to.Row32(y) + xe, fill); });
  return dst;
}

SDL_Surface* TextureMap::DrawPage(SDL_Surface* src32, FVF* corners, const Rectangle* clip) {
  if (s_useCenterInXYTransform != 0) return DrawMesh(src32, corners, 5, kFourTriangles, 4, clip);
  return DrawMesh(src32, corners, 4, kTwoTriangles, 2, clip);
}

SDL_Surface* TextureMap::RotateOnXAxis(int degree, int distance, SDL_Surface* src, bool backFlip, Rectangle* clip) {
  return OnSource32(src, [&](SDL_Surface* s, float W, float H) {
    const auto [angle, theta, D] = PageTurn(degree, distance, backFlip);
    const float farZ = (H / 2) * std::sin(theta) + D;
    const float nearZ = 2 * D - farZ;
    // The eye must stay in front of both edges; otherwise there is no picture
    // to draw but the unchanged one.
    if (distance <= 0 || farZ <= 0.0f || nearZ <= 0.0f) return PlainCopy(s);
    const int t = static_cast<int>(H / 2 - (H / 2) * std::cos(theta) * D / farZ);
    const int k = static_cast<int>(std::fabs(W / 2 - (W / 2) * D / farZ));
    const int sk = angle.degrees <= 90 ? k : -k;
    float topV = 0, bottomV = H;
    if (angle.flipped) std::swap(topV, bottomV);
    FVF v[5] = {
        {static_cast<float>(k - sk), H - t, nearZ, 0, bottomV},
        {static_cast<float>(k + sk), static_cast<float>(t), farZ, 0, topV},
        {k - sk + W, static_cast<float>(t), farZ, W, topV},
        {k + sk + W, H - t, nearZ, W, bottomV},
        {k + W / 2, H / 2, D, W / 2, H / 2},
    };
    return DrawPage(s, v, clip);
  });
}

SDL_Surface* TextureMap::RotateOnYAxis(int degree, int distance, SDL_Surface* src, bool backFlip, Rectangle* clip) {
  return OnSource32(src, [&](SDL_Surface* s, float W, float H) {
    const auto [angle, theta, D] = PageTurn(degree, distance, backFlip);
    const float rightZ = D + (W / 2) * std::sin(theta);
    const float leftZ = 2 * D - rightZ;
    const float sizeZ = D + std::fabs((W / 2) * std::sin(theta));
    if (distance <= 0 || rightZ <= 0.0f || leftZ <= 0.0f) return PlainCopy(s);
    const int l = static_cast<int>(W / 2 - (W / 2) * std::cos(theta) * D / sizeZ);
    const int k = static_cast<int>(std::fabs(H / 2 - (H / 2) * D / sizeZ));
    const int sk = angle.degrees <= 90 ? k : -k;
    float leftU = 0, rightU = W;
    if (angle.flipped) std::swap(leftU, rightU);
    FVF v[5] = {
        {static_cast<float>(l), H + k + sk, leftZ, leftU, H},
        {static_cast<float>(l), static_cast<float>(k - sk), leftZ, leftU, 0},
        {W - l, static_cast<float>(k + sk), rightZ, rightU, 0},
        {W - l, H + k - sk, rightZ, rightU, H},
        {W / 2, k + H / 2, D, W / 2, H / 2},
    };
    return DrawPage(s, v, clip);
  });
}

SDL_Surface* TextureMap::DrawQuadTriangles(int amount, SDL_Surface* src, int kind) {
  return OnSource32(src, [&](SDL_Surface* s, float W, float H) {
    const float p = static_cast<float>(amount);
    // Corners: top-left, top-right, bottom-right, bottom-left; then the apexes
    // of the top, bottom, left and right triangles.
    FVF v[8] = {{0, 0, 1, 0, 0}, {W, 0, 1, W, 0}, {W, H, 1, W, H}, {0, H, 1, 0, H}};
    if (kind == 5 || kind == 6) {
      const float z = kind == 5 ? 1 + (p + 1) / 200 : 1 - (p + 1) / 200;
      for (int i = 4; i < 8; ++i) v[i] = {W / 2, H / 2, z, W / 2, H / 2};
    } else {
      const float dy = static_cast<float>(static_cast<int>(p * (H / 2) / 100));
      const float dx = static_cast<float>(static_cast<int>(p * (W / 2) / 100));
      const float z = 1 - p / 400;
      v[4] = {W / 2, H / 2 - dy, z, W / 2, H / 2};
      v[5] = {W / 2, H / 2 + dy, z, W / 2, H / 2};
      v[6] = {W / 2 - dx, H / 2, z, W / 2, H / 2};
      v[7] = {W / 2 + dx, H / 2, z, W / 2, H / 2};
    }
    static const int kTriangles[4][3] = {{0, 1, 4}, {2, 3, 5}, {3, 0, 6}, {1, 2, 7}};
    return DrawMesh(s, v, 8, kTriangles, 4, nullptr);
  });
}

SDL_Surface* TextureMap::DrawCornerBend(int amount, SDL_Surface* src, int corner) {
  return OnSource32(src, [&](SDL_Surface* s, float W, float H) {
    const float bend = static_cast<float>(amount / 3);
    // Bottom-left, the bent top-left corner, top-right, bottom-right.
    FVF v[4] = {
        {0, H, 1, 0, H},
        {bend, bend, 1 - (amount + 1) / 200.0f, 0, 0},
        {W, 0, 1, W, 0},
        {W, H, 1, W, H},
    };
    return DrawMesh(s, v, 4, kTwoTriangles, 2, nullptr);
  });
}

SDL_Surface* TextureMap::DrawPixelate(int blockSize, SDL_Surface* src, int) {
  return PerPixel(*this, src, [blockSize](const SurfacePixels& from, SurfacePixels& to) {
    // Blocks of no pixels have no colour to average.
    if (blockSize < 1) {
      CopyPixels(from, to);
      return;
    }
    SDL_PixelFormat* f = from.Format();
    const int n = blockSize;
    const int area = n * n;
    for (int by = 0; by + n <= from.H(); by += n) {
      for (int bx = 0; bx + n <= from.W(); bx += n) {
        long r = 0, g = 0, b = 0;
        for (int y = by; y < by + n; ++y) {
          for (int x = bx; x < bx + n; ++x) {
            const Rgba c = Read(from.Row32(y)[x], f);
            r += c.r;
            g += c.g;
            b += c.b;
          }
        }
        const int R = static_cast<int>(r / area), G = static_cast<int>(g / area), B = static_cast<int>(b / area);
        for (int row = 0; row < n; ++row) {
          for (int col = 0; col < n; ++col) {
            const int lift = row + col;
            to.Row32(by + row)[bx + col] = Write({R + lift, G + lift, B + lift, 255}, f);
          }
        }
      }
    }
  });
}

SDL_Surface* TextureMap::DrawFuzzyPoint(int amount, SDL_Surface* src, const Color& tint, int keep) {
  return PerPixel(*this, src, [&](const SurfacePixels& from, SurfacePixels& to) {
    SDL_PixelFormat* f = from.Format();
    auto mix = [&](int x, int c) {
      const int kept = c + (x - c) * keep / 255;
      return kept + (x - kept) * (100 - amount) / 100;
    };
    for (int y = 0; y < from.H(); ++y) {
      const Uint32* in = from.Row32(y);
      Uint32* out = to.Row32(y);
      for (int x = 0; x < from.W(); ++x) {
        const Rgba c = Read(in[x], f);
        out[x] = Write({mix(c.r, tint.GetR()), mix(c.g, tint.GetG()), mix(c.b, tint.GetB()), c.a}, f);
      }
    }
  });
}

SDL_Surface* TextureMap::DrawColorOrAlpha(int amount, SDL_Surface* src, int kind) {
  return PerPixel(*this, src, [amount, kind](const SurfacePixels& from, SurfacePixels& to) {
    CopyPixels(from, to);
    if (from.W() == 0 || from.H() == 0) return;
    SDL_PixelFormat* f = from.Format();
    const Uint32 key = from.Row32(0)[0];
    const int p = amount;
    auto towardGrey = [p](int x, int grey) { return x + p * (grey - x) / 100; };
    auto darken = [p](int x) { return x - p * x / 100; };
    long index = 0;
    for (int y = 0; y < to.H(); ++y) {
      Uint32* row = to.Row32(y);
      for (int x = 0; x < to.W(); ++x, ++index) {
        Uint32& pixel = row[x];
        if (kind == 12) {
          if (p != 0 && index % p < p / 2) {
            const bool odd = (RuntimeRandom::Next() & 1) != 0;
            if (odd && pixel != key) pixel = 0;
          }
          continue;
        }
        if (kind == 17) {
          Rgba c = Read(pixel, f);
          c.a = c.a * (p - 1) / 255;
          pixel = Write(c, f);
          continue;
        }
        if (kind < 13 || kind > 16 || pixel == key) continue;
        Rgba c = Read(pixel, f);
        const int grey = (c.r + c.g + c.b) / 3;
        switch (kind) {
          case 13:
            c = {towardGrey(c.r, grey), towardGrey(c.g, grey), towardGrey(c.b, grey), c.a};
            break;
          case 14:
            c = {towardGrey(c.r, grey), darken(c.g), darken(c.b), c.a};
            break;
          case 15:
            c = {darken(c.r), darken(c.g), towardGrey(c.b, grey), c.a};
            break;
          default:
            c = {darken(c.r), towardGrey(c.g, grey), darken(c.b), c.a};
            break;
        }
        pixel = Write(c, f);
      }
    }
  });
}

SDL_Surface* TextureMap::SmoothSurface(SDL_Surface* src) {
  return PerPixel(*this, src, [](const SurfacePixels& from, SurfacePixels& to) {
    const long w = from.W();
    const long count = w * from.H();
    if (count < 3) return;
    // The pixels run as one row-major sequence: neighbours wrap across row ends.
    auto at = [&](long i) -> const Uint8* {
      return reinterpret_cast<const Uint8*>(from.Row32(static_cast<int>(i / w)) + i % w);
    };
    for (long i = 1; i < count - 1; ++i) {
      const Uint8* left = at(i - 1);
      const Uint8* mid = at(i);
      const Uint8* right = at(i + 1);
      Uint8* out = reinterpret_cast<Uint8*>(to.Row32(static_cast<int>(i / w)) + i % w);
      for (int byte = 0; byte < 4; ++byte)
        out[byte] = static_cast<Uint8>((left[byte] + 2 * mid[byte] + right[byte]) / 4);
    }
  });
}
