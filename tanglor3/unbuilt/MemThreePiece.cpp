/*
 * Lets clicks through to the game only while its input is unlocked, tested at the press and again
 * at the release because the lock can close in between, and plays a piece's exit.
 */
#include "tanglor3/unbuilt/MemThreePiece.h"

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/unbuilt/MemThreeGame.h"

namespace {

constexpr int kPriority = 10;
constexpr float kVanishScale = 0.01f;

}  // namespace

MemThreePiece::MemThreePiece(MemThreeGame* owner, Cast* cast, ImageResource* sheet)
    : CastMemberImage(cast, new Image(sheet, 0, 0, false, false), 0, 0, kPriority, true), owner(owner) {
  SetName(u"MemThreePiece");
  DeleteOnRemovedFromCast(true);
}

bool MemThreePiece::MouseDown(int x, int y, int button) {
  if (owner && owner->IsInputLocked()) return false;
  return CastMemberImage::MouseDown(x, y, button);
}

void MemThreePiece::OnMouseUp(int x, int y, int button) {
  if (owner && !owner->IsInputLocked()) owner->TurnPiece(this);
}

void MemThreePiece::DoState(int state) {
  if (state != kVanish) return;
  // Fade and shrink share kVanishMs, so they end together.
  FadeHide(kVanishMs, nullptr);
  ScaleTo(kVanishScale, kVanishMs, nullptr);
}
