// What a member does with the input its cast routes to it: a press starts a
// drag, a tracking or nothing; a release ends it as a click, a drop, a refused
// drop that snaps or glides back, or a cancelled press; moves raise enter and
// leave hooks; a long rest of the pointer shows the tooltip.
#include <algorithm>
#include <cstdlib>

#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/DraggingListener.h"
#include "stagekit2/stage/HoverTooltip.h"
#include "stagekit2/stage/MemberCast.h"
#if __has_include("stagekit2/stage/Sound.h")
#include "stagekit2/stage/Sound.h"
#define SK_HAVE_SOUND 1
#endif
#include "stagekit2/platform/Ticks.h"

namespace {
// A refused drop farther than the snap distance glides back over this long.
constexpr unsigned int kGlideBackMs = 300;
}  // namespace

void CastMember::PlaySound(const std::u16string& name) {
#ifdef SK_HAVE_SOUND
  if (!name.empty() && GetEnabled()) Sound::Play(name, nullptr, -1, 1);
#endif
}

bool CastMember::PreventInput() { return !_visible || !_allowInput || _moving || CheckInputOverride(); }
bool CastMember::CheckInputOverride() { return false; }

void CastMember::CancelDragging() { MouseUp(kCancelX, 0, 1); }
void CastMember::CancelTracking() { MouseUp(kCancelX, 0, 1); }

// ---------------------------------------------------------------- press, drag, release

bool CastMember::MouseDown(int x, int y, int button) {
  if (PreventInput() || !OnPixel(x, y)) return false;
  PlaySound(_mouseDownSound);
  _mouseDownTime = Ticks::Now();
  SetMouseDownPosition(x, y);
  SetPrevPosition(_rect.x, _rect.y);
  if (_mouseDownAdjustX != 0 || _mouseDownAdjustY != 0)
    Move(GetX() + _mouseDownAdjustX, GetY() + _mouseDownAdjustY, true);
  if (AllowDragging()) {
    _dragOffsetX = x - _rect.x;
    _dragOffsetY = y - _rect.y;
    SetDragPriority(0);
    if (_cast) _cast->Dragging(this);
    StartDragging();
    if (_draggingListener) _draggingListener->StartDragging(this);
  } else if (AllowTracking()) {
    _tracking = true;
    if (_cast) _cast->Tracking(this);
    _trackState = 1;
  }
  OnMouseDown(x, y, button);
  return true;
}

bool CastMember::MouseDrag(int x, int y) {
  if (_dragging) {
    Move(x - _dragOffsetX, y - _dragOffsetY, true);
    OnMouseDrag(x, y);
    return true;
  }
  if (_cast && _cast->ModalDialogUp()) return true;
  if (_tracking) {
    const bool on = OnPixel(x, y);
    if (_trackState == 1 && !on) {
      _trackState = 2;
      OnMouseExit(x, y);
    } else if (_trackState != 1 && on) {
      _trackState = 1;
      OnMouseEnter(x, y);
    }
  }
  return true;
}

bool CastMember::MouseUp(int x, int y, int button) {
  if (PreventInput()) return false;
  const unsigned int held = Ticks::Now() - _mouseDownTime;
  const bool click = AllowClicks() && std::abs(x - _mouseDownX) <= GetClickDistance() &&
                     std::abs(y - _mouseDownY) <= GetClickDistance() && held <= GetClickTime();
  if (click) {
    MoveToPrev();
    if (_cast) {
      PlaySound(_clickSound);
      Clicked(_cast->DetermineReceiverOnClick(this), button);
    } else if (OnPixel(x, y)) {
      PlaySound(_mouseUpSound);
    }
    OnMouseUp(x, y, button);
    _dragging = false;
    _tracking = false;
    if (_cast) _cast->Dragging(nullptr);
    _mouseDownTime = 0;
    if (AllowDragging() && _draggingListener) _draggingListener->EndDragging(this, _cast == nullptr);
    return true;
  }

  if (_tracking) {
    MoveToPrev();
    if (x != kCancelX && _trackState == 1 && _cast) {
      if (OnPixel(x, y)) PlaySound(_mouseUpSound);
      Clicked(_cast->DetermineReceiverOnClick(this), button);
      PlaySound(_clickSound);
    }
  } else if (AllowDragging() && _cast) {
    const bool accepted = Dragged(_cast->DetermineReceiverOnDrag(this));
    const int distance = GetPrevDistance();
    // A cancelled drag is never a drop, whatever the receiver would say.
    const bool dropped = accepted && x != kCancelX;
    if (dropped) {
      if (_cueListener) _cueListener->Cue(this, CUE_DROP_ACCEPTED, 0);
    } else {
      HandleMouseCanceled();
    }
    if (_highestPriorityOnDrag && distance > GetSnapDistance()) {
      // Back to the priority before the press, and kept as the one to return
      // to, so that the end of a glide back does not raise it again.
      const int before = GetPrevPri();
      SetPriority(before, true);
      SetPrevPri(before);
    }
    if (_draggingListener) _draggingListener->EndDragging(this, !dropped);
  }

  OnMouseUp(x, y, button);
  if (_cast) {
    _cast->Dragging(nullptr);
    _cast->Tracking(nullptr);
  }
  _dragging = false;
  _tracking = false;
  _mouseDownTime = 0;
  return true;
}

// ---------------------------------------------------------------- snapping back

int CastMember::GetPrevDistance() { return std::max(std::abs(_rect.x - _prevX), std::abs(_rect.y - _prevY)); }

int CastMember::MoveToPrev() {
  const int distance = GetPrevDistance();
  if (distance <= GetSnapDistance()) {
    HandleMoveToForMoveToPrev();
    // Only a drag raised the priority; a tracked press has nothing to restore.
    if (_highestPriorityOnDrag && _dragging) SetPriority(GetPrevPri(), true);
  }
  return distance;
}

void CastMember::HandleMoveToForMoveToPrev() {
  if (_rect.x != _prevX || _rect.y != _prevY) Move(_prevX, _prevY, true);
}

bool CastMember::HandleMouseCanceled() {
  const int distance = MoveToPrev();
  if (distance <= GetSnapDistance()) return true;
  MoveTo(_prevX, _prevY, kGlideBackMs, TT_TABLE_SMOOTH, 1.0f, 100);
  _restorePriorityAfterMove = _highestPriorityOnDrag;
  return false;
}

// ---------------------------------------------------------------- moves, pads and keys

bool CastMember::MouseMove(int x, int y, bool inside) {
  if (!_allowMouseMoves) return false;
  if (inside && !OnPixel(x, y)) return false;
  OnMouseOver(x, y, inside);
  if (inside) PlaySound(_mouseOverSound);
  return true;
}

bool CastMember::JoystickButtonDown(int x, int y, int button) {
  return !PreventInput() && OnJoystickButtonDown(x, y, button);
}

bool CastMember::JoystickButtonUp(int x, int y, int button) {
  return !PreventInput() && OnJoystickButtonUp(x, y, button);
}

bool CastMember::JoystickTriggerMove(int x, int button) { return !PreventInput() && OnJoystickTriggerMove(x, button); }

bool CastMember::JoystickMove(int padX, int padY, int joyData, int button, bool blocked) {
  return !blocked && OnJoystickMove(padX, padY, joyData, button);
}

bool CastMember::OnJoystickButtonDown(int, int, int) { return false; }
bool CastMember::OnJoystickButtonUp(int, int, int) { return false; }
bool CastMember::OnJoystickTriggerMove(int, int) { return false; }
bool CastMember::OnJoystickMove(int, int, int, int) { return false; }
bool CastMember::KeyDown(SDLKey, SDLMod, char16_t, bool) { return false; }
bool CastMember::KeyUp(SDLKey, SDLMod, char16_t, bool) { return false; }

// ---------------------------------------------------------------- hooks and plain accessors

void CastMember::OnMouseEnter(int, int) {}
void CastMember::OnMouseExit(int, int) {}
void CastMember::OnMouseDown(int, int, int) {}
void CastMember::OnMouseUp(int, int, int) {}
void CastMember::OnMouseDrag(int, int) {}
void CastMember::OnMouseOver(int, int, bool) {}
void CastMember::StartDragging() {}

bool CastMember::Dragged(Receiver* receiver) {
  SetReceiver(receiver);
  return false;
}

bool CastMember::Clicked(Receiver* receiver, int) {
  SetReceiver(receiver);
  return false;
}

Receiver* CastMember::GetReceiver() { return _receiver; }
void CastMember::SetReceiver(Receiver* receiver) { _receiver = receiver; }

void CastMember::SetPrevPosition(int x, int y) {
  _prevX = x;
  _prevY = y;
}

int CastMember::GetPrevX() { return _prevX; }
int CastMember::GetPrevY() { return _prevY; }

void CastMember::SetMouseDownPosition(int x, int y) {
  _mouseDownX = x;
  _mouseDownY = y;
}

int CastMember::GetMouseDownX() { return _mouseDownX; }
int CastMember::GetMouseDownY() { return _mouseDownY; }

void CastMember::SetMouseDownAdjustment(int dx, int dy) {
  _mouseDownAdjustX = dx;
  _mouseDownAdjustY = dy;
}

int CastMember::GetMouseDownAdjustmentX() { return _mouseDownAdjustX; }
int CastMember::GetMouseDownAdjustmentY() { return _mouseDownAdjustY; }

// ---------------------------------------------------------------- tooltips

void CastMember::OnMouseHover(int x, int y) {
  if (!_tooltipCfg) return;
  if (!_tooltip) {
    _tooltip = HoverTooltip::Make(_cast, x, y, _tooltipCfg);
    return;
  }
  // A tooltip shown again is no longer on its way out.
  _tooltipFadingOut = false;
  _tooltip->MoveWithOffsets(x, y);
  CastMember* tip = _tooltip->AsMember();
  tip->SetPriority(1, false);
  tip->Show();
  tip->FadeIn(_tooltip->GetFadeAlphaMax(), static_cast<unsigned int>(std::max(_tooltip->GetFadeInSpeed(), 0)),
              nullptr);
}

void CastMember::OnMouseHoverEnded() {
  if (!_tooltip) return;
  _tooltip->AsMember()->FadeOut(0, static_cast<unsigned int>(std::max(_tooltip->GetFadeOutSpeed(), 0)), nullptr);
  _tooltipFadingOut = true;
}

void CastMember::FreeTooltip(bool release) {
  if (!release || !_tooltip) return;
  CastMember* tip = _tooltip->AsMember();
  // The tooltip belongs to the cast it was made on, which deletes it.
  if (MemberCast* cast = tip->GetMemberCast()) cast->SafeDelete(tip);
  _tooltip = nullptr;
  _tooltipFadingOut = false;
}

void CastMember::SetTooltipCfg(ConfigFile* cfg) {
  if (!cfg) FreeTooltip(true);
  _tooltipCfg = cfg;
}

ConfigFile* CastMember::GetTooltipCfg() { return _tooltipCfg; }

// A later source of the same unity batch must not see it.
#undef SK_HAVE_SOUND
