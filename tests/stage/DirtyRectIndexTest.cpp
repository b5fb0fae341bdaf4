/*
 * Tests an index that answers which rectangles of a list touch a given one, and whether one really
 * overlaps it. A small hand-made list pins the edge cases, then random lists are compared with a
 * plain loop over all rectangles. Results are positions in the original list, in ascending order,
 * and null entries keep their place without ever being found.
 */
#include "stagekit2/stage/DirtyRectIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "stagekit2/base/Rectangle.h"

namespace {

TEST(DirtyRectIndex, FindsWhatTouchesInListOrder) {
  Rectangle wide(0, 300, 1024, 10), a(500, 0, 10, 10), b(100, 0, 10, 10), edge(510, 10, 5, 5);
  std::vector<Rectangle*> list{&a, nullptr, &wide, &b, &edge};
  const DirtyRectIndex index(list);
  // The stale 99 shows that Touching replaces the contents of the vector instead of appending.
  std::vector<size_t> found{99};
  // The probe covers 505..509 by 5..9 and ends exactly where edge begins, at (510, 10), so a
  // shared corner counts as touching.
  index.Touching(Rectangle(505, 5, 5, 5), found);
  EXPECT_EQ(found, (std::vector<size_t>{0, 4})) << "a overlaps; edge touches only at a corner";
  index.Touching(Rectangle(900, 305, 4, 4), found);
  EXPECT_EQ(found, (std::vector<size_t>{2})) << "the wide one starts far to the left";
  index.Touching(Rectangle(300, 100, 4, 4), found);
  EXPECT_TRUE(found.empty());
}

TEST(DirtyRectIndex, MatchesTryingEveryRectangle) {
  // The fixed seed repeats the same lists on every run, so a reported round and probe can be
  // reproduced.
  std::mt19937 random(1213);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::unique_ptr<Rectangle>> owned;
    std::vector<Rectangle*> list;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      if (random() % 17 == 0) {
        list.push_back(nullptr);
        continue;
      }
      const int w = static_cast<int>(random() % 300), h = static_cast<int>(random() % 200);
      // The list holds bare pointers; owned keeps the rectangles alive and at fixed addresses
      // while the index is in use.
      owned.push_back(std::make_unique<Rectangle>(static_cast<int16_t>(static_cast<int>(random() % 1100) - 50),
                                                  static_cast<int16_t>(static_cast<int>(random() % 800) - 50),
                                                  static_cast<int16_t>(w), static_cast<int16_t>(h)));
      list.push_back(owned.back().get());
    }
    const DirtyRectIndex index(list);
    std::vector<size_t> found;
    for (int probe = 0; probe < 20; ++probe) {
      const Rectangle r(static_cast<int16_t>(static_cast<int>(random() % 1100) - 50),
                        static_cast<int16_t>(static_cast<int>(random() % 800) - 50),
                        static_cast<int16_t>(random() % 120), static_cast<int16_t>(random() % 120));
      std::vector<size_t> want;
      bool overlapped = false;
      // Builds the expected answer. Touching is the wider test, and overlapped becomes true only
      // if a touching rectangle also passes Intersects.
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && r.QuickIntersects(*list[i], 0)) {
          want.push_back(i);
          overlapped = overlapped || r.Intersects(*list[i]);
        }
      index.Touching(r, found);
      ASSERT_EQ(found, want) << "round " << round << ", probe " << probe;
      ASSERT_EQ(index.Overlapped(r), overlapped) << "round " << round << ", probe " << probe;
    }
  }
}

}  // namespace
