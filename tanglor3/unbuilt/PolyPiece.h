#pragma once
// One tile of the polyomino puzzle: a square or a diamond of the game's tile
// picture, with beside it the marker of the board cell it came from (left on
// the board) and, on striped boards, a small marker of its row's colour.
// Tiles of one piece number form a group that is dragged, turned in quarter
// turns and put down where every tile of it fits. Its shape (baseColumn,
// baseRow) is its home cell at first and, after the first turn, its place
// relative to the group's leader. A group waits small at the left and grows
// as it is carried past the game's waiting limit.
#include "tanglor3/minigames/TilePiece.h"

class Image;
class PolyGame;

class PolyPiece : public TilePiece {
 public:
  static constexpr int kMarkerPriority = 10100;
  static constexpr int kColourMarkerPriority = 10099;
  static constexpr int kMarkerAlpha = 128;
  // Dead band round the waiting limit while the group is carried.
  static constexpr int kDeadBand = 20;
  // Left of this a group let go waits small.
  static constexpr int kWaitingEdge = 151;

  PolyPiece(MemberCast* cast, PolyGame* game, int isMember);
  // The same on a picture of the caller's in place of the game's tile image.
  PolyPiece(MemberCast* cast, PolyGame* game, Image* image, int isMember);

  // Group g (0 for a negative g) in colour g mod 10, fainter for every
  // maxColors numbers.
  void SetColourFrame(int g) override;
  // The group's place in the waiting stack, p: lower is nearer.
  void SetStackPriority(int p);
  void ReapplyPriority();
  // n quarter turns (on offset rows a quarter turn of the interlocking
  // lattice, on square boards of square cells).
  void Rotate(int n);
  // Every tile of the group is accepted with the leader in (col, row).
  bool FitsAt(int col, int row);
  void PlaceAt(int col, int row) { PlaceGroup(col, row); }
  void StartWinState() { ChangeState(kSpinAway, 100); }
  void ReleaseImages() override;
  void SetMarkers(CastMemberImage* cell, CastMemberImage* colour);
  // The markers centred on the cell's centre (x, y).
  void CentreMarkers(int x, int y);

  void DoState(int state) override;

  int stackPriority = 0;
  CastMemberImage* cellMarker = nullptr;
  CastMemberImage* colourMarker = nullptr;

 protected:
  Pt LimitMove(int x, int y) override;
  void ChooseScale(int x, int y) override;
  void LiftPriority() override { ReapplyPriority(); }
  void PutDown(TilePiece* piece, int col, int row) override;
  void Drop(int x, int y) override;
  void Released(int button) override;

 private:
  static constexpr int kPiecePriority = 10000;

  PolyGame* game;
};
