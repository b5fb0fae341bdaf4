// The strips' slot line: where a dropped group goes and which groups make
// room (each case leaves the line whole, every slot covered once), joins of
// picture neighbours, and the check that finds a broken line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/minigames/StripSlots.h"

namespace {

// Drop coordinates in the table are read against this: 35 with a thickness of 10 falls in slot 3,
// and 15 in slot 1.
constexpr int kThickness = 10;

// A line from its groups in slot order: "3 0:2 4" is target 3, then a group of
// two whose head belongs in 0, then target 4.
StripSlots Line(const std::string& text) {
  // The words are parsed first because the line needs its slot count before a strip can be added.
  std::vector<std::pair<int, int>> groups;
  int slots = 0;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    const size_t colon = word.find(':');
    // With no colon the length is 1, and substr up to npos below takes the whole word as the
    // target.
    const int length = colon == std::string::npos ? 1 : std::stoi(word.substr(colon + 1));
    groups.push_back({std::stoi(word.substr(0, colon)), length});
    slots += length;
  }
  StripSlots line(slots);
  int slot = 0;
  for (const auto& [target, length] : groups) {
    // A group of several strips: its head and the strips joined to it.
    const int head = line.Add(slot, target);
    // Slot and target rise together, so "0:2" starting at slot 1 puts target 0 in slot 1 and
    // target 1 in slot 2.
    for (int k = 1; k < length; ++k) line.Attach(head, line.Add(slot + k, target + k));
    slot += length;
  }
  return line;
}

// The inverse of Line, so results compare as text. Slots without a head are skipped, which hides
// gaps as well as tails; the drop cases therefore check coverage separately.
std::string SlotsText(const StripSlots& line) {
  std::string text;
  for (int i = 0; i < line.Slots(); ++i) {
    const int head = line.HeadAt(i);
    if (head == StripSlots::kNone) continue;
    if (!text.empty()) text += " ";
    text += std::to_string(line.At(head).target);
    if (line.At(head).length > 1) text += ":" + std::to_string(line.At(head).length);
  }
  return text;
}

// Every slot covered by exactly one group.
bool CoveredOnce(const StripSlots& line) {
  // Counted from heads and lengths, independently of Whole(). A 0 left here is a gap and a 2 is an
  // overlap.
  std::vector<int> cover(static_cast<size_t>(line.Slots()), 0);
  for (int i = 0; i < line.Slots(); ++i)
    if (const int head = line.HeadAt(i); head != StripSlots::kNone)
      for (int k = 0; k < line.At(head).length && i + k < line.Slots(); ++k) ++cover[static_cast<size_t>(i + k)];
  for (int c : cover)
    if (c != 1) return false;
  return true;
}

}  // namespace

TEST(StripSlots, ADroppedGroupGoesWhereTheRulesSayAndTheOthersMakeRoom) {
  struct Case {
    const char* what;
    const char* line;
    // Must be a group's first slot, since HeadAt gives kNone on a tail.
    int fromSlot;
    int a;  // the head's axis coordinate at the drop
    const char* after;
  };
  const Case cases[] = {
      {"dropped on its own place: nothing moves", "2 0 1 3", 1, 15, "2 0 1 3"},
      {"forward: the strips between shift back by one", "0 2 4 1 3", 0, 35, "2 4 1 0 3"},
      {"backward: the strips between shift forward by one", "0 3 1 4 2", 4, 15, "0 2 3 1 4"},
      {"backward onto a strip whose successor is its neighbour: it goes before it", "3 0 2 4 1", 4, 15,
       "3 0 1 2 4"},
      {"forward past its predecessor: it goes right after it", "1 0 3 2 4", 0, 25, "0 1 3 2 4"},
      {"onto a group's tail: it slides on to the next head", "3 0:2 4 2", 0, 15, "0:2 3 4 2"},
      {"a group moved forward: the strips between shift back by its length", "0:2 4 2 3", 0, 35, "4 2 3 0:2"},
      {"a group moved backward: the strips between shift forward by its length", "4 2 3 0:2", 3, 5, "0:2 4 2 3"},
      {"above the board: the first slot", "1 2 3 0 4", 3, -7, "0 1 2 3 4"},
      {"below the board: the last slots", "0:2 3 4 2", 0, 999, "3 4 2 0:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StripSlots line = Line(c.line);
    ASSERT_TRUE(line.Whole());
    const int group = line.HeadAt(c.fromSlot);
    ASSERT_NE(group, StripSlots::kNone);
    const std::vector<StripSlots::Move> moves = line.Drop(group, c.a, kThickness);
    EXPECT_EQ(SlotsText(line), c.after);
    EXPECT_TRUE(line.Whole());
    EXPECT_TRUE(CoveredOnce(line));
    // Guards back() below, so even a drop on the group's own place has to report a move.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().group, group) << "the dropped group is placed last";
    // Each reported slot must be the group's final one; an intermediate position in the list would
    // fail here.
    for (const StripSlots::Move& move : moves) EXPECT_EQ(line.At(move.group).slot, move.slot);
  }
}

TEST(StripSlots, NeighboursJoinInPassesUntilNoneIsLeftAndTheSolvedLineIsOneGroup) {
  StripSlots line = Line("2 3 0 1 4");
  std::vector<StripSlots::Join> joins = line.JoinPass();
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(SlotsText(line), "2:2 0:2 4");
  EXPECT_TRUE(line.JoinPass().empty()) << "the joined groups are no picture neighbours";
  EXPECT_FALSE(line.Solved());

  // The group 0:2 has its head in slot 2; coordinate 5 falls in slot 0, so 2:2 shifts back by two.
  line.Drop(line.HeadAt(2), 5, kThickness);
  EXPECT_EQ(SlotsText(line), "0:2 2:2 4");
  // Solved goes by the order of the strips, not by their joins: three groups are still separate
  // here.
  EXPECT_TRUE(line.Solved());
  // This pass joins 2:2 to 0:2 but leaves 4 for the next one.
  EXPECT_EQ(line.JoinPass().size(), 1u) << "a head is visited once a pass";
  EXPECT_EQ(SlotsText(line), "0:4 4");
  EXPECT_EQ(line.JoinPass().size(), 1u);
  EXPECT_EQ(SlotsText(line), "0:5");
}

TEST(StripSlots, ALineWithAHeadOutOfStepIsNotWhole) {
  StripSlots line = Line("0:2 2");
  EXPECT_TRUE(line.Whole());
  // Place moves the head without making room: slot 1 is now covered twice and slot 2 not at all.
  line.Place(line.HeadAt(2), 1);  // a head on the first group's tail
  EXPECT_FALSE(line.Whole());
}

TEST(StripSlots, TheShuffleLeavesNoTwoPictureNeighboursSideBySide) {
  // Two strips are the tightest case, as only the order 1 0 passes.
  for (int strips : {2, 3, 7, 40, 140})
    for (int seed : {1, 5, 12345}) {
      SCOPED_TRACE(testing::Message() << strips << " strips, seed " << seed);
      RuntimeRandom::Seed(static_cast<uint32_t>(seed));
      StripSlots line(strips);
      // Starts in solved order, with every neighbour pair adjacent. Strip k also has target k,
      // which lets the check below use k as the index for At.
      for (int k = 0; k < strips; ++k) line.Add(k, k);
      line.Shuffle();
      ASSERT_TRUE(CoveredOnce(line));
      // Only k directly followed by k + 1 is barred; the reverse, such as 1 0, is allowed because
      // it cannot join.
      for (int k = 0; k + 1 < strips; ++k) EXPECT_NE(line.At(k + 1).slot, line.At(k).slot + 1) << k;
      EXPECT_TRUE(line.JoinPass().empty());
    }
}
