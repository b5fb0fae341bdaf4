/*
 * Gives a picture in a box its common behaviour: the owner may refuse a press and is told of the
 * release, and a timed state makes the piece fade and shrink.
 */
#include "tanglor3/minigames/MemoryPiece.h"

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"

namespace {

constexpr int kPriority = 10;
constexpr float kVanishScale = 0.01f;
constexpr int kBoxFadeMs = 1000;

}  // namespace

MemoryPiece::MemoryPiece(Owner* owner, Cast* cast, ImageResource* sheet, const std::u16string& name)
    : CastMemberImage(cast, new Image(sheet, 0, 0, false, false), 0, 0, kPriority, true), owner(owner) {
  SetName(name);
  DeleteOnRemovedFromCast(true);
}

void MemoryPiece::Discard(MemoryPiece* piece) {
  if (!piece) return;
  // The constructor asked for deletion on leaving the cast, so a second delete here would free the
  // piece twice.
  if (piece->GetCast())
    piece->SetCast(nullptr);
  else
    delete piece;
}

void MemoryPiece::ShowBoxAgain(CastMemberImage* box) {
  if (!box) return;
  box->FadeShow(kBoxFadeMs, 255, nullptr);
  box->SetFrame(0, 0);
}

bool MemoryPiece::MouseDown(int x, int y, int button) {
  if (owner && !owner->TakesPress()) return false;
  return CastMemberImage::MouseDown(x, y, button);
}

void MemoryPiece::OnMouseUp(int x, int y, int button) {
  if (owner) owner->Released(this);
}

void MemoryPiece::DoState(int state) {
  if (state != kVanish) return;
  FadeHide(kVanishMs, nullptr);
  ScaleTo(kVanishScale, kVanishMs, nullptr);
}
