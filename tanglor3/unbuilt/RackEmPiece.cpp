/*
 * Turns pointer events on a ball or arrow into calls on the game, and runs the timed motions of
 * the balls as a state machine. Each state in DoState starts one glide and, where the motion goes
 * on, schedules itself or its successor; ChangeState(0) ends such a chain. Rules and board stay
 * with the game: a walking ball asks WalkStep for every slot, and a piece to be removed is handed
 * to TakeBallOff.
 */
#include "tanglor3/unbuilt/RackEmPiece.h"

#include "stagekit2/base/Pt.h"
#include "stagekit2/stage/Cast.h"
#include "tanglor3/minigames/PlatesDeal.h"
#include "tanglor3/unbuilt/RackEmGame.h"

RackEmPiece::RackEmPiece(RackEmGame* owner, const std::u16string& image, int k)
    : CastMemberImage(owner->GetGameCast(), kOffScreen, kOffScreen, owner->OnScreen(RackEmGame::kBallPriority), image,
                      0, 0),
      game(owner),
      kind(k) {
  SetName(u"RackEmPiece");
  AllowInput(true);
  AllowClicks(true);
  DeleteOnRemovedFromCast(true);
}

bool RackEmPiece::PreventInput() { return !IsVisible() || !AllowInput() || CheckInputOverride(); }

// A ball taken off the flat table flies over the others: the press goes to
// the ball under it.
bool RackEmPiece::TakesInput() const { return !game->IsInputLocked() && !(finished && game->IsFlat()); }

bool RackEmPiece::MouseDown(int x, int y, int button) {
  // Refusing the press here, rather than in PreventInput, lets it go on to what lies beneath.
  if (!TakesInput()) return false;
  return CastMemberImage::MouseDown(x, y, button);
}

void RackEmPiece::OnMouseUp(int x, int y, int button) {
  // Asked again on release, since the board may have been locked after the press.
  if (x == kCancelX || !TakesInput()) return;
  game->CountAction();
  game->PieceClicked(this);
}

void RackEmPiece::OnMouseOver(int x, int y, bool inside) {
  if (!IsColoured()) return;
  // Kept up to date even for finished balls, because CheckSolved looks for the hovered ball. The
  // game itself hears of a finished ball only when the pointer leaves it.
  hovered = inside;
  if (!finished || !inside) game->BallHovered(this, inside);
}

int RackEmPiece::SlotX() const { return RackEmGame::SlotX(col); }
int RackEmPiece::SlotY() const { return RackEmGame::SlotY(row); }

void RackEmPiece::ShowKind(int k) {
  kind = k;
  SetFrame(k, 0);
}

void RackEmPiece::PlaceOnSlot() {
  // A glide of no length ends any flight under way.
  MoveTo(SlotX(), SlotY(), 0);
  Move(SlotX(), SlotY(), true);
}

void RackEmPiece::GlideToSlot(unsigned int ms) { MoveTo(SlotX(), SlotY(), ms); }

void RackEmPiece::Lift() {
  MoveTo(SlotX() + kLiftNudge, SlotY(), kLiftMs);
  // Any value other than left-open wobbles to the right, both sides open included.
  ChangeState(freeSides == PlatesDeal::kLeftOpen ? kWobbleLeft : kWobbleRight, kWobbleStartMs);
}

bool RackEmPiece::IsWalking() {
  const int state = GetState();
  return state == kWalk || state == kHintReturnShake || state == kWalkBack;
}

void RackEmPiece::DoState(int state) {
  const int x = SlotX();
  const int y = SlotY();
  switch (state) {
    case kHop:
      // Starts and ends on the slot with the peak in the middle, then repeats until another state
      // is set.
      MoveTo(x, y, kHopMs, Pt(x, y - kHopHeight), TT_LINEAR, 1.0f, 100);
      ChangeState(kHop, kHopMs);
      break;
    case kWobbleLeft:
    case kWobbleRight: {
      const int side = state == kWobbleLeft ? -kLiftNudge : kLiftNudge;
      MoveTo(x, y, kLiftMs, Pt(x + side, y), TT_LINEAR, 1.0f, 100);
      ChangeState(state, kLiftMs);
      break;
    }
    case kHintShake:
    case kHintReturnShake:
      if (wobbles > 0) {
        --wobbles;
        MoveTo(x + kShakeReach, y, kShakeMs, Pt(x - kShakeReach, y), TT_LINEAR, 1.0f, 100);
        ChangeState(state, kShakeMs);
      } else {
        // Relies on the enum's numbering: 300 leads to kLeaving (301) and 400 to kWalkBack (401).
        // Keep each pair adjacent.
        ChangeState(state + 1);
      }
      break;
    case kLeaving:
      // Raised first, so that the ball flies over those still on the table.
      SetPriority(game->OnScreen(RackEmGame::kLeavingPriority), true);
      MoveTo(RackEmGame::kPocketX, RackEmGame::kPocketY, kLeaveMs, Pt(RackEmGame::kPocketX, 0), TT_LINEAR, 1.0f, 100);
      finished = true;
      break;
    case kWalkBack:
      finished = true;
      // prevCol and prevRow must name a slot by now; they start at -1. The way back then uses the
      // same steps as a player's walk.
      targetCol = prevCol;
      targetRow = prevRow;
      ChangeState(kWalk);
      break;
    case kTakenOff:
      // The piece may be gone after this call, so nothing here may touch it afterwards.
      game->TakeBallOff(this);
      break;
    case kWalk:
      // False means that WalkStep has already ended the walk and set what follows.
      if (game->WalkStep(this)) ChangeState(kWalk, kWalkStepMs);
      break;
    default:
      break;
  }
}
