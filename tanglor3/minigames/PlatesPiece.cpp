/*
 * Turns a release of the mouse on a plate into a move of the game, and plays the plate's motions.
 * PlateClicked may answer with Lift, which starts a wobble that renews itself until another state
 * is set. Every glide home is measured from homeX and homeY, so these must be set first.
 */
#include "tanglor3/minigames/PlatesPiece.h"

#include "stagekit2/base/Pt.h"
#include "stagekit2/stage/Cast.h"
#include "tanglor3/minigames/PlatesGame.h"

PlatesPiece::PlatesPiece(PlatesGame* owner, bool stacked)
    : CastMemberImage(owner->GetGameCast(), kOffScreen, kOffScreen, kTablePriority, stacked ? u"Plates2" : u"Plates", 0,
                      0),
      game(owner) {
  SetName(u"PlatesPiece");
  AllowInput(true);
  AllowClicks(true);
  DeleteOnRemovedFromCast(true);
}

bool PlatesPiece::PreventInput() { return !IsVisible() || !AllowInput() || CheckInputOverride(); }

bool PlatesPiece::TakesInput() const { return !game->IsInputLocked() && !taken; }

bool PlatesPiece::MouseDown(int x, int y, int button) {
  if (!TakesInput()) return false;
  return CastMemberImage::MouseDown(x, y, button);
}

void PlatesPiece::OnMouseUp(int x, int y, int button) {
  if (x == kCancelX || !TakesInput()) return;
  game->CountAction();
  game->PlateClicked(this);
}

void PlatesPiece::ShowKind(int k) {
  kind = k;
  SetFrame(k, 0);
  Move(homeX, homeY, true);
}

void PlatesPiece::GlideHome(unsigned int ms) { MoveTo(homeX, homeY, ms); }

void PlatesPiece::Lift() {
  MoveTo(homeX + kLiftNudge, homeY, kGlideMs);
  // A plate open on both sides wobbles right, as only exactly kLeftOpen chooses left.
  ChangeState(freeSides == kLeftOpen ? kWobbleLeft : kWobbleRight, kWobbleStartMs);
}

void PlatesPiece::DoState(int state) {
  switch (state) {
    case kWobbleLeft:
    case kWobbleRight: {
      const int side = state == kWobbleLeft ? -kLiftNudge : kLiftNudge;
      MoveTo(homeX, homeY, kGlideMs, Pt(homeX + side, homeY), TT_LINEAR, 1.0f, 100);
      ChangeState(state, kGlideMs);
      break;
    }
    case kLeaving: {
      const int x = kLeaveX - GetW() / 2;
      MoveTo(x, kLeaveY, kLeaveMs, Pt(x, 0), TT_LINEAR, 1.0f, 100);
      // Set as the flight starts, not when it ends; RemoveGroup set taken earlier, so the counts
      // already leave the plate out.
      removed = true;
      break;
    }
    default:
      break;
  }
}
