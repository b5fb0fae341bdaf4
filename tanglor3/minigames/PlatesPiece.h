#pragma once
// One plate of the plates solitaire: where it lies on the table (column,
// row, layer), the kind it was dealt, whether it is free to take, and its
// looks while selected (a wobble toward its open side) and while it leaves
// the table with its group.
#include "stagekit2/members/CastMemberImage.h"
#include "tanglor3/minigames/PlatesDeal.h"

class PlatesGame;

class PlatesPiece : public CastMemberImage {
 public:
  // The plate's timed states.
  enum PlateState { kWobbleLeft = 111, kWobbleRight = 112, kLeaving = 301 };
  // freeSides: which neighbour places are open.
  static constexpr int kLeftOpen = PlatesDeal::kLeftOpen;
  static constexpr int kRightOpen = PlatesDeal::kRightOpen;
  // How long a plate glides: home, its lift's nudge, each swing of a wobble.
  static constexpr unsigned int kGlideMs = 300;

  // A plate of the sheet "Plates" (one layer) or "Plates2" (stacked), off screen.
  PlatesPiece(PlatesGame* game, bool stacked);

  bool PreventInput() override;
  bool MouseDown(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override {}
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseOver(int x, int y, bool inside) override {}
  void DoState(int state) override;

  // The plate shows kind k (0: blank) at its table place.
  void ShowKind(int k);
  // Back to its table place over ms.
  void GlideHome(unsigned int ms);
  // Selected: a nudge right, then a wobble toward its open side.
  void Lift();

  PlatesGame* game;
  int kind = 0;
  int col = 0;
  int row = 0;
  int layer = 0;
  int homeX = 0;
  int homeY = 0;
  int dealt = 0;
  int candidate = 0;
  int freeSides = 0;
  bool taken = false;
  bool removed = false;

 private:
  static constexpr int kOffScreen = -10000;
  static constexpr int kTablePriority = 100050;
  static constexpr int kLiftNudge = 20;
  static constexpr int kWobbleStartMs = 10;
  // A leaving plate drops to the bottom edge along a curve over the top.
  static constexpr unsigned int kLeaveMs = 1000;
  static constexpr int kLeaveX = 512;
  static constexpr int kLeaveY = 768;

  bool TakesInput() const;
};
