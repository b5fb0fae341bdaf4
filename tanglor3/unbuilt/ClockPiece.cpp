/*
 * Keeps a disc and the number laid over it acting as one: moves, priorities, turns and scaling
 * given to the disc are passed on to the overlay, which sits one priority in front. A press
 * shrinks both, and a release inside reports the disc's id to the owner, whose input lock is asked
 * before a press is taken. Hovering runs a pulse on the number alone, driven by states that
 * schedule each other.
 */
#include "tanglor3/unbuilt/ClockPiece.h"

#include <algorithm>
#include <cmath>

#include "stagekit2/stage/Cast.h"

ClockPiece::ClockPiece(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent,
                       Owner* owner)
    : SmartImage(std::move(image), frames, format, fromSet, parent), owner(owner) {}

// The overlay lives in the cast too: the game removes it (ClearPieces), or
// the cast deletes it with the rest of the stage.
ClockPiece::~ClockPiece() = default;

// Any earlier overlay is removed first, and null just leaves the disc bare. The overlay is made
// untouchable so that presses reach the disc beneath it.
void ClockPiece::SetOverlay(CastMemberImage* image) {
  RemoveOverlay();
  overlay = image;
  if (!overlay) return;
  overlayOffsetX = (GetScaledWidth() - overlay->GetScaledWidth()) / 2;
  overlayOffsetY = (GetScaledHeight() - overlay->GetScaledHeight()) / 2;
  overlay->SetHitTestable(false);
  FollowOverlay();
  overlay->LockPriority(GetPriority() - 1);
}

void ClockPiece::RemoveOverlay() {
  if (!overlay) return;
  // An overlay that is in a cast has to go through the cast's own deletion; one in no cast is
  // deleted directly.
  if (Cast* cast = overlay->GetCast())
    cast->SafeDelete(overlay);
  else
    delete overlay;
  overlay = nullptr;
}

void ClockPiece::FollowOverlay() {
  if (!overlay) return;
  // Scaled about their centres, the two stay centred on each other.
  const int cx = GetScaledX() + GetScaledWidth() / 2;
  const int cy = GetScaledY() + GetScaledHeight() / 2;
  overlay->CenterAt(cx, cy, false);
}

void ClockPiece::LockRememberedPriority(int priority) {
  if (priority == -1) {
    if (rememberedPriority != -1) LockPriority(rememberedPriority);
    return;
  }
  // Just the first priority is kept, so later temporary ones do not change what -1 brings back.
  if (rememberedPriority == -1) rememberedPriority = priority;
  LockPriority(priority);
}

void ClockPiece::Turn(float angle, int ms) {
  if (ms == 0) {
    SetRotation(angle);
    if (overlay) overlay->SetRotation(angle);
  } else {
    RotateTo(angle, ms, nullptr);
    if (overlay) overlay->RotateTo(angle, ms, nullptr);
  }
}

void ClockPiece::Flip() {
  turned = !turned;
  Turn(turned ? 180.0f : 0.0f, kFlipMs);
}

void ClockPiece::SetLook(int alpha) {
  SetAlpha(alpha == 255 ? 255 : 192);
  if (overlay && alpha != 0) overlay->SetAlpha(alpha);
}

void ClockPiece::ShowLit(bool lit) {
  if (overlay) overlay->SetFrame(GetID() + (lit ? LitStep() : 0), 0);
}

void ClockPiece::ScaleBoth(float scale, int ms) {
  ScaleTo(scale, ms, nullptr);
  if (overlay) overlay->ScaleTo(scale, ms, nullptr);
}

bool ClockPiece::MouseDown(int x, int y, int button) {
  // Refusing the press here keeps a locked disc from shrinking or clicking.
  if (owner && owner->DiscInputLocked()) return false;
  return SmartImage::MouseDown(x, y, button);
}

void ClockPiece::OnMouseDown(int x, int y, int button) {
  SmartImage::OnMouseDown(x, y, button);
  if (owner && !owner->DiscInputLocked()) ScaleBoth(kPressScale, kPressMs);
}

bool ClockPiece::ReleaseInside(int x, int y) { return Contains(x, y); }

void ClockPiece::OnMouseUp(int x, int y, int button) {
  SmartImage::OnMouseUp(x, y, button);
  // The pulse is ended before the click is reported. The scale is restored even when the release
  // falls outside and no click is sent.
  ChangeState(kPulseEnd);
  if (ReleaseInside(x, y) && owner) owner->DiscClicked(GetID());
  ScaleBoth(1.0f, kPressMs);
}

void ClockPiece::OnMouseOver(int x, int y, bool inside) {
  SmartImage::OnMouseOver(x, y, inside);
  if (!overlay || !owner || owner->DiscInputLocked()) return;
  if (inside) {
    hoverX = x;
    hoverY = y;
    ChangeState(kPulseOut);
  } else {
    ChangeState(kPulseEnd);
  }
}

void ClockPiece::Move(int x, int y, bool notify) {
  SmartImage::Move(x, y, notify);
  FollowOverlay();
}

void ClockPiece::LockPriority(int priority) {
  SmartImage::LockPriority(priority);
  if (overlay) overlay->LockPriority(priority - 1);
}

void ClockPiece::OnMove(int x, int y, bool animated) {
  SmartImage::OnMove(x, y, animated);
  if (animated) {
    const double p = std::clamp(GetMoveToPercentageDone(), 0.0, 1.0);
    // The scale rises to its peak halfway and is back at 1 on arrival. With the amplitude at 0.25,
    // p = 0.25 gives 1.125, p = 0.5 gives 1.25 and p = 1 gives 1.
    const float scale = static_cast<float>(1.0 + (1.0 - std::fabs(1.0 - 2.0 * p)) * hopAmplitude);
    ScaleTo(scale, 0, nullptr);
    if (overlay) overlay->ScaleTo(scale, 0, nullptr);
  }
  FollowOverlay();
}

void ClockPiece::DoState(int state) {
  switch (state) {
    // Out and in each schedule the other, so the pulse repeats until kPulseEnd breaks the loop and
    // eases the number back to full size.
    case kPulseOut:
      if (overlay) overlay->ScaleTo(1.1f, kPulseMs, nullptr, 0.95f);
      ChangeState(kPulseIn, kPulseMs);
      break;
    case kPulseIn:
      if (overlay) overlay->ScaleTo(1.0f, kPulseMs, nullptr);
      ChangeState(kPulseOut, kPulseMs);
      break;
    case kPulseEnd:
      if (overlay) overlay->ScaleTo(1.0f, kPulseMs, nullptr);
      break;
    case kSpin:
      Rotate(-10.0f, kSpinStepMs);
      break;
    case kStopSpin:
      StopRotating(true);
      break;
    default:
      SmartImage::DoState(state);
  }
}
