#pragma once
// A piece of a tile game: one cell of a picture (or of a shape) that can
// lead a group of up to 2000 other pieces, welded to it at exact cell
// offsets. A group moves, scales, fades and settles as one: members follow
// their leader in every move, and every press, drag and release on a member
// is handed to its leader. Groups are one level deep: a member's leader is
// a leader. Two outline images frame the piece; a twin (a second look of the
// same cell) takes its place once it settles at home.
//
// The game side of the machinery (the grid, drops, joins) is TileEngine; a
// game's own piece class adds its look, its waiting places and its states.
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/ButtonListener.h"

class Canvas;

class TileEngine;

class TilePiece : public CastMemberImage, public ButtonListener {
 public:
  static constexpr int kMaxMembers = 2000;
  // Where a piece waits: to be brought in, not waiting, or a side slot.
  static constexpr int kWaitingToCome = -2;
  static constexpr int kNotWaiting = -1;
  // The group of a piece settled at home.
  static constexpr int kSettledGroup = -2;
  // Board-map placements.
  enum Placement { kHidden = 0, kPlacedAtStart = 1, kLoose = 2 };
  // Timed states: two win animations (a spin away, a fade), a shake, the
  // drift of pieces fed in one at a time, and the settling pulse after a
  // flight home (grow, shrink, settle).
  enum TimedState {
    kSpinAway = 1,
    kFadeAway = 2,
    kShakeStart = 3,
    kShake = 4,
    kDrift = 5,
    kDriftEnd = 6,
    kWaitAgain = 7,
    kPulseGrow = 8,
    kPulseShrink = 9,
    kSettle = 10,
  };
  static constexpr int kDriftMs = 12000;
  static constexpr int kSettledPriority = 3100;
  // Where an occupant pushed out of its cell goes.
  static constexpr int kKickedX = 50;
  static constexpr int kKickedY = 200;

  TilePiece(MemberCast* cast, TileEngine* engine, Image* image, int priority);
  // A piece showing the sheet registered under key.
  TilePiece(MemberCast* cast, TileEngine* engine, const std::u16string& key, int priority);
  ~TilePiece() override;

  // ---- groups ----
  // Refused (silently) beyond 2000 members.
  void Attach(TilePiece* member);
  // Off the board: in front of everything, its cells open again.
  void PickUp();
  // The group put down with its leader at (col, row), each piece settling
  // where that is its home.
  void PlaceGroup(int col, int row);
  void SetGroupPriority(int priority);
  virtual void SetGroupColour(int g);
  virtual void SetColourFrame(int g);
  void SetGroupAlpha(int alpha);
  // The group's pictures painted as a guide into canvas with the leader's
  // cell at (x, y): each a few pixels in, its cells that much closer.
  void PaintGroupGuide(Canvas* canvas, int x, int y);
  // Scales the group to percent / 100 over 300 ms; nothing when unchanged.
  void SetScalePercent(int percent);
  void HideGroup();
  // The leader position that puts the middle of the group at x (or y).
  int GroupCentreX(int x);
  int GroupCentreY(int y);
  void ComputeBounds();
  // To the home corner, then the settling pulse: a flight after a wrong
  // drop (500 ms) or a snap after a correct one (50 ms, then the solved test).
  void FlyHome();
  void SnapHome();
  // From the top leader: each piece of the group tries its neighbours.
  bool TrySnapGroup();
  // The members' shape made relative to the leader's, the leader at (0, 0):
  // on offset rows an odd row difference also loses the parity of the
  // leader's row, so the group keeps its look.
  void NormalizeShape();
  // n quarter turns of the group's shape (TileEngine::TurnOffset, on the
  // offset-row lattice or of square cells), the group laid out again round
  // the pointer that holds it.
  void TurnShape(int n, bool lattice);
  void Dump();
  virtual void ReleaseImages();
  void Reset();
  // The outline images, sized to the piece plus 10 and plus 5.
  void SetOutlines(CastMemberImage* outer, CastMemberImage* inner);
  void RemoveOutlines();
  void SetColourBlock(CastMemberImage* block) { colourBlock = block; }
  void SetTwin(TilePiece* piece) { twin = piece; }

  TilePiece* TopLeader() { return leader ? leader : this; }
  bool IsSettled() const { return group == kSettledGroup; }

  // ---- the stage ----
  bool PreventInput() override;
  bool MouseDrag(int x, int y) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  // Every move lays the outlines and the members out.
  void Move(int x, int y, bool notify) override;
  using CastMemberImage::Move;
  void OnMove(int x, int y, bool animated) override {}
  void OnScale() override;
  void DoState(int state) override;

  // ---- fields the engine and the games share ----
  TileEngine* engine;
  TilePiece* twin = nullptr;
  std::vector<TilePiece*> members;
  TilePiece* leader = nullptr;
  int isMember = 0;
  int group = 0;
  int currentColumn = -1;
  int currentRow = -1;
  int homeColumn = 0;
  int homeRow = 0;
  // The base of member offsets.
  int baseColumn = 0;
  int baseRow = 0;
  int waitSlot = kWaitingToCome;
  int placement = kLoose;
  int fixed = 0;
  int grabbed = 0;
  int dragging = 0;
  TilePiece* grabbedMember = nullptr;
  int pointerX = 0;
  int pointerY = 0;
  int grabX = 0;
  int grabY = 0;
  int checkAfterPlace = 0;
  int snappedHome = 0;
  int scalePercent = 1;
  int savedX = 0;
  int savedY = 0;
  // The group's box and its centre's offset from the leader.
  int boundsLeft = 0;
  int boundsTop = 0;
  int boundsRight = 0;
  int boundsBottom = 0;
  int centreOffsetX = 0;
  int centreOffsetY = 0;
  CastMemberImage* outline1 = nullptr;
  CastMemberImage* outline2 = nullptr;
  CastMemberImage* colourBlock = nullptr;
  int inMove = 0;

 protected:
  // A game's limits on where a piece may go; the position as given.
  virtual Pt LimitMove(int x, int y) { return Pt(x, y); }
  // A game's choice of display size at (x, y); none by default.
  virtual void ChooseScale(int x, int y) {}
  // How far apart the group's pieces stand at x: its display scale.
  virtual double MemberSpacing(int x) { return GetScale(); }
  // The factor of the grab offset at pointer x: its display scale.
  virtual double GrabFactor(int x) { return GetScale() > 0 ? GetScale() : 1.0; }
  // The group comes to the front as it is picked up.
  virtual void LiftPriority() { SetGroupPriority(0); }
  // The shape has just turned, before the group is laid out again.
  virtual void ShapeTurned() {}
  // A leader pressed, before its grab is measured; its press ended.
  virtual void PressStarted() {}
  virtual void PressEnded() {}
  // One piece of the group put down in (col, row) by PlaceGroup.
  virtual void PutDown(TilePiece* piece, int col, int row);
  // The game's answers to a release: the drop at the leader's corner (x, y),
  // then the release itself.
  virtual void Drop(int x, int y);
  virtual void Released(int button);
  // Where the drag at (x, y) puts the leader.
  Pt DragPosition(int x, int y);
  void LayOutMembers(int x, int y);
  // A shake round where the piece stands: the place remembered, then a
  // glide of a few pixels each way, state again after each.
  void StartShake(int again);
  void ShakeStep(int again, bool verticalFirst);
  void LayOutOutlines();
  void MoveHome(unsigned int ms);
};
