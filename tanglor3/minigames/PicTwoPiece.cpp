/*
 * Handles a block that is clicked rather than dragged: a press shrinks it and locks it at priority
 * 0, and the release restores the priority and reports the click to the game. The release leaves
 * the scale alone; RestoreScale is a separate call. Attached blocks form a tree, which the
 * priority, flight, clearing and release methods walk by recursion.
 */
#include "tanglor3/minigames/PicTwoPiece.h"

#include "stagekit2/stage/Cast.h"
#include "tanglor3/minigames/PicOneGame.h"

namespace {

// Off the stage, never deleted here: a block leaves its cast, which deletes it
// as the frame ends, and a block that has left already is left alone.
void LeaveCast(CastMember* member) {
  if (member && member->GetCast()) member->SetCast(nullptr);
}

}  // namespace

PicTwoPiece::PicTwoPiece(MemberCast* cast, PicOneGame* owner, Image* picture, int k)
    : CastMemberImage(cast, picture, 0, 0, owner->ScreenPriority(PicTwoPiece::kRestPriority), true), game(owner), kind(k) {
  SetName(u"PicTwoPiece");
  DeleteOnRemovedFromCast(true);
}

bool PicTwoPiece::TakesInput() const { return !game->IsInputLocked(); }

bool PicTwoPiece::MouseDown(int x, int y, int button) {
  if (!TakesInput()) return false;
  return CastMemberImage::MouseDown(x, y, button);
}

void PicTwoPiece::OnMouseDown(int x, int y, int button) {
  // The selected block keeps the scale saved at its first press, so pressing it again does not
  // shrink it further: a saved 0.5 gives 0.45 each time, where saving the shrunk 0.45 would lead
  // to 0.405.
  if (game->SelectedBlock() != this) {
    savedScaleX = GetScaleX();
    savedScaleY = GetScaleY();
  }
  // The press shows even while the game holds input back. (A quick scale,
  // not an instant one: the press is still being handed round the cast.)
  ScaleTo(kPressedScale * savedScaleX, kPressMs, nullptr, kPressedScale * savedScaleY);
  if (!TakesInput() || game->Editor()) return;
  pressX = lastX = x;
  pressY = lastY = y;
  pressed = true;
  grabX = x - (GetX() + GetW() / 2);
  grabY = y - (GetY() + GetH() / 2);
  LockPriorityTree(0);
}

void PicTwoPiece::OnMouseUp(int x, int y, int button) {
  if (!TakesInput() || !(pressed || game->Editor())) return;
  pressed = false;
  // Done before the game hears of the click, so BlockClicked does not find the block still locked
  // at 0.
  RestorePriority();
  game->BlockClicked(this);
}

void PicTwoPiece::RestoreScale() { ScaleTo(savedScaleX, kPressMs, nullptr, savedScaleY); }

void PicTwoPiece::DoState(int state) {
  if (state == kRest)
    LockPriority(kRestPriority);
  else
    CastMemberImage::DoState(state);
}

void PicTwoPiece::LockPriorityTree(int p) {
  LockPriority(p);
  for (int k = 0; k < childCount; ++k) {
    // Only attached blocks remember p; the block the call starts from keeps its own value, which
    // is what lets RestorePriority undo the 0 of a press.
    children[k].block->rememberedPriority = p;
    children[k].block->LockPriorityTree(p);
  }
}

void PicTwoPiece::ShowTwinAtHome() {
  // Does nothing while the puzzle is open, and twinShown makes the change happen once.
  if (game->IsPuzzleOpen() || !twin || twinShown) return;
  twinShown = true;
  Hide();
  twin->Move(homeX, homeY, true);
  twin->Show();
  twin->LockPriority(kTwinPriority);
  twin->AllowInput(false);
  AllowInput(false);
}

void PicTwoPiece::FlyOff() {
  if (twin) {
    twin->FadeOut(0, kFlyMs, nullptr);
    twin->MoveTo(kFlyRight - GetX(), 0, kFlyMs, TT_LINEAR, 1.0f, 100);
    twin->ScaleTo(kFlyScale, kFlyMs, nullptr, 0.0f);
  }
  for (int k = 0; k < childCount; ++k) children[k].block->FlyOff();
}

void PicTwoPiece::Release() {
  for (int k = 0; k < childCount; ++k) {
    // The child first lets go of its own blocks and twin, while it can still reach them.
    children[k].block->Release();
    LeaveCast(children[k].block);
    children[k].block = nullptr;
  }
  childCount = 0;
  LeaveCast(twin);
  twin = nullptr;
  LeaveCast(this);
}

bool PicTwoPiece::Attach(PicTwoPiece* b) {
  if (!b || childCount >= kMaxChildren) return false;
  children[childCount].block = b;
  // The offset is the size before it grows: two single blocks attached in turn to a single block
  // get 1 and 2, and the size ends at 3.
  children[childCount].dx = size;
  ++childCount;
  size += b->size;
  return true;
}

void PicTwoPiece::ClearCells() {
  game->EmptyBlockCell(this);
  for (int k = 0; k < childCount; ++k) children[k].block->ClearCells();
}

void PicTwoPiece::DumpAll() {
  DebugVar2(0, u"Dump All %d, %d, %d, %d, %d", GetX(), GetY(), GetPriority(), GetAlpha(), IsVisible() ? 1 : 0);
  for (int k = 0; k < childCount; ++k) children[k].block->DumpAll();
}
