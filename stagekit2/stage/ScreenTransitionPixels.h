#pragma once
// The new picture appears block by block in a random order, optionally
// through a solid colour: first the blocks turn to the colour, then, from the
// half-way point, the screen is the colour with the new picture's blocks
// appearing on it.
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/stage/ScreenTransition.h"

class ScreenTransitionPixels : public ScreenTransition {
 public:
  // A block smaller than 8 pixels in area (or with a side below 1) becomes
  // 3 x 3. The grid covers the stage's size at construction.
  ScreenTransitionPixels(AnimationManager* stage, Image* image, int ms, CueListener* listener, Dimension block,
                         bool throughColour, Color colour);
  ~ScreenTransitionPixels() override = default;

  // Shuffles the order anew, so a transition started again differs.
  void TransitionBegin() override;
  void DoIt(Canvas* canvas, Rectangle* r) override;
  void TransitionEnded() override;

  int GetColumns() const { return _columns; }
  int GetRows() const { return _rows; }
  Dimension GetBlock() const { return _block; }
  const std::vector<int>& GetOrder() const { return _order; }

 private:
  Rectangle Cell(int i) const;

  std::vector<int> _order;
  Dimension _block;
  int _columns = 0;
  int _rows = 0;
  bool _throughColour;
  Color _colour;
};
