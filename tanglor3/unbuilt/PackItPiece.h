#pragma once
// One cell of a pawn of the packing puzzle. The cells of one colour form a
// pawn: the first is its leader, the others members at their offsets from
// it. At the left of the screen a pawn stands squeezed together, its members
// on top of its leader; dragged to the right it spreads, until from the
// game's fullSpreadX on its cells stand a whole cell apart. A pawn dropped
// over one other pushes that one off when the drop is checked. Its timed
// states: a spin away (1), the win flight with a coin (2 to 4), a fade (5),
// a shake (6, 7) and a slide down the left edge (8 to 10).
#include "tanglor3/minigames/TilePiece.h"

class Image;
class PackItGame;

class PackItPiece : public TilePiece {
 public:
  enum State {
    kSpinAway = 1,
    kWinFlight = 2,
    kWinHide = 3,
    kWinCoin = 4,
    kFadeAway = 5,
    kShakeStart = 6,
    kShake = 7,
    kSlideIn = 8,
    kSlideDown = 9,
    kSlideEnd = 10,
  };
  // The pawn's layer before it is grouped.
  static constexpr int kFirstLayer = 50;
  // A pawn pushed off glides this far right and down.
  static constexpr int kBumpStep = 20;
  static constexpr int kBumpMs = 200;
  // Where the win flight ends.
  static constexpr int kWinX = 505;
  static constexpr int kWinY = 310;

  PackItPiece(MemberCast* cast, PackItGame* game, int isMember);
  // The same on a picture of the caller's in place of the game's tile image.
  PackItPiece(MemberCast* cast, PackItGame* game, Image* image, int isMember);

  // Group g (0 for a negative g), shown in colour g at full alpha.
  void SetColourFrame(int g) override;
  // The group's priority: the game screen's for layer L.
  void SetLayerPriority(int layerNumber);
  void ApplyLayer() { SetLayerPriority(layer); }
  // The pawn fits with its leader in (col, row): no cell off the board or
  // blocked, and at most one other pawn under it (CellConflict).
  bool CanPlaceGroup(int col, int row);
  // The pawn (its leader) was covered by another one.
  void MarkBumped();
  // The pawn gives up the cells it still holds and glides aside.
  void BumpOff();
  // The largest member offsets, once (again after a turn).
  void ComputeExtent();
  // How far the pawn is spread at x: 0 left of fullSpreadX - 200, 1 from
  // fullSpreadX on, in between in proportion.
  double SpreadAt(int x) const;
  void RotateGroup(int n);
  // The i-th pawn's win sequence (a blocked cell fades away).
  void StartWinState(int i);
  void HideMembers();

  bool MouseDrag(int x, int y) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  // Keeps the pawn being dragged on the screen by moving the pointer back.
  bool MasterMouseRestrict(int x, int y) override;
  void DoState(int state) override;

  int layer = kFirstLayer;
  int winLayer = 0;
  bool bumped = false;
  int maxColumnOffset = -1;
  int maxRowOffset = -1;
  double pressSpread = 0;
  int winIndex = 0;
  bool winning = false;

 protected:
  Pt LimitMove(int x, int y) override;
  double MemberSpacing(int x) override { return SpreadAt(x); }
  double GrabFactor(int x) override { return SpreadAt(x); }
  void LiftPriority() override { SetLayerPriority(0); }
  void ShapeTurned() override;
  void PressStarted() override;
  void PressEnded() override;
  void PutDown(TilePiece* piece, int col, int row) override;
  void Drop(int x, int y) override;
  void Released(int button) override;

 private:
  static constexpr int kPiecePriority = 10000;
  static constexpr unsigned int kStateDelayMs = 100;
  static constexpr unsigned int kWinMs = 1500;
  static constexpr int kWinTurn = 720;
  static constexpr unsigned int kCoinStepMs = 500;
  static constexpr unsigned int kSlideInMs = 2000;
  static constexpr unsigned int kSlideDownMs = 12000;
  // Where a pawn may go while it is not flying off to win.
  static constexpr int kLeftBound = 20;
  static constexpr int kTopBound = 110;
  static constexpr int kRightBound = 1004;
  static constexpr int kBottomBound = 748;
  // The spread grows over this many pixels left of fullSpreadX.
  static constexpr int kSpreadRamp = 200;

  // The highest x and y the leader may take at spread s.
  int RightBound(double s);
  int BottomBound(double s);

  PackItGame* game;
};
