#include "tanglor3/minigames/MemOnePiece.h"

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/MemOneGame.h"

namespace {

constexpr int kPriority = 10;
constexpr float kVanishScale = 0.01f;

}  // namespace

MemOnePiece::MemOnePiece(MemOneGame* owner, Cast* cast, ImageResource* sheet)
    : CastMemberImage(cast, new Image(sheet, 0, 0, false, false), 0, 0, kPriority, true), owner(owner) {
  SetName(u"MemOnePiece");
  DeleteOnRemovedFromCast(true);
}

bool MemOnePiece::MouseDown(int x, int y, int button) {
  if (owner && owner->IsInputLocked() && !owner->InEditor()) return false;
  return CastMemberImage::MouseDown(x, y, button);
}

void MemOnePiece::OnMouseUp(int x, int y, int button) {
  if (owner && !owner->IsInputLocked() && !owner->InEditor()) owner->CheckAnswer(this);
}

void MemOnePiece::DoState(int state) {
  if (state != kVanish) return;
  FadeHide(kVanishMs, nullptr);
  ScaleTo(kVanishScale, kVanishMs, nullptr);
}
