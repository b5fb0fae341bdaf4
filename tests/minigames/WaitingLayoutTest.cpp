// Waiting places: boxes laid on shelves through areas, at the largest scale
// at which they all lie inside an area and apart from each other.
#include "tanglor3/minigames/WaitingLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Area = WaitingLayout::Area;
using WaitingBox = WaitingLayout::Box;

struct Placed {
  int x0, y0, x1, y1;  // the box with its margin, end exclusive
};

std::vector<Placed> Placements(const WaitingLayout::Set& set, const std::vector<Pt>& spots, int percent, int margin) {
  std::vector<Placed> placed;
  for (size_t k = 0; k < set.boxes.size(); ++k) {
    const int w = WaitingLayout::Scaled(set.boxes[k].w, percent), h = WaitingLayout::Scaled(set.boxes[k].h, percent);
    placed.push_back({spots[k].x - margin, spots[k].y - margin, spots[k].x + w + margin, spots[k].y + h + margin});
  }
  return placed;
}

bool Inside(const Placed& p, const Area& a) {
  return p.x0 >= a.x && p.y0 >= a.y && p.x1 <= a.x + a.w && p.y1 <= a.y + a.h;
}

// Each box inside one of its areas, at least the gap away from every other.
void ExpectWholeAndApart(const WaitingLayout::Set& set, const std::vector<Pt>& spots, int percent, int margin,
                         int gap) {
  const std::vector<Placed> placed = Placements(set, spots, percent, margin);
  for (size_t k = 0; k < placed.size(); ++k) {
    bool inside = false;
    for (const Area& a : set.areas) inside = inside || Inside(placed[k], a);
    EXPECT_TRUE(inside) << "box " << k;
    for (size_t j = 0; j < k; ++j) {
      const Placed& a = placed[k];
      const Placed& b = placed[j];
      const bool apart = a.x0 >= b.x1 + gap || b.x0 >= a.x1 + gap || a.y0 >= b.y1 + gap || b.y0 >= a.y1 + gap;
      EXPECT_TRUE(apart) << "boxes " << j << " and " << k;
    }
  }
}

TEST(WaitingLayout, TheLargestScaleAtWhichEveryBoxLiesWholeAndApart) {
  struct Case {
    std::string what;
    std::vector<WaitingBox> boxes;
    std::vector<Area> areas;
    int most, least, percent;
    bool fits;
  } cases[] = {
      {"room to spare: the most", {{100, 100}, {100, 50}}, {{0, 0, 400, 400}}, 50, 20, 50, true},
      // 100 px squares in 250 x 250 (each with its margin of 3, 10 apart): four
      // at full size, nine three a shelf at 70 + 6 + 10.
      {"shrunk until they fit", std::vector<WaitingBox>(4, {100, 100}), {{0, 0, 250, 250}}, 100, 20, 100, true},
      {"shrunk until they fit", std::vector<WaitingBox>(9, {100, 100}), {{0, 0, 250, 250}}, 100, 20, 70, true},
      {"no room even at the least", std::vector<WaitingBox>(50, {100, 100}), {{0, 0, 100, 100}}, 50, 30, 30, false},
      {"a box wider than the area", {{5000, 10}}, {{0, 0, 100, 100}}, 10, 10, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WaitingLayout layout(10, 3);
    const WaitingLayout::Set set{c.boxes, c.areas};
    const WaitingLayout::Result laid = layout.Lay({set}, c.most, c.least);
    EXPECT_EQ(laid.percent, c.percent);
    EXPECT_EQ(laid.fits, c.fits);
    ASSERT_EQ(laid.spots.size(), 1u);
    ASSERT_EQ(laid.spots[0].size(), c.boxes.size());
    if (c.fits) ExpectWholeAndApart(set, laid.spots[0], laid.percent, 3, 10);
  }
}

// A scaled length rounds up: a picture drawn at that scale never reaches
// past the room laid for it. Two 101-pixel boxes at half size take 51 each.
TEST(WaitingLayout, ScaledLengthsRoundUp) {
  const struct {
    int length, percent, scaled;
  } cases[] = {{100, 50, 50}, {101, 50, 51}, {101, 30, 31}, {10, 1, 1}, {199, 1, 2}, {0, 70, 0}, {120, 100, 120}};
  for (const auto& c : cases)
    EXPECT_EQ(WaitingLayout::Scaled(c.length, c.percent), c.scaled) << c.length << " at " << c.percent << "%";
  const WaitingLayout::Set set{{{101, 10}, {101, 10}}, {{0, 0, 101, 100}}};
  const WaitingLayout::Result laid = WaitingLayout(0, 0).Lay({set}, 50, 50);
  ASSERT_TRUE(laid.fits);
  EXPECT_EQ(laid.spots[0][1].x, 0) << "no room beside the first: 51 + 51 > 101";
  EXPECT_EQ(laid.spots[0][1].y, 5);
}

// A box that finds no room in the first area goes to the next, and a later
// box that fits the first still goes there; pieces left over lie below the
// last area, apart from each other.
TEST(WaitingLayout, EachBoxTakesTheFirstAreaWithRoomAndTheLeftOversLieBelow) {
  const WaitingLayout layout(10, 0);
  const WaitingLayout::Set set{{{100, 20}, {50, 200}, {100, 20}}, {{0, 0, 300, 50}, {0, 100, 300, 300}}};
  const WaitingLayout::Result laid = layout.Lay({set}, 100, 100);
  ASSERT_TRUE(laid.fits);
  EXPECT_EQ(laid.spots[0][0].x, 0);
  EXPECT_EQ(laid.spots[0][0].y, 0);
  EXPECT_EQ(laid.spots[0][1].y, 100) << "too tall for the first area";
  EXPECT_EQ(laid.spots[0][2].x, 110) << "beside the first box, in the first area";
  EXPECT_EQ(laid.spots[0][2].y, 0);

  const WaitingLayout::Set crowded{std::vector<WaitingBox>(5, {100, 100}), {{0, 0, 250, 100}}};
  const WaitingLayout::Result over = layout.Lay({crowded}, 100, 100);
  EXPECT_FALSE(over.fits);
  const std::vector<Placed> placed = Placements(crowded, over.spots[0], 100, 0);
  for (size_t k = 2; k < placed.size(); ++k) EXPECT_GE(placed[k].y0, 110) << "box " << k << " below the area";
  for (size_t k = 1; k < placed.size(); ++k)
    for (size_t j = 0; j < k; ++j)
      EXPECT_TRUE(placed[k].x0 >= placed[j].x1 || placed[j].x0 >= placed[k].x1 || placed[k].y0 >= placed[j].y1 ||
                  placed[j].y0 >= placed[k].y1)
          << "boxes " << j << " and " << k;
}

// Sets are laid in areas of their own, at the one scale the most crowded
// set allows.
TEST(WaitingLayout, SetsShareOneScale) {
  const WaitingLayout layout(0, 0);
  const WaitingLayout::Set roomy{{{100, 100}}, {{0, 0, 400, 400}}};
  const WaitingLayout::Set tight{{{100, 100}, {100, 100}}, {{500, 0, 100, 100}}};
  const WaitingLayout::Result laid = layout.Lay({roomy, tight}, 100, 10);
  EXPECT_TRUE(laid.fits);
  EXPECT_EQ(laid.percent, 50);
  EXPECT_EQ(laid.spots[0][0].x, 0);
  EXPECT_EQ(laid.spots[1][0].x, 500);
  EXPECT_EQ(laid.spots[1][1].x, 550);
}

}  // namespace
