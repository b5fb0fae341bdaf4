/*
 * Turns presses, drags and releases into movement along one line of the board, for a single strip
 * or a whole group. The mouse handlers climb the parent links to the head, which notes where it
 * was grabbed, follows the pointer and on release hands its position to the game. Work on a group
 * runs the other way, down the children arrays by recursion. The game's input lock is checked
 * before a press, drag or release has any effect.
 */
#include "tanglor3/minigames/PicOnePiece.h"

#include <algorithm>

#include "stagekit2/stage/Cast.h"
#include "tanglor3/minigames/PicOneGame.h"
#include "tanglor3/shell/MyFramework.h"

PicOnePiece::PicOnePiece(MemberCast* cast, PicOneGame* owner, Image* picture, int k)
    : CastMemberImage(cast, picture, 0, 0, owner->ScreenPriority(kPiecePriority), true), game(owner), kind(k) {
  SetName(u"PicOnePiece");
  DeleteOnRemovedFromCast(true);
}

bool PicOnePiece::TakesInput() const { return !game->IsInputLocked(); }

bool PicOnePiece::MouseDown(int x, int y, int button) {
  if (!TakesInput()) return false;
  return CastMemberImage::MouseDown(x, y, button);
}

void PicOnePiece::FollowPointer(int x, int y) {
  lastX = x;
  lastY = y;
  // The grab offset is measured from the centre, so a forwarded press keeps its spot under the
  // pointer: with left 100, width 40 and a press at 130 the offset is 10, and a pointer at 150
  // puts the left edge at 120.
  Move(x - grabX - GetW() / 2, y - grabY - GetH() / 2, true);
}

bool PicOnePiece::MouseDrag(int x, int y) {
  if (TakesInput() && pressed && !game->Editor()) {
    if (parent)
      parent->MouseDrag(x, y);
    else
      FollowPointer(x, y);
  }
  return true;
}

void PicOnePiece::OnMouseDown(int x, int y, int button) {
  if (!TakesInput() || game->Editor()) return;
  pressed = true;
  if (parent) {
    // Set before the call, since the head's OnMouseDown reads it to choose the press point.
    parent->forwarded = this;
    parent->OnMouseDown(x, y, button);
    return;
  }
  const int cx = GetX() + GetW() / 2, cy = GetY() + GetH() / 2;
  pressX = forwarded ? x : cx;
  pressY = forwarded ? y : cy;
  lastX = pressX;
  lastY = pressY;
  pressLeft = GetX();
  pressTop = GetY();
  grabX = pressX - cx;
  grabY = pressY - cy;
  LockPriorityTree(0);
}

void PicOnePiece::OnMouseUp(int x, int y, int button) {
  if (!TakesInput() || !(pressed || game->Editor())) return;
  // Cleared before FollowPointer, because Move keeps a head on the screen only while it is not
  // pressed; DropStrip then gets the kept position.
  pressed = false;
  if (parent) {
    parent->OnMouseUp(x, y, button);
    return;
  }
  forwarded = nullptr;
  if (!game->Editor()) {
    FollowPointer(x, y);
    game->DropStrip(this, GetX(), GetY());
  }
  game->AfterStripMove();
}

void PicOnePiece::Move(int x, int y, bool notify) {
  if (!parent && !pressed) {
    const Pt kept = MiniGame::KeepOnScreen(x, y, GetW(), GetH());
    x = kept.x;
    y = kept.y;
  }
  // The strip keeps to its line across the board, from the board's own
  // origin: a full-screen board starts at (0, 0), and a fixed (12, 56) would
  // hold its strips off the places they are laid at.
  if (game->IsVertical())
    y = std::max(row * 500 + game->OriginY(), 0);
  else
    x = std::max(column * 1000 + game->OriginX(), 0);
  CastMemberImage::Move(x, y, notify);
  // The flag stops a nested call from placing the children again, and FlyOff sets it so that a
  // flying head leaves its group behind.
  if (childCount == 0 || movingChildren) return;
  movingChildren = true;
  const int t = game->StripThickness();
  for (int k = 0; k < childCount; ++k)
    children[k].strip->Move(x + children[k].dx * t, y + children[k].dy * t, notify);
  movingChildren = false;
}

bool PicOnePiece::Attach(PicOnePiece* b) {
  if (!b || childCount >= kMaxChildren) return false;
  // The offset is the length before it grows: a head of length 1 joined by a group of 2 stores 1
  // and becomes 3 long.
  Child& child = children[childCount];
  child.strip = b;
  child.dx = game->IsVertical() ? length : 0;
  child.dy = game->IsVertical() ? 0 : length;
  b->parent = this;
  b->AllowInput(true);
  if (!game->Editor()) b->AllowTracking(true);
  ++childCount;
  length += b->length;
  return true;
}

void PicOnePiece::LockPriorityTree(int p) {
  LockPriority(p);
  for (int k = 0; k < childCount; ++k) children[k].strip->LockPriorityTree(p);
}

void PicOnePiece::DeleteChildren() {
  for (int k = 0; k < childCount; ++k) {
    PicOnePiece* child = children[k].strip;
    // Depth first: the child's own strips are reached through its array, so they must go before it
    // does.
    child->DeleteChildren();
    if (Cast* owner = child->GetCast())
      owner->Remove(child, false, true);
    else
      delete child;
    children[k].strip = nullptr;
  }
  childCount = 0;
}

void PicOnePiece::FlyOff() {
  // Each joined strip flies on its own from here.
  movingChildren = true;
  FadeOut(0, kFlyMs, nullptr);
  MoveTo(MyFramework::kScreenW - GetX(), 0, kFlyMs, TT_LINEAR, 1.0f, 100);
  ScaleTo(kFlyScale, kFlyMs, nullptr, 0.0f);
  for (int k = 0; k < childCount; ++k) children[k].strip->FlyOff();
}

void PicOnePiece::ClearCells() {
  game->EmptyStripCell(this);
  for (int k = 0; k < childCount; ++k) children[k].strip->ClearCells();
}

void PicOnePiece::DumpAll() {
  DebugVar2(0, u"Dump All %d, %d, %d, %d, %d, %d", GetX(), GetY(), GetPriority(), GetAlpha(), IsVisible() ? 1 : 0,
            parent ? 1 : 0);
  for (int k = 0; k < childCount; ++k) children[k].strip->DumpAll();
}
