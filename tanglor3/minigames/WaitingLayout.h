#pragma once
// Where a puzzle's pieces wait for the player, each whole and apart from the
// others: every piece's box, at a scale the layout chooses, is laid in the
// first of the screen's areas with room for it, on shelves (left to right,
// then the next shelf down) of its own in each area. The scale is the largest of a range at which every
// piece finds a place. Pieces may come in sets, each laid through areas of
// its own (pieces of one colour on one side), all at the one scale.
#include <vector>

#include "stagekit2/base/Pt.h"

class WaitingLayout {
 public:
  // A piece's size at full scale, in pixels.
  struct Box {
    int w = 0, h = 0;
  };
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct Set {
    std::vector<Box> boxes;
    std::vector<Area> areas;
  };
  struct Result {
    int percent = 100;
    // False when the pieces found no place even at the smallest scale: the
    // ones left over then lie on shelves below the last area.
    bool fits = false;
    // For each set, for each box: the top left of the box at that scale.
    std::vector<std::vector<Pt>> spots;
  };

  // gap: between neighbours; margin: drawn round each box whatever its scale
  // (a frame), and kept clear of the area's edges and of other boxes.
  WaitingLayout(int gap, int margin) : _gap(gap), _margin(margin) {}

  // The largest percent from most down to least at which every set fits.
  Result Lay(const std::vector<Set>& sets, int most, int least) const;

  // A length of a box at percent, rounded up: the scaled picture never
  // reaches past it.
  static int Scaled(int length, int percent);

 private:
  // The set's boxes laid at percent; false when one of them found no place.
  bool LaySet(const Set& set, int percent, std::vector<Pt>& spots) const;

  int _gap;
  int _margin;
};
