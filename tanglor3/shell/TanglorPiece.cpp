#include "tanglor3/shell/TanglorPiece.h"

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"

namespace {

constexpr int kStartPriority = 10;
constexpr int kShrinkMs = 250;
constexpr float kGone = 0.01f;
constexpr int kSwallowFadeMs = 1000;
constexpr int kSwallowDriftMs = 500;
constexpr int kStretchMs = 100;
constexpr int kRandomSwallowMs = 250;
constexpr int kBackToBoardDrop = 30;
constexpr int kAfterSwallowMs = 500;

}  // namespace

TanglorPiece::TanglorPiece(TanglorGame* owner, Cast* cast, ImageResource* sheet)
    : CastMemberImage(cast, new Image(sheet, 0, 0, false, true), 0, 0, kStartPriority, true), game(owner) {
  SetName(u"TanglorPiece");
  AllowInput(true);
  DeleteOnRemovedFromCast(true);
  // No state runs until the game or the belt asks for one.
  ChangeState(0, 0);
  Hide();
}

TanglorPiece::~TanglorPiece() = default;

bool TanglorPiece::Orphaned() {
  if (game) return false;
  if (Cast* owner = GetCast())
    owner->SafeDelete(this);
  return true;
}

void TanglorPiece::SetDepth(int value) {
  depth = value + kDepthBase;
  SetPriority(value, false);
}

int TanglorPiece::GetDepth() const { return depth >= kDepthBase ? depth - kDepthBase : depth; }

bool TanglorPiece::ParentRemoved(void* parent) {
  if (!parent || parent != static_cast<void*>(game)) return false;
  game = nullptr;
  if (Cast* owner = GetCast()) owner->SafeDelete(this);
  return true;
}

void TanglorPiece::DoState(int state) {
  if (Orphaned()) return;
  switch (state) {
    case kSwallowed:
      FadeOut(0, kSwallowFadeMs, nullptr);
      MoveToRel(-100, -10, kSwallowDriftMs);
      ScaleTo(GetScaleX() * 2.0f, kStretchMs, nullptr, GetScaleY() * 0.8f);
      ChangeState(kRemove, kAfterSwallowMs);
      break;
    case kSwallowedAtRandom:
      FadeOut(0, kRandomSwallowMs, nullptr);
      MoveToRel(0, 50, kRandomSwallowMs);
      ScaleTo(GetScaleX() * 2.0f, kStretchMs, nullptr, GetScaleY() * 0.8f);
      ChangeState(kRemove, kAfterSwallowMs);
      break;
    case kShrinkAway:
      ScaleTo(kGone, kShrinkMs, nullptr, 0.0f);
      FadeOut(0, kShrinkMs, nullptr);
      ChangeState(kDeleteSafely, kShrinkMs);
      break;
    case kDeleteSafely:
      if (Cast* owner = GetCast()) owner->SafeDelete(this);
      break;
    case kBackToBoard:
      ScaleTo(kGone, kShrinkMs, nullptr, 0.0f);
      FadeOut(0, kShrinkMs, nullptr);
      MoveToRel(0, kBackToBoardDrop, kShrinkMs);
      ChangeState(kRemove, kShrinkMs);
      break;
    default:
      break;
  }
}
