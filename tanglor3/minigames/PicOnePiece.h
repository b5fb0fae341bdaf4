#pragma once
// One strip of the picture strips puzzle, or the head of a group of joined
// strips. A strip only moves along its axis (a horizontal strip keeps its x,
// a vertical one its y); the head carries its joined strips, and a press,
// drag or release on a joined strip is passed to the head. Letting a head
// go drops its group where it stands (PicOneGame::DropStrip).
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/ButtonListener.h"

class Image;
class PicOneGame;

class PicOnePiece : public CastMemberImage, public ButtonListener {
 public:
  // A group holds at most this many joined strips.
  static constexpr int kMaxChildren = 400;
  struct Child {
    int dx = 0, dy = 0;  // offset in strips along the axis
    PicOnePiece* strip = nullptr;
  };

  PicOnePiece(MemberCast* cast, PicOneGame* game, Image* picture, int kind);

  bool MouseDown(int x, int y, int button) override;
  bool MouseDrag(int x, int y) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void Move(int x, int y, bool notify) override;
  void OnMove(int x, int y, bool animated) override {}
  void DoState(int state) override {}

  int GetLength() const { return length; }
  // b joins the end of this group; false (and nothing changes) when the
  // group already holds kMaxChildren strips.
  bool Attach(PicOnePiece* b);
  // The priority of the strip and of every joined strip, locked at p.
  void LockPriorityTree(int p);
  // Every joined strip off the stage and deleted.
  void DeleteChildren();
  // The win: the group fades, flies right and shrinks.
  void FlyOff();
  // The game's cells of the strip and of its joined strips emptied.
  void ClearCells();
  // The strip and its joined strips, one log line each.
  void DumpAll();
  int ChildCount() const { return childCount; }
  const Child& ChildAt(int k) const { return children[k]; }

  PicOneGame* game;
  int kind;
  int column = -1, row = -1;
  int targetColumn = 0, targetRow = 0;
  int homeColumn = 0, homeRow = 0;
  // Strips in the group, 1 for a single strip.
  int length = 1;
  // The group head this strip is joined to, or none.
  PicOnePiece* parent = nullptr;
  bool pressed = false;
  // Set by a joined strip that passes its press to this head: the press
  // point is then the pointer, not the centre.
  PicOnePiece* forwarded = nullptr;
  int pressX = -1, pressY = -1;
  int lastX = 0, lastY = 0;
  int grabX = 0, grabY = 0;
  int pressLeft = 0, pressTop = 0;
  bool movingChildren = false;

 private:
  static constexpr int kPiecePriority = 10000;
  static constexpr unsigned int kFlyMs = 500;
  static constexpr float kFlyScale = 0.5f;

  bool TakesInput() const;
  void FollowPointer(int x, int y);

  int childCount = 0;
  Child children[kMaxChildren];
};
