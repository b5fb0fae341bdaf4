#pragma once
// The deal of the plates solitaire, shared by every table of the kind (the
// plates and the flat racking board): a table is dealt as a play-through run
// backwards, each group onto places that are free among those not yet dealt,
// so the groups dealt first are the first a player can take. A place is free
// when its left or its right neighbour place is gone (empty, taken or, while
// dealing, already dealt). The order of the random draws is part of a seed's
// layout.
#include <utility>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"

class PlatesDeal {
 public:
  // The free sides of a place.
  static constexpr int kLeftOpen = 1;
  static constexpr int kRightOpen = 2;
  static constexpr int kKindSwaps = 1000;

  static int OpenSides(bool leftGone, bool rightGone) {
    return (leftGone ? kLeftOpen : 0) + (rightGone ? kRightOpen : 0);
  }

  // The kind values 1..count after kKindSwaps swaps of two random positions.
  static std::vector<int> ShuffledKinds(int count) {
    std::vector<int> values(count);
    for (int i = 0; i < count; ++i) values[i] = i + 1;
    for (int i = 0; i < kKindSwaps && count > 0; ++i) {
      const int a = RuntimeRandom::Next() % count;
      const int b = RuntimeRandom::Next() % count;
      std::swap(values[a], values[b]);
    }
    return values;
  }

  // A kind index drawn again and again until one has groups left; -1 when
  // none has (the draw would never end).
  static int DrawKind(const std::vector<int>& groupsLeft) {
    bool any = false;
    for (int n : groupsLeft) any = any || n > 0;
    if (!any) return -1;
    const int kinds = static_cast<int>(groupsLeft.size());
    int k = RuntimeRandom::Next() % kinds;
    while (groupsLeft[k] == 0) k = RuntimeRandom::Next() % kinds;
    return k;
  }

  // `length` of the candidates (given in scan order), each drawn at random
  // among those still left; nothing when there are fewer than `length`.
  template <class Piece>
  static std::vector<Piece*> PickGroup(std::vector<Piece*> candidates, int length) {
    std::vector<Piece*> group;
    if (static_cast<int>(candidates.size()) < length) return group;
    for (int i = 0; i < length; ++i) {
      const int r = RuntimeRandom::Next() % static_cast<int>(candidates.size());
      group.push_back(candidates[r]);
      candidates.erase(candidates.begin() + r);
    }
    return group;
  }
};
