/*
 * Runs one box through timed states and carries its piece along, keeping the piece centred on the
 * box whenever the box moves.
 */
#include "tanglor3/shell/Box.h"

#include "stagekit2/stage/Cast.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {
constexpr int kRiseAfterFillMs = 10;
}  // namespace

Box::Box(Cast* cast, TreadMill* owner, const std::u16string& image, int boxIndex)
    : CastMemberImage(cast, image, 0, 0, kPriority, false), treadMill(owner), index(boxIndex) {
  SetName(u"Box");
}

void Box::Attach(TanglorPiece* newPiece) {
  piece = newPiece;
  if (!piece) return;
  piece->ScaleToFit(kPieceSize, 0);
  piece->SetPriority(GetPriority() - 1, false);
  piece->CenterAt(this, false);
}

void Box::OnMove(int x, int y, bool) {
  if (piece) piece->Move(x + GetW() / 2 - piece->GetW() / 2, y + GetH() / 2 - piece->GetH() / 2, false);
}

void Box::Sink() { MoveTo(GetX(), treadMill->GetBoxPosDown().y, kMoveMs); }

void Box::DoState(int state) {
  switch (state) {
    case kFill:
      treadMill->BoxReady(index);
      // The piece is looked at only after BoxReady, so one attached during that call already makes
      // the box rise; with none the box stays in this state.
      if (piece) ChangeState(kRise, kRiseAfterFillMs);
      break;
    case kRise:
      MoveTo(GetX(), treadMill->GetBoxPosUp().y, kMoveMs);
      raisedAt = GetCurTime();
      break;
    case kSink:
      Sink();
      break;
    case kSinkAndRefill:
      Sink();
      // The refill waits 1500 ms while the sinking takes 1000, so the box is down before it asks
      // again.
      ChangeState(kFill, kRefillMs);
      break;
    default:
      break;
  }
}
