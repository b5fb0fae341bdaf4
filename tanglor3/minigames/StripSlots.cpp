/*
 * Keeps the strip line in two views that must agree: _groups holds each group's head slot, target
 * and length, and _heads holds which group's head stands in each slot. Add enters a group in both,
 * Shuffle exchanges slots in the first and rebuilds the second, and Drop and JoinPass change both
 * and report their steps for the caller to follow. Groups are never erased, so an index stays
 * valid after its group has joined another.
 */
#include "tanglor3/minigames/StripSlots.h"

#include <cstddef>
#include <algorithm>
#include <utility>

#include "stagekit2/core/RuntimeRandom.h"

namespace {

constexpr int kShuffleExchanges = 500;

}  // namespace

StripSlots::StripSlots(int slots) : _heads(static_cast<size_t>(slots > 0 ? slots : 0), kNone) {}

int StripSlots::Add(int slot, int target) {
  _groups.push_back({slot, target, 1});
  const int group = static_cast<int>(_groups.size()) - 1;
  if (slot >= 0 && slot < Slots()) _heads[slot] = group;
  return group;
}

int StripSlots::HeadAt(int slot) const { return slot >= 0 && slot < Slots() ? _heads[slot] : kNone; }

void StripSlots::Place(int group, int slot) {
  _groups[group].slot = slot;
  if (slot >= 0 && slot < Slots()) _heads[slot] = group;
}

void StripSlots::Attach(int a, int b) {
  if (const int slot = _groups[b].slot; HeadAt(slot) == b) _heads[slot] = kNone;
  _groups[a].length += _groups[b].length;
}

int StripSlots::HeadBefore(int slot) const {
  for (int k = slot - 1; k >= 0; --k)
    if (_heads[k] != kNone) return _heads[k];
  return kNone;
}

void StripSlots::Clear(int from, int to) {
  for (int k = from; k <= to; ++k)
    if (k >= 0 && k < Slots()) _heads[k] = kNone;
}

void StripSlots::MoveGroup(int group, int slot, std::vector<Move>* moves) {
  Clear(slot, slot + _groups[group].length - 1);
  Place(group, slot);
  moves->push_back({group, slot});
}

void StripSlots::Shuffle() {
  const int n = static_cast<int>(_groups.size());
  // With one group the draw for a different b would never end.
  if (n < 2) return;
  for (int k = 0; k < kShuffleExchanges; ++k) {
    const int a = RuntimeRandom::Next() % n;
    int b = RuntimeRandom::Next() % n;
    while (b == a) b = RuntimeRandom::Next() % n;
    std::swap(_groups[a].slot, _groups[b].slot);
  }
  // A swap here cannot make a new pair with the strip before: that strip would have to share the
  // slot strip i has just given up. Slots 3, 4, 0 become 4, 3, 0.
  for (int i = 0; i + 1 < n; ++i)
    if (_groups[i + 1].slot == _groups[i].slot + 1) std::swap(_groups[i].slot, _groups[i + 1].slot);
  std::fill(_heads.begin(), _heads.end(), kNone);
  for (int g = 0; g < n; ++g) Place(g, _groups[g].slot);
}

std::vector<StripSlots::Move> StripSlots::Drop(int group, int a, int thickness) {
  const int S = Slots();
  const Group dropped = _groups[group];
  const int L = dropped.length, P = dropped.slot;
  std::vector<Move> moves;
  if (S == 0 || thickness <= 0) return moves;

  // 1-2: the slot under the head, the group kept inside the line.
  int g = a / thickness;
  // Past the start, the slot under the tail counts if it lies before the old place: L 3 and g -1
  // give slot 1 when P is 4.
  if (a < 0) g = L - 1 + g < P ? L - 1 + g : 0;
  if (g < 0) g = 0;
  int l = g + L - 1;
  if (l >= S) {
    l = S - 1;
    g = S - L;
  }
  // 3-4: forward or back, and the group that ends up beside it.
  const int dir = P > g ? -1 : 1;
  int r = HeadAt(g);
  auto predecessorTest = [&] {
    if (g <= 0) return;
    const int s = HeadBefore(g);
    // The groups between will shift back by L, so going L slots earlier lands the dropped group
    // right behind its picture predecessor and leaves the one at g alone.
    if (s != kNone && _groups[s].target + _groups[s].length == dropped.target) {
      g -= L;
      r = HeadAt(g);
    }
  };
  auto successorTest = [&] {
    const int s = l < S - 1 ? HeadAt(l + 1) : kNone;
    if (s != kNone && _groups[s].target == dropped.target + L) {
      g += L;
      r = HeadAt(g);
    }
  };
  // Forward onto a longer group: slide on until the next head follows the tail, so that the group
  // is not split. A single strip dropped on slot 5 of a group in 4 to 6 goes to 6.
  if ((r == kNone || _groups[r].length >= 2) && dir == 1) {
    while (l + 1 < S && HeadAt(l + 1) == kNone) ++g, ++l;
    r = l + 1 < S ? HeadAt(l + 1) : kNone;
  } else if (r != kNone && _groups[r].length >= 2) {
    successorTest();
  } else if (r == kNone) {
    while (g > 0 && HeadAt(g) == kNone) --g, --l;
    r = HeadAt(g);
    successorTest();
  } else if (dir == 1) {
    predecessorTest();
  } else {
    successorTest();
  }
  if (g < 0) g = 0;
  if (g + L > S) g = S - L;

  // 5: the groups in between make room.
  if (r != group) {
    if (P <= g) {
      while (g + L < S - 1 && HeadAt(g + L) == kNone) ++g;
      // Ascending order writes only to slots already passed. With P 1, L 2 and g 4, single strips
      // at 3, 4, 5 go to 1, 2, 3, and the dropped group takes 4 and 5.
      for (int k = P + L; k <= g + L - 1 && k < S; ++k)
        if (const int h = HeadAt(k); h != kNone && h != group && _groups[h].slot == k) MoveGroup(h, k - L, &moves);
    } else {
      for (int k = P - 1; k >= g; --k)
        if (const int h = HeadAt(k); h != kNone && h != group && _groups[h].slot == k) MoveGroup(h, k + L, &moves);
    }
  }
  // 6: the dropped group in its place.
  Place(group, g);
  Clear(g + 1, g + L - 1);
  moves.push_back({group, g});
  return moves;
}

std::vector<StripSlots::Join> StripSlots::JoinPass(const std::function<bool(int a, int b)>& accept) {
  std::vector<Join> joins;
  const int S = Slots();
  for (int i = 0; i < S; ++i) {
    const int a = _heads[i];
    if (a == kNone || i + _groups[a].length >= S) continue;
    const int b = _heads[i + _groups[a].length];
    if (b == kNone || _groups[b].target != _groups[a].target + _groups[a].length) continue;
    if (accept && !accept(a, b)) continue;
    // Attach empties b's slot, so the scan goes on past it. Of three fitting strips in a row the
    // third stays apart until another pass.
    Attach(a, b);
    joins.push_back({a, b});
  }
  return joins;
}

bool StripSlots::Whole() const {
  int next = 0;
  for (int i = 0; i < Slots(); ++i) {
    if (_heads[i] == kNone) continue;
    if (i != next) return false;
    next = i + _groups[_heads[i]].length;
  }
  return true;
}

bool StripSlots::Solved() const {
  for (int i = 0; i < Slots(); ++i)
    if (_heads[i] != kNone && _groups[_heads[i]].target != i) return false;
  return true;
}
