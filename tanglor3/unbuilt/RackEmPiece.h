#pragma once
// A ball of the racking board, or one of its arrows: where it lies (column,
// row of the 15 x 9 slots), its kind (the sheet's column: blank, or a
// numbered colour), what the set-up did with it (the slot a scramble shot
// took it from, the group it was dealt in) and its timed looks: a hop while
// its kind is picked, a wobble while selected, the walk from slot to slot,
// the hint's shake and the flight off the table.
#include "stagekit2/members/CastMemberImage.h"

class RackEmGame;

class RackEmPiece : public CastMemberImage {
 public:
  enum PieceState {
    kHop = 101,
    kWalk = 102,
    kTakenOff = 104,
    kWobbleLeft = 111,
    kWobbleRight = 112,
    kHintShake = 300,
    kLeaving = 301,
    kHintReturnShake = 400,
    kWalkBack = 401,
  };
  static constexpr int kArrow = -1;
  static constexpr int kBlank = 0;
  static constexpr int kHintWobbles = 6;

  // A ball ("RackEmBalls") or an arrow ("RackEmArrow"), off screen.
  RackEmPiece(RackEmGame* game, const std::u16string& image, int kind);

  bool PreventInput() override;
  bool MouseDown(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override {}
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseOver(int x, int y, bool inside) override;
  void DoState(int state) override;

  // The ball shows kind k (its sheet column).
  void ShowKind(int k);
  // Straight onto its slot.
  void PlaceOnSlot();
  void GlideToSlot(unsigned int ms);
  // Selected on the flat board: a nudge right, then a wobble toward its open side.
  void Lift();
  // Under way on its own: walking, or shaking and leaving for the hint.
  bool IsWalking();
  bool IsColoured() const { return kind > kBlank; }
  int SlotX() const;
  int SlotY() const;

  RackEmGame* game;
  int kind;
  int col = 0;
  int row = 0;
  int prevCol = -1;
  int prevRow = -1;
  int targetCol = 0;
  int targetRow = 0;
  // Where the set-up left the ball (the hint lays the board out from it).
  int restCol = 0;
  int restRow = 0;
  // Arrows: dx + 3 dy + 4.
  int direction = 0;
  bool hovered = false;
  bool finished = false;
  bool candidate = false;
  bool dealt = false;
  bool centre = false;
  bool pinned = false;
  int freeSides = 0;
  int order = -1;
  int takenStep = 0;
  int wobbles = 0;

 private:
  static constexpr int kOffScreen = -10000;
  static constexpr unsigned int kHopMs = 300;
  static constexpr int kHopHeight = 10;
  static constexpr int kLiftNudge = 20;
  static constexpr unsigned int kLiftMs = 300;
  static constexpr int kWobbleStartMs = 10;
  static constexpr int kShakeReach = 10;
  static constexpr unsigned int kShakeMs = 150;
  static constexpr int kWalkStepMs = 200;
  // A ball taken off the table drops into the pocket below it, over the top.
  static constexpr unsigned int kLeaveMs = 1000;

  bool TakesInput() const;
};
