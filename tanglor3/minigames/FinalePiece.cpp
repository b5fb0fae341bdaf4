/*
 * Gives a gallery picture its name and image, and takes it out of its cast once it has no owner.
 */
#include "tanglor3/minigames/FinalePiece.h"

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"

FinalePiece::FinalePiece(Finale* owner, Cast* cast, ImageResource* sheet)
    : CastMemberImage(cast, new Image(sheet, 0, 0, true, true), 0, 0, kPriority, true), owner(owner) {
  SetName(u"FinalePiece");
  DeleteOnRemovedFromCast(true);
}

void FinalePiece::LeaveWithoutOwner() {
  // Removal deletes the piece, so nothing may follow.
  if (!owner && GetCast()) SetCast(nullptr);
}

void FinalePiece::OnMove(int x, int y, bool animated) { LeaveWithoutOwner(); }

void FinalePiece::DoState(int state) { LeaveWithoutOwner(); }
