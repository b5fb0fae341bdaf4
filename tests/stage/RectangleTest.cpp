/*
 * Checks integer rectangles: their arithmetic, point and overlap tests, conversion to SDL_Rect and
 * the merging of touching ones. A repaint count travels with each rectangle but is no part of its
 * value, so many checks look at it separately: a copy starts again at 2, while changes in place
 * mostly keep what was there. Merging is checked once by hand and then against a simple pairwise
 * merge on random lists. The screen size is static state, which its test sets and puts back to
 * zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/base/RectangleSpares.h"

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, in the namespace of Rectangle itself.
void PrintTo(const Rectangle& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ") count " << r.repaintCount;
}

namespace {

// Copies start a new count, so tests read the count through references.
Rectangle& WithCount(Rectangle&& r, int16_t count) {
  // The result refers to the caller's temporary, so it can be used only within the same full
  // expression.
  r.repaintCount = count;
  return r;
}

// Holds the count beside the rectangle, because copying the rectangle into rect starts its count
// anew.
struct Seen {
  Rectangle rect;
  int16_t count;
};
// The count is read from r itself, not from the copy.
Seen See(const Rectangle& r) { return {r, r.repaintCount}; }

// A union spans from the smallest corner to the largest edge, so an empty operand still pulls it
// to its corner. For (3, 3, -5, 1) and (2, 3, -1, 0) the left edge is 2 and the right edge 1: no
// width remains and the result is all zeros. Operators that build a new rectangle start at count
// 2, except that a union takes the larger count of its operands; Union and Intersect in place keep
// the 5 they had. Subtracting a size does not clamp: 4 - 5 leaves a height of -1.
TEST(Rectangle, UnionAndIntersectionTable) {
  struct Case {
    const char* what;
    Seen got;
    Rectangle want;
    int16_t count;
  } cases[] = {
      {"union with an empty operand", See(Rectangle(0, 0, 0, 0) + Rectangle(100, 100, 10, 10)),
       Rectangle(0, 0, 110, 110), 2},
      {"union takes the larger count", See(WithCount(Rectangle(5, 5, 2, 2), 7) + WithCount(Rectangle(0, 8, 1, 1), 1)),
       Rectangle(0, 5, 7, 4), 7},
      {"union of nothing", See(Rectangle(3, 3, -5, 1) + Rectangle(2, 3, -1, 0)), Rectangle(0, 0, 0, 0), 2},
      {"overlap", See(Rectangle(0, 0, 10, 10) - Rectangle(5, -5, 10, 10)), Rectangle(5, 0, 5, 5), 2},
      {"touching edges do not intersect", See(Rectangle(0, 0, 10, 10) - Rectangle(10, 0, 5, 5)), Rectangle(0, 0, 0, 0),
       2},
      {"intersection starts a new count", See(WithCount(Rectangle(0, 0, 4, 4), 9) - Rectangle(1, 1, 9, 9)),
       Rectangle(1, 1, 3, 3), 2},
      {"Union", See(WithCount(Rectangle(0, 0, 1, 1), 5).Union(Rectangle(4, 4, 1, 1))), Rectangle(0, 0, 5, 5), 5},
      {"Intersect", See(WithCount(Rectangle(0, 0, 4, 4), 5).Intersect(Rectangle(2, 2, 4, 4))), Rectangle(2, 2, 2, 2),
       5},
      {"plus a point", See(Rectangle(1, 2, 3, 4) + Pt(10, 20)), Rectangle(11, 22, 3, 4), 2},
      {"point first", See(Pt(10, 20) + Rectangle(1, 2, 3, 4)), Rectangle(11, 22, 3, 4), 2},
      {"minus a point", See(Rectangle(1, 2, 3, 4) - Pt(10, 20)), Rectangle(-9, -18, 3, 4), 2},
      {"point first minus", See(Pt(10, 20) - Rectangle(1, 2, 3, 4)), Rectangle(-9, -18, 3, 4), 2},
      {"plus a size", See(Rectangle(1, 2, 3, 4) + Dimension(10, 20)), Rectangle(1, 2, 13, 24), 2},
      {"minus a size", See(Rectangle(1, 2, 3, 4) - Dimension(1, 5)), Rectangle(1, 2, 2, -1), 2},
      {"Move sets the corner", See(WithCount(Rectangle(1, 2, 3, 4), 1).Move(Pt(7, 8))), Rectangle(7, 8, 3, 4), 1},
      {"Offset moves by", See(WithCount(Rectangle(1, 2, 3, 4), 1).Offset(7, 8)), Rectangle(8, 10, 3, 4), 1},
      {"compound point", See((Rectangle(1, 2, 3, 4) += Pt(1, 1)) -= Pt(5, 5)), Rectangle(-3, -2, 3, 4), 2},
      {"SetEmpty", See(WithCount(Rectangle(1, 2, 3, 4), 0).SetEmpty()), Rectangle(0, 0, 0, 0), 2},
      {"Set keeps the count", See(WithCount(Rectangle(), 1).Set(1, 2, 3, 4)), Rectangle(1, 2, 3, 4), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.rect, c.want) << c.what;
    EXPECT_EQ(c.got.count, c.count) << c.what;
  }
}

TEST(Rectangle, CopiesStartANewCountAssignmentKeepsIt) {
  Rectangle worn(1, 2, 3, 4);
  worn.repaintCount = 1;
  const Rectangle copy(worn);
  EXPECT_EQ(copy, worn);
  EXPECT_EQ(copy.repaintCount, 2);
  // The constructor from a pointer starts a new count as well.
  EXPECT_EQ(Rectangle(&worn).repaintCount, 2);
  EXPECT_EQ(Rectangle(&worn), worn);

  Rectangle target;
  target.repaintCount = 5;
  // Assignment takes over the geometry alone: the target keeps its 5 and does not get the 1 of
  // worn.
  target = worn;
  EXPECT_EQ(target, worn);
  EXPECT_EQ(target.repaintCount, 5);
  target.Copy(Rectangle(9, 9, 9, 9));
  EXPECT_EQ(target.repaintCount, 5);

  // Equality ignores the count.
  EXPECT_TRUE(WithCount(Rectangle(1, 1, 1, 1), 0) == WithCount(Rectangle(1, 1, 1, 1), 3));
  EXPECT_TRUE(Rectangle(1, 1, 1, 1) != Rectangle(1, 1, 1, 2));
  // A null pointer gives the default rectangle.
  EXPECT_EQ(Rectangle(static_cast<const Rectangle*>(nullptr)), Rectangle());
}

TEST(Rectangle, SdlRectRoundTrip) {
  Rectangle r(-5, 7, 30, 40);
  // Points to storage that stays the same between calls, so its values hold only until the next
  // call for r.
  SDL_Rect* sdl = r.SdlRect();
  EXPECT_EQ(sdl->x, -5);
  EXPECT_EQ(sdl->y, 7);
  EXPECT_EQ(sdl->w, 30);
  EXPECT_EQ(sdl->h, 40);
  EXPECT_EQ(Rectangle(*sdl), r);
  EXPECT_EQ(Rectangle(sdl), r);
  EXPECT_EQ(Rectangle(static_cast<const SDL_Rect*>(nullptr)), Rectangle());
  // The pointer stays and sees the next call's values; a negative size is no size.
  r.Set(1, 2, -3, 4);
  EXPECT_EQ(r.SdlRect(), sdl);
  // The width of an SDL 1.2 rectangle is unsigned, where -3 would turn into 65533.
  EXPECT_EQ(sdl->w, 0);
  EXPECT_EQ(sdl->h, 4);
  EXPECT_EQ(Pt(r), Pt(1, 2));
}

// The right and bottom edges lie outside: a width of 10 from 0 covers 0 to 9.
TEST(Rectangle, PointTests) {
  const Rectangle r(0, 0, 10, 10);
  EXPECT_TRUE(r.Contains(9, 9));
  EXPECT_TRUE(r.Contains(Pt(0, 0)));
  EXPECT_FALSE(r.Contains(10, 5));
  EXPECT_FALSE(r.Contains(-1, 0));
  EXPECT_FALSE(r.Contains(Pt(5, 10)));
  EXPECT_FALSE(Rectangle(0, 0, 0, 10).Contains(0, 0));

  // Clip moves a point to the nearest covered position, Wrap carries it round by whole widths and
  // heights. From (-1, 100) in (10, 20, 5, 5), Clip gives (10, 24); Wrap takes the offsets -11 and
  // 80 modulo 5, which are 4 and 0, and gives (14, 20). With no width, Clip lands on the last
  // column 0 + 0 - 1 = -1, and Wrap returns the corner instead of dividing by zero.
  struct Case {
    Rectangle rect;
    Pt in;
    Pt clipped;
    Pt wrapped;
  } cases[] = {
      {r, Pt(25, -3), Pt(9, 0), Pt(5, 7)},
      {r, Pt(4, 6), Pt(4, 6), Pt(4, 6)},
      {Rectangle(10, 20, 5, 5), Pt(-1, 100), Pt(10, 24), Pt(14, 20)},
      {r, Pt(-2000000001, 2000000005), Pt(0, 9), Pt(9, 5)},
      {Rectangle(0, 0, 0, 5), Pt(3, 3), Pt(-1, 3), Pt(0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect.Clip(c.in), c.clipped) << c.in.x << "," << c.in.y;
    EXPECT_EQ(c.rect.Wrap(c.in), c.wrapped) << c.in.x << "," << c.in.y;
  }
}

// The quick test also accepts edges that merely touch, and a gap of one pixel is enough to fail
// it. The exact test wants a real overlap, apart from the empty rectangle in the last row.
TEST(Rectangle, OverlapTests) {
  struct Case {
    Rectangle a;
    Rectangle b;
    bool quick;
    bool exact;
  } cases[] = {
      {Rectangle(0, 0, 10, 10), Rectangle(10, 0, 5, 5), true, false},  // touching
      {Rectangle(0, 0, 10, 10), Rectangle(11, 0, 5, 5), false, false},
      {Rectangle(0, 0, 10, 10), Rectangle(9, 9, 5, 5), true, true},
      {Rectangle(0, 0, 10, 10), Rectangle(2, 2, 3, 3), true, true},  // inside
      {Rectangle(2, 2, 3, 3), Rectangle(0, 0, 10, 10), true, true},
      {Rectangle(0, 0, 10, 10), Rectangle(3, 10, 2, 2), true, false},  // touching below
      {Rectangle(0, 0, 10, 10), Rectangle(3, -4, 2, 4), true, false},  // touching above
      {Rectangle(0, 0, 10, 10), Rectangle(3, -5, 2, 4), false, false},
      {Rectangle(0, 0, 0, 0), Rectangle(0, 0, 5, 5), true, true},  // an empty one touching counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " / " + testing::PrintToString(c.b));
    EXPECT_EQ(c.a.QuickIntersects(c.b, 0), c.quick);
    EXPECT_EQ(c.a.Intersects(c.b), c.exact);
    // The form with two rectangles judges its arguments: the rectangle at (99, 99) it is called on
    // has no influence on the answer.
    EXPECT_EQ(Rectangle(99, 99, 1, 1).Intersects(c.a, c.b, 0, 0, 0, 0, 0, 0, 0, 0), c.exact);
  }
}

TEST(Rectangle, OnScreenNeedsTheScreenSize) {
  const Rectangle r(10, 10, 5, 5);
  // The size is shared by all rectangles. While it is zero, nothing counts as on screen.
  Rectangle::SetScreenWH(0, 0);
  EXPECT_FALSE(r.OnScreen());
  Rectangle::SetScreenWH(1024, 768);
  struct Case {
    Rectangle rect;
    bool on;
  } cases[] = {
      {r, true},
      {Rectangle(-5, -5, 6, 6), true},
      {Rectangle(-5, 0, 5, 6), false},
      {Rectangle(1023, 767, 1, 1), true},
      {Rectangle(1024, 0, 5, 5), false},
      {Rectangle(0, 768, 5, 5), false},
      {Rectangle(5, 5, 0, 5), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rect.OnScreen(), c.on) << testing::PrintToString(c.rect);
  // Put back, so that tests running later do not inherit this screen.
  Rectangle::SetScreenWH(0, 0);
}

// Every pair tried again after each change, the absorbed one erased: the
// plain way to merge, which the faster one must match rectangle for rectangle.
void MergeByPairs(std::vector<Rectangle*>& list) {
  bool changed = true;
  // One pass is not enough: a union that has grown may now reach a rectangle that an earlier
  // comparison passed over.
  while (changed && list.size() > 1) {
    changed = false;
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size();) {
        if (list[i] && list[j] && list[i]->QuickIntersects(*list[j], 0)) {
          list[i]->Union(*list[j]);
          // Deleted before the erase, which drops the last pointer to it. The entry after it moves
          // into place j, so j advances only when nothing was merged.
          delete list[j];
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
          changed = true;
        } else {
          ++j;
        }
      }
  }
}

// Owns the pointers that are in the list when it goes out of scope, whatever merging has removed
// by then. Null entries do no harm to delete.
struct Owned {
  explicit Owned(std::vector<Rectangle*> rects) : list(std::move(rects)) {}
  ~Owned() {
    for (Rectangle* r : list) delete r;
  }
  std::vector<Rectangle*> list;
};

// Deep copies, with nulls kept in place. The count is set by hand because the copy constructor
// starts a new one.
std::vector<Rectangle*> Copies(const std::vector<Rectangle*>& list) {
  std::vector<Rectangle*> copies;
  for (const Rectangle* r : list) {
    Rectangle* copy = r ? new Rectangle(*r) : nullptr;
    if (copy) copy->repaintCount = r->repaintCount;
    copies.push_back(copy);
  }
  return copies;
}

TEST(Rectangle, MergeTouchingKeepsTheFirstOfEachGroupInItsPlace) {
  // c touches nothing until a and b have merged; d touches a only at a corner.
  Owned got({new Rectangle(0, 0, 10, 10), nullptr, new Rectangle(80, 0, 10, 10), new Rectangle(20, 30, 40, 10),
             new Rectangle(5, 5, 20, 30), new Rectangle(200, 200, 5, 5), new Rectangle(-10, -10, 10, 10)});
  got.list[2]->repaintCount = 1;
  Rectangle::MergeTouching(got.list);
  // Of seven entries three are absorbed, and the null keeps its place. The first grows to 0..25 by
  // 0..35 with (5, 5, 20, 30), to 0..60 by 0..40 with (20, 30, 40, 10), and the corner at (-10,
  // -10) makes it (-10, -10, 70, 50), still 20 short of the one at 80.
  ASSERT_EQ(got.list.size(), 4u);
  EXPECT_EQ(*got.list[0], Rectangle(-10, -10, 70, 50));
  EXPECT_EQ(got.list[1], nullptr);
  EXPECT_EQ(*got.list[2], Rectangle(80, 0, 10, 10)) << "a rectangle that touches nobody is left alone";
  EXPECT_EQ(got.list[2]->repaintCount, 1);
  EXPECT_EQ(*got.list[3], Rectangle(200, 200, 5, 5));
}

TEST(Rectangle, MergeTouchingMatchesMergingPairByPair) {
  // A fixed seed, so a failing round comes up again in the next run.
  std::mt19937 random(20261213);
  // Every other round takes its new rectangles from the ones earlier rounds
  // let go of, with whatever counts they had.
  RectangleSpares spares;
  for (int round = 0; round < 400; ++round) {
    const int count = 1 + static_cast<int>(random() % 120);
    // Up to 120 rectangles on a field 50 to 1049 wide give both crowded rounds, where nearly
    // everything joins, and sparse ones.
    const int spread = 50 + static_cast<int>(random() % 1000);
    std::vector<Rectangle*> list;
    for (int i = 0; i < count; ++i) {
      if (random() % 23 == 0) {
        list.push_back(nullptr);
        continue;
      }
      auto* r = new Rectangle(static_cast<int16_t>(random() % spread) - 20, static_cast<int16_t>(random() % spread) - 20,
                              static_cast<int16_t>(1 + random() % 60), static_cast<int16_t>(1 + random() % 60));
      r->repaintCount = static_cast<int16_t>(random() % 3);
      list.push_back(r);
    }
    // The tail comes as values still to join, as a frame's offers do (a
    // value's copy starts a new count).
    const size_t listed = random() % 2 ? list.size() : random() % (list.size() + 1);
    std::vector<Rectangle> more;
    for (size_t i = listed; i < list.size(); ++i) {
      if (!list[i]) continue;
      more.push_back(*list[i]);
      // The value just pushed has a new count, so the entry gets the same one before the expected
      // list is copied from it.
      list[i]->repaintCount = Rectangle::kNewRepaintCount;
    }
    // Has to be copied before the tail is deleted on the next line. The list is then shortened, so
    // that got takes over only pointers that are still alive.
    Owned want(Copies(list));
    for (size_t i = listed; i < list.size(); ++i) delete list[i];
    list.resize(listed);
    Owned got(list);
    // Nulls in the tail were never offered as values, so the expected list drops them. Nulls in
    // the front part stay, as they keep their places in the merge.
    want.list.erase(std::remove(want.list.begin() + static_cast<std::ptrdiff_t>(listed), want.list.end(), nullptr),
                    want.list.end());
    MergeByPairs(want.list);
    Rectangle::MergeTouching(got.list, more, round % 2 ? &spares : nullptr);
    ASSERT_EQ(got.list.size(), want.list.size()) << "round " << round;
    for (size_t i = 0; i < got.list.size(); ++i) {
      ASSERT_EQ(got.list[i] == nullptr, want.list[i] == nullptr) << "round " << round << ", entry " << i;
      if (!got.list[i]) continue;
      EXPECT_EQ(*got.list[i], *want.list[i]) << "round " << round << ", entry " << i;
      EXPECT_EQ(got.list[i]->repaintCount, want.list[i]->repaintCount) << "round " << round << ", entry " << i;
    }
  }
}

}  // namespace
