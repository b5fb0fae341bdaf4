// The post card's blocks: every cell covered once, the shapes each option
// asks for, fixed border blocks, and a shuffle that leaves no loose block at
// home and every block in another's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/minigames/BlockLayout.h"

namespace {

// 1000 x 700 in cells of 25 px.
constexpr int kColumns = 40, kRows = 28;

// Tallies how many blocks claim a cell, so a gap leaves 0 and an overlap leaves 2. It also asks
// the layout for the block size at each cell, which ties the per-cell lookup to the block list.
bool EachCellCoveredOnce(const BlockLayout& layout) {
  std::vector<int> cover(kColumns * kRows, 0);
  for (const BlockLayout::Block& b : layout.Blocks())
    for (int i = 0; i < b.w; ++i)
      for (int j = 0; j < b.h; ++j) {
        const int c = b.homeColumn + i, r = b.homeRow + j;
        // Must come before the count: a block that sticks out past column 39 would otherwise be
        // tallied in the next row's cells.
        if (c >= kColumns || r >= kRows) return false;
        ++cover[r * kColumns + c];
        if (layout.WidthAt(c, r) != b.w || layout.HeightAt(c, r) != b.h) return false;
      }
  return std::all_of(cover.begin(), cover.end(), [](int n) { return n == 1; });
}

// With lockBorder 1 only the top row and left column count; 2 adds the right column and bottom
// row. It does not treat 0 as off, so the caller has to test for that first.
bool Border(int c, int r, int lockBorder) {
  return c == 0 || r == 0 || (lockBorder == 2 && (c == kColumns - 1 || r == kRows - 1));
}

}  // namespace

TEST(BlockLayout, EveryOptionCoversTheCardOnceWithItsOwnShapes) {
  struct Case {
    const char* what;
    BlockLayout::Options options;
  };
  const Case cases[] = {
      {"random sizes", {10, 0, 0, 0}},
      {"forceTwo", {10, 1, 0, 0}},
      {"forceFlat", {10, 0, 1, 0}},
      {"lockBorder 1", {6, 0, 0, 1}},
      {"lockBorder 2", {6, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reseeded for each case, so a case's blocks do not depend on how many numbers the cases
    // before it drew.
    RuntimeRandom::Seed(7);
    BlockLayout layout(kColumns, kRows);
    layout.Make(c.options);
    ASSERT_TRUE(EachCellCoveredOnce(layout));
    std::set<std::pair<int, int>> shapes;
    for (const BlockLayout::Block& b : layout.Blocks()) {
      EXPECT_LE(std::max(b.w, b.h), c.options.maxBlock);
      shapes.insert({b.w, b.h});
      if (c.options.forceTwo) {
        // A block that reaches the cap must be one cell thick: with a cap of 10, 10 x 1 passes and
        // 10 x 2 fails, while shorter blocks may have any thickness.
        EXPECT_TRUE(std::max(b.w, b.h) < c.options.maxBlock || std::min(b.w, b.h) == 1);
      }
      if (c.options.forceFlat) {
        EXPECT_EQ(std::min(b.w, b.h), 1) << b.homeColumn << ", " << b.homeRow;
      }
      const bool border = c.options.lockBorder != 0 && Border(b.homeColumn, b.homeRow, c.options.lockBorder);
      // Compared as equals, so a loose border block fails and so does a fixed block inside the
      // card.
      EXPECT_EQ(b.fixed, border) << b.homeColumn << ", " << b.homeRow;
      if (border) {
        EXPECT_EQ(std::make_pair(b.w, b.h), std::make_pair(1, 1));
      }
    }
    // forceTwo makes mostly strips of the cap's length, one way or the other.
    EXPECT_GE(shapes.size(), c.options.forceTwo ? 2u : 4u) << "blocks of several shapes";
  }
}

TEST(BlockLayout, TheSameSeedLaysTheSameCard) {
  auto shapes = [](int seed) {
    RuntimeRandom::Seed(static_cast<uint32_t>(seed));
    BlockLayout layout(kColumns, kRows);
    layout.Make({});
    std::vector<int> sizes;
    // Packs both sides into one number, 3 x 2 becoming 302; no height reaches 100 on a card of 28
    // rows, so different shapes cannot collide.
    for (const BlockLayout::Block& b : layout.Blocks()) sizes.push_back(b.w * 100 + b.h);
    return sizes;
  };
  EXPECT_EQ(shapes(3), shapes(3));
  // Guards against a Make that ignores the seed, which would still pass the line above.
  EXPECT_NE(shapes(3), shapes(4));
}

TEST(BlockLayout, TheShuffleLeavesNoLooseBlockAtHomeAndFixedBlocksWhereTheyAre) {
  for (int lockBorder : {0, 1, 2})
    for (int seed : {1, 2, 3, 99}) {
      SCOPED_TRACE(testing::Message() << "lockBorder " << lockBorder << ", seed " << seed);
      RuntimeRandom::Seed(static_cast<uint32_t>(seed));
      BlockLayout layout(kColumns, kRows);
      layout.Make({6, 0, 0, lockBorder});
      layout.Shuffle();
      std::set<std::pair<int, int>> homes, places;
      for (const BlockLayout::Block& b : layout.Blocks()) {
        homes.insert({b.homeColumn, b.homeRow});
        places.insert({b.column, b.row});
        EXPECT_EQ(b.AtHome(), b.fixed) << b.homeColumn << ", " << b.homeRow;
      }
      // Homes are all different, so if two blocks stood in one place some home would be missing
      // from the places and the sets would differ.
      EXPECT_EQ(homes, places) << "every block stands in a block's home";
    }
}

TEST(BlockLayout, AFixedBlockIsNeverSwapped) {
  BlockLayout layout(3, 1);
  // A cap of 1 on a 3 x 1 card leaves only single cells, hence three blocks.
  layout.Make({1, 0, 0, 0});
  ASSERT_EQ(layout.Blocks().size(), 3u);
  layout.Fix(0);
  EXPECT_FALSE(layout.Swap(0, 1));
  EXPECT_TRUE(layout.Swap(1, 2));
  EXPECT_TRUE(layout.Blocks()[0].AtHome());
  // The swap moves the block's place and not its entry in the list: index 1 is still the same
  // block, now standing in column 2.
  EXPECT_EQ(layout.Blocks()[1].column, 2);
}
