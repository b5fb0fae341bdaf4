#pragma once
// The slot line of the picture strips: the strips of one cut stand in slots
// 0 .. S-1 along their axis, joined strips as one group. Only a group's head
// slot holds it (the slots its tail covers read as empty). This is the
// game's bookkeeping without the pictures: where a dropped group goes and
// which groups make room, which neighbours join, and whether the line is
// still whole. The picture game moves its strip pieces after it.
#include <functional>
#include <vector>

class StripSlots {
 public:
  static constexpr int kNone = -1;

  struct Group {
    int slot = kNone;   // head slot
    int target = 0;     // the slot where its head belongs
    int length = 1;     // strips in the group
  };
  // A group that a drop moved, in the order the moves happen.
  struct Move {
    int group;
    int slot;
  };
  // Group b joined to group a (a's length grew by b's; b is no longer a head).
  struct Join {
    int a;
    int b;
  };

  // An empty line of slots.
  explicit StripSlots(int slots = 0);

  int Slots() const { return static_cast<int>(_heads.size()); }
  // A new group (a single strip unless joined later) at slot; answers its index.
  int Add(int slot, int target);
  const Group& At(int group) const { return _groups[group]; }
  // The group whose head stands in slot, or kNone.
  int HeadAt(int slot) const;
  // Group g's head to slot (the slots it leaves are not cleared).
  void Place(int group, int slot);
  // Group b joins group a: b leaves its head slot, a grows by b's length.
  void Attach(int a, int b);
  // Slot emptied: no group's head stands there any more.
  void Empty(int slot) { Clear(slot, slot); }
  // The nearest head before slot, or kNone.
  int HeadBefore(int slot) const;

  // The single strips of a new cut, in creation order (which is picture
  // order), sent to each other's slots: 500 random exchanges, then every
  // strip that stands right after its predecessor trades places with it, so
  // that no two picture neighbours start side by side.
  void Shuffle();

  // A group dropped with its head at axis coordinate a (the dragged position
  // plus half a strip, less the board's origin; thickness t). Answers the
  // groups that moved to make room and, last, the dropped group itself.
  std::vector<Move> Drop(int group, int a, int thickness);

  // One joining pass over the slots: every head followed at once by the
  // group that belongs right after it takes that group in. accept, when
  // given, is asked first (the strip pieces hold only so many joined
  // strips); a join it refuses leaves both groups as they are.
  std::vector<Join> JoinPass(const std::function<bool(int a, int b)>& accept = {});

  // Every head stands where the heads and lengths before it end.
  bool Whole() const;
  // Every group's head at its target.
  bool Solved() const;

 private:
  // Head slots: the group in each, or kNone.
  std::vector<int> _heads;
  std::vector<Group> _groups;

  void Clear(int from, int to);
  void MoveGroup(int group, int slot, std::vector<Move>* moves);
};
