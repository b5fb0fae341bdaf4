// Input routing of the cast: attached dialogs first, then the front-most
// member that takes the event; the input catcher hears every routed event.
#include <algorithm>

#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/AttachedDialog.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/DialogAttachListener.h"
#include "stagekit2/stage/InputCatcher.h"
#include "stagekit2/stage/Receiver.h"

namespace {

// Milliseconds counted from _dialogAttachTick. A press 349 ms after the tick is refused with 1 ms
// left, one at 350 ms goes through.
constexpr unsigned int kPressLockAfterAttach = 350;
// MouseMove and JoystickMove pass over members of this type, so one lying under the pointer does
// not hide the member behind it.
constexpr int kCursorMemberType = 5;
// A release or move no member takes: it ends a drag or track as a cancel.
constexpr int kNowhere = 10000;

// Sets a dispatch flag for the length of one routing call (nested calls keep it set).
class DispatchGuard {
 public:
  // Keeps the earlier value as well as setting the flag: a nested call finds true, saves true and
  // puts true back, so the flag drops when the outermost guard ends. Being a destructor's work,
  // this also covers the early returns of the routing methods.
  explicit DispatchGuard(bool& flag) : _flag(flag), _was(flag) { _flag = true; }
  ~DispatchGuard() { _flag = _was; }
  // A copy would write the saved value back a second time, possibly while routing still goes on.
  DispatchGuard(const DispatchGuard&) = delete;
  DispatchGuard& operator=(const DispatchGuard&) = delete;

 private:
  bool& _flag;
  bool _was;
};

}  // namespace

// ---------------------------------------------------------------- mouse

bool Cast::RoutePressToDialog(AttachedDialog* dialog, int x, int y, int button) {
  // The rectangle alone is not enough: a press on a part of the dialog that OnPixel rejects counts
  // as outside. Both branches return true, as the dialog uses up the press either way.
  if (dialog->Contains(x, y) && dialog->OnPixel(x, y)) {
    // Set before the call, so that a ForgetDialog made while the dialog handles the press clears
    // it for good. An outside press leaves it null, and MouseUp then has no dialog to release.
    _pressedDialog = dialog;
    dialog->MouseDown(x, y, button);
  } else {
    dialog->MouseDownOutsideOfDialog();
  }
  return true;
}

void Cast::MouseDown(int x, int y, int button) {
  DispatchGuard dispatching(_dispatching.mouseDown);
  // Assumed taken from the start and set back to false at the very end, so each early return below
  // reports the press as taken.
  _taken.mouseDown = true;
  // A second press during a drag or track is dropped, and the catcher does not hear it.
  if (_dragMember || _trackMember) return;
  // Tick 0 means that no lock is running.
  if (_dialogAttachTick != 0) {
    const unsigned int since = Ticks::Now() - _dialogAttachTick;
    if (since < kPressLockAfterAttach) {
      // Said for each press refused: a player's press that did nothing, or a
      // script's, is told from one that was lost.
      DebugVar2(0, u"The stage refuses a press at %d %d: a dialog came or went %d ms ago, %d ms left", x, y,
                static_cast<int>(since), static_cast<int>(kPressLockAfterAttach - since));
      return;
    }
  }
  // Forgets the dialog of the last press, so the coming release cannot reach a dialog that this
  // press missed.
  _pressedDialog = nullptr;
  // The second dialog lies over the main one and goes first. A press given to a dialog ends here:
  // neither the members nor the catcher hear it. A modeless main dialog does not stop the press,
  // which goes on to the walk below.
  if (_secondDialog) {
    RoutePressToDialog(_secondDialog, x, y, button);
    return;
  }
  if (_mainDialog && !_mainDialog->IsModeless()) {
    RoutePressToDialog(_mainDialog, x, y, button);
    return;
  }
  // A handler may add, remove or delete members, so the walk runs over a snapshot. Holds must come
  // before any other use of m, since m may be gone by the time its turn comes.
  const MemberWalk members = Snapshot();
  for (CastMember* m : members) {
    if (!members.Holds(m)) continue;
    // A limit of -1 means none. With a limit of 10, members of priority 5 and 10 are tried, and
    // the first one of 11 ends the walk, whether or not it lies under the point. The press then
    // counts as taken.
    if (_inputPriorityLimit != -1 && m->GetPriority() > _inputPriorityLimit) {
      if (_inputCatcher) _inputCatcher->MouseDown(x, y, button, true);
      return;
    }
    // The member's own MouseDown comes last because it acts on the press. If it returns false, the
    // press falls through to the next member.
    if (m->IsVisible() && m->AllowInput() && m->Contains(x, y) && m->MouseDown(x, y, button)) {
      if (_inputCatcher) _inputCatcher->MouseDown(x, y, button, true);
      return;
    }
  }
  _taken.mouseDown = false;
  if (_inputCatcher) _inputCatcher->MouseDown(x, y, button, false);
}

void Cast::MouseUp(int x, int y, int button) {
  DispatchGuard dispatching(_dispatching.mouseUp);
  _taken.mouseUp = true;
  // The release goes to whoever holds the pointer, not to the member under it: drag first, then
  // track, then the pressed dialog.
  CastMember* target = _dragMember ? _dragMember : _trackMember;
  // The pressed dialog counts while it is still attached. One detached between press and release
  // gets nothing.
  if (!target && _pressedDialog && (_pressedDialog == _secondDialog || _pressedDialog == _mainDialog))
    target = _pressedDialog;
  if (target) {
    target->MouseUp(x, y, button);
    if (_inputCatcher) _inputCatcher->MouseUp(x, y, button, true);
  } else {
    _taken.mouseUp = false;
    if (_inputCatcher) _inputCatcher->MouseUp(x, y, button, false);
  }
  // Cleared after the target's MouseUp, because DetermineReceiverOnDrag looks for receivers only
  // while _dragMember is set.
  _dragMember = nullptr;
  _trackMember = nullptr;
  _pressedDialog = nullptr;
}

void Cast::MouseDrag(int x, int y) {
  DispatchGuard dispatching(_dispatching.mouseDrag);
  _taken.mouseDrag = true;
  // Without a drag or track the topmost dialog gets the motion, a modeless main dialog included,
  // and no position is tested.
  CastMember* target = _dragMember    ? _dragMember
                       : _trackMember ? _trackMember
                       : _secondDialog ? static_cast<CastMember*>(_secondDialog)
                                       : static_cast<CastMember*>(_mainDialog);
  if (target) {
    target->MouseDrag(x, y);
    if (_inputCatcher) _inputCatcher->MouseDrag(x, y, true);
  } else {
    _taken.mouseDrag = false;
    if (_inputCatcher) _inputCatcher->MouseDrag(x, y, false);
  }
}

void Cast::MouseMove(int x, int y) {
  DispatchGuard dispatching(_dispatching.mouseMove);
  _taken.mouseMove = true;
  // Without input focus nobody hears the move, and _taken.mouseMove stays true.
  if (!RunningApp::HasInputFocus()) return;
  AttachedDialog* dialog = _secondDialog ? _secondDialog : (_mainDialog && !_mainDialog->IsModeless()) ? _mainDialog : nullptr;
  if (dialog) {
    dialog->MouseMove(x, y, dialog->Contains(x, y));
    if (_inputCatcher) _inputCatcher->MouseMove(x, y, true);
    // No leave call is needed at this point: CancelPointerFor sent one when the modal dialog was
    // attached.
    _mouseOverMember = nullptr;
    return;
  }
  const MemberWalk members = Snapshot();
  for (CastMember* m : members) {
    if (!members.Holds(m)) continue;
    if (_inputPriorityLimit != -1 && m->GetPriority() > _inputPriorityLimit) {
      if (_inputCatcher) _inputCatcher->MouseMove(x, y, true);
      return;
    }
    if (m->GetClassMemberType() == kCursorMemberType || !m->AllowMouseMoves() || !m->IsVisible() ||
        !m->Contains(x, y) || !m->OnPixel(x, y))
      continue;
    // A member already under the pointer is not called again. The new member is asked first, and
    // the old one hears that it was left only if the new one returns true.
    if (m != _mouseOverMember && m->MouseMove(x, y, true)) {
      CastMember* previous = _mouseOverMember;
      // The remembered member may have left the cast since the last move, so it is looked up
      // before it is called.
      if (previous && Contains(previous)) previous->MouseMove(x, y, false);
      _mouseOverMember = m;
    }
    if (_inputCatcher) _inputCatcher->MouseMove(x, y, true);
    return;
  }
  // No member was found under the pointer, so the last one is told that the pointer left it.
  if (_mouseOverMember && Contains(_mouseOverMember)) _mouseOverMember->MouseMove(x, y, false);
  _taken.mouseMove = false;
  if (_inputCatcher) _inputCatcher->MouseMove(x, y, false);
  _mouseOverMember = nullptr;
}

void Cast::MouseWheel(int x, int y, int button) {
  // The wheel goes straight to the catcher without asking any member, hence the false passed with
  // it.
  if (!RunningApp::HasInputFocus() || !_inputCatcher) return;
  // The catcher's "up" hears the wheel turned down (SDL's button 5), and the other way round.
  if (button == 5)
    _inputCatcher->MouseWheelUp(x, y, false);
  else if (button == 4)
    _inputCatcher->MouseWheelDown(x, y, false);
}

void Cast::MouseHover(int x, int y) {
  if (!RunningApp::HasInputFocus()) return;
  // Ends the old hover before the search, so none remains if nothing lies under the pointer now.
  EndHover();
  const MemberWalk members = Snapshot();
  for (CastMember* m : members) {
    if (!members.Holds(m) || !m->IsVisible() || !m->Contains(x, y) || !m->OnPixel(x, y)) continue;
    _hoveredMember = m;
    m->OnMouseHover(x, y);
    if (_inputCatcher) _inputCatcher->MouseHover(x, y, true);
    return;
  }
  if (_inputCatcher) _inputCatcher->MouseHover(x, y, false);
}

// Returns true while the hover goes on. That takes a move whose front-most member, judged by
// Contains alone, is still the hovered one. Anything else ends the hover and returns false.
bool Cast::MouseHoverEnded(int x, int y, bool isMove) {
  if (_hoveredMember && isMove) {
    auto under = std::find_if(_members.begin(), _members.end(), [x, y](CastMember* m) { return m->Contains(x, y); });
    if (under != _members.end() && *under == _hoveredMember) return true;
  }
  EndHover();
  return false;
}

// ---------------------------------------------------------------- pads

void Cast::JoystickButtonDown(int x, int y, int button) {
  _taken.padButtonDown = true;
  const MemberWalk members = Snapshot();
  for (CastMember* m : members) {
    // Works like a mouse press, but dialogs and the priority limit play no part in it.
    if (members.Holds(m) && m->IsVisible() && m->AllowInput() && m->Contains(x, y) && m->JoystickButtonDown(x, y, button)) {
      if (_inputCatcher) _inputCatcher->JoystickButtonDown(x, y, button, true);
      return;
    }
  }
  _taken.padButtonDown = false;
  if (_inputCatcher) _inputCatcher->JoystickButtonDown(x, y, button, false);
}

// Searches afresh by position, so the release may reach another member than the press did.
void Cast::JoystickButtonUp(int x, int y, int button) {
  _taken.padButtonUp = true;
  const MemberWalk members = Snapshot();
  for (CastMember* m : members) {
    if (members.Holds(m) && m->IsVisible() && m->AllowInput() && m->Contains(x, y) && m->JoystickButtonUp(x, y, button)) {
      if (_inputCatcher) _inputCatcher->JoystickButtonUp(x, y, button, true);
      return;
    }
  }
  _taken.padButtonUp = false;
  if (_inputCatcher) _inputCatcher->JoystickButtonUp(x, y, button, false);
}

void Cast::JoystickTriggerMove(int x, int, int, int button) {
  _taken.padTrigger = true;
  const MemberWalk members = Snapshot();
  for (CastMember* m : members) {
    // There is no position test: the first visible member that allows input and returns true takes
    // the trigger.
    if (members.Holds(m) && m->IsVisible() && m->AllowInput() && m->JoystickTriggerMove(x, button)) {
      if (_inputCatcher) _inputCatcher->JoystickTriggerMove(x, button, true);
      return;
    }
  }
  _taken.padTrigger = false;
  if (_inputCatcher) _inputCatcher->JoystickTriggerMove(x, button, false);
}

// x and y find the member, while padX and padY are what it is told. Enter and leave calls follow
// the same order as in MouseMove.
void Cast::JoystickMove(int x, int y, int padX, int padY, int joyData, int button) {
  _taken.padMove = true;
  if (!RunningApp::HasInputFocus()) return;
  const MemberWalk members = Snapshot();
  for (CastMember* m : members) {
    if (!members.Holds(m) || m->GetClassMemberType() == kCursorMemberType || !m->IsVisible() || !m->Contains(x, y) ||
        !m->OnPixel(x, y))
      continue;
    if (m != _padOverMember && m->JoystickMove(padX, padY, joyData, button, true)) {
      CastMember* previous = _padOverMember;
      if (previous && Contains(previous)) previous->JoystickMove(padX, padY, joyData, button, false);
      _padOverMember = m;
    }
    if (_inputCatcher) _inputCatcher->JoystickMove(padX, padY, joyData, button, true);
    return;
  }
  if (_padOverMember && Contains(_padOverMember)) _padOverMember->JoystickMove(padX, padY, joyData, button, false);
  _taken.padMove = false;
  if (_inputCatcher) _inputCatcher->JoystickMove(padX, padY, joyData, button, false);
  _padOverMember = nullptr;
}

// ---------------------------------------------------------------- keys

bool Cast::KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  // Keys have no position, so the first willing member from the front takes them. The catcher is
  // asked only when none did, and its answer becomes the result.
  const MemberWalk members = Snapshot();
  for (CastMember* m : members)
    if (members.Holds(m) && m->IsVisible() && m->AllowInput() && m->AllowKeystrokes() && m->KeyDown(key, mod, ch, alphanumeric))
      return true;
  return _inputCatcher ? _inputCatcher->KeyDown(key, mod, ch, alphanumeric) : false;
}

// Walks on its own: the member that takes the release need not be the one that took the key.
bool Cast::KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  const MemberWalk members = Snapshot();
  for (CastMember* m : members)
    if (members.Holds(m) && m->IsVisible() && m->AllowInput() && m->AllowKeystrokes() && m->KeyUp(key, mod, ch, alphanumeric))
      return true;
  return _inputCatcher ? _inputCatcher->KeyUp(key, mod, ch, alphanumeric) : false;
}

// ---------------------------------------------------------------- drag, track and hit tests

void Cast::CancelDragging() {
  // The member ends its own drag; _dragMember is not cleared here.
  if (_dragMember) _dragMember->CancelDragging();
}

void Cast::CancelTracking() {
  if (_trackMember) _trackMember->CancelTracking();
}

// True if m is the front-most member that would take a click at this point.
// CastMember::PixelsClickable asks this for a grid of points.
bool Cast::ClickableSpot(CastMember* m, int x, int y) {
  for (CastMember* c : _members) {
    if (c->IsVisible() && c->AllowInput() && c->Contains(x, y) && !c->PreventInput() && c->OnPixel(x, y)) return c == m;
    // m was reached but failed the tests above, so members further back cannot change the answer.
    if (c == m) return false;
  }
  return false;
}

// ---------------------------------------------------------------- receivers

void Cast::AddReceiver(Receiver* r) {
  // Null and duplicates are ignored. Receivers are asked in the order in which they were added.
  if (r && !ReceiversContains(r)) _receivers.push_back(r);
}

void Cast::RemoveReceiver(Receiver* r) {
  auto it = std::find(_receivers.begin(), _receivers.end(), r);
  if (it != _receivers.end()) _receivers.erase(it);
}

bool Cast::ReceiversContains(Receiver* r) const { return Listed(_receivers, r); }

void Cast::SetRestrictionOn(Receiver* r) {
  // Restrictions form a list of their own: a restricted receiver stays registered but is passed
  // over until the restriction is lifted.
  if (r && !RestrictedContains(r)) _restrictedReceivers.push_back(r);
}

void Cast::LiftRestrictionOn(Receiver* r) {
  auto it = std::find(_restrictedReceivers.begin(), _restrictedReceivers.end(), r);
  if (it != _restrictedReceivers.end()) _restrictedReceivers.erase(it);
}

bool Cast::RestrictedContains(Receiver* r) const { return Listed(_restrictedReceivers, r); }

// Looks for the receiver of a dragged member in two passes, first by its centre and then by four
// inner points. The first receiver that accepts wins, so one under the centre goes before one that
// is merely touched.
Receiver* Cast::DetermineReceiverOnDrag(CastMember* m) {
  bool anyContained = false;
  if (_dragMember && m) {
    const int x = m->GetX(), y = m->GetY(), w = m->GetW(), h = m->GetH();
    const int cx = x + w / 2, cy = y + h / 2;
    // A copy, since ReceiverAccepts may add or remove receivers during the loops.
    const std::vector<Receiver*> receivers = _receivers;
    for (Receiver* r : receivers) {
      if (RestrictedContains(r) || !r->ReceiverContains(cx, cy)) continue;
      if (r->ReceiverAccepts(m, true)) return r;
      // Lets the catcher tell a drop on a receiver that refused from a drop on empty ground.
      anyContained = true;
    }
    // A member at 100,40 of size 80 by 40 has its centre at 140,60 and is tested here at 120 and
    // 160 across, 50 and 70 down.
    const int qx1 = x + w / 4, qx3 = x + (w / 4) * 3, qy1 = y + h / 4, qy3 = y + (h / 4) * 3;
    for (Receiver* r : receivers) {
      if (RestrictedContains(r)) continue;
      if (!r->ReceiverContains(qx1, qy1) && !r->ReceiverContains(qx1, qy3) && !r->ReceiverContains(qx3, qy1) &&
          !r->ReceiverContains(qx3, qy3))
        continue;
      if (r->ReceiverAccepts(m, true)) return r;
      anyContained = true;
    }
  }
  if (_inputCatcher) _inputCatcher->NoReceiverAccepts(m, true, anyContained);
  return nullptr;
}

Receiver* Cast::DetermineReceiverOnClick(CastMember* m) {
  const std::vector<Receiver*> receivers = _receivers;
  for (Receiver* r : receivers)
    if (!RestrictedContains(r) && r->ReceiverAccepts(m, false)) return r;
  // A click has no place to test, so the last argument is always true.
  if (_inputCatcher) _inputCatcher->NoReceiverAccepts(m, false, true);
  return nullptr;
}

// ---------------------------------------------------------------- attached dialogs

void Cast::CancelPointerFor(bool modeless) {
  // A modeless dialog leaves a running drag, track or mouse-over alone.
  if (modeless) return;
  if (CastMember* held = _dragMember ? _dragMember : _trackMember) held->MouseUp(kNowhere, kNowhere, 1);
  if (_mouseOverMember && Contains(_mouseOverMember)) _mouseOverMember->MouseMove(kNowhere, kNowhere, false);
  _mouseOverMember = nullptr;
}

// A dialog is attached, while null closes the topmost one. A second dialog needs a main one
// beneath it and is always modal; a new main dialog may replace a modeless one but not a modal
// one. Closing returns true for the second dialog and false for the main one or when none is up.
bool Cast::AttachDialog(AttachedDialog* dialog, bool modeless, bool second) {
  // Cleared first, so closing the main dialog starts no press lock.
  _dialogAttachTick = 0;
  if (dialog) {
    if (_secondDialog) return false;
    if (second) {
      if (!_mainDialog) return false;
      modeless = false;
    } else if (_mainDialog && !_mainDialog->IsModeless()) {
      return false;
    }
    if (second) {
      _secondDialog = dialog;
      if (_dialogAttachListener) _dialogAttachListener->DialogAttached(dialog, dialog->GetID(), true);
      _mainDialog->SetMembersDirty();
    } else {
      _mainDialog = dialog;
      if (_dialogAttachListener) _dialogAttachListener->DialogAttached(dialog, dialog->GetID(), false);
    }
    CancelPointerFor(modeless);
    _dialogAttachTick = Ticks::Now();
    return true;
  }
  if (_secondDialog) {
    AttachedDialog* closing = _secondDialog;
    // Cleared before Detach, so code run from there already finds the dialog gone and cannot close
    // it twice. The listener still gets its ID afterwards, so Detach must leave the object alive.
    _secondDialog = nullptr;
    closing->Detach();
    if (_dialogAttachListener) _dialogAttachListener->DialogDetached(closing, closing->GetID(), true);
    // The main dialog is on top again and is announced to the listener as if newly attached.
    if (_mainDialog && _dialogAttachListener) _dialogAttachListener->DialogAttached(_mainDialog, _mainDialog->GetID(), false);
    CancelPointerFor(false);
    _dialogAttachTick = Ticks::Now();
    return true;
  }
  if (!_mainDialog) return false;
  AttachedDialog* closing = _mainDialog;
  _mainDialog = nullptr;
  closing->Detach();
  if (_dialogAttachListener) _dialogAttachListener->DialogDetached(closing, closing->GetID(), false);
  return false;
}

AttachedDialog* Cast::GetDialog() const { return _secondDialog ? _secondDialog : _mainDialog; }

// Asks the topmost dialog itself, while ModalDialogUp counts any second dialog as modal without
// asking it.
bool Cast::IsModalDialogUp() {
  AttachedDialog* dialog = GetDialog();
  return dialog && !dialog->IsModeless();
}

bool Cast::ModalDialogUp() { return _secondDialog || (_mainDialog && !_mainDialog->IsModeless()); }

// Compares pointers and calls nothing on the dialog, so it also serves for one that is being
// destroyed.
void Cast::ForgetDialog(AttachedDialog* dialog) {
  if (!dialog) return;
  if (_mainDialog == dialog) _mainDialog = nullptr;
  if (_secondDialog == dialog) _secondDialog = nullptr;
  if (_pressedDialog == dialog) _pressedDialog = nullptr;
}

bool Cast::ForceDialogsDispose(bool detachFirst) {
  // Collected first, since detaching may change _members while it is being walked.
  std::vector<AttachedDialog*> dialogs;
  for (CastMember* m : _members)
    if (m->IsADialog())
      if (auto* dialog = dynamic_cast<AttachedDialog*>(m)) dialogs.push_back(dialog);
  for (AttachedDialog* dialog : dialogs) {
    if (detachFirst) dialog->DetachDialog();
    dialog->Detach();
  }
  _mainDialog = nullptr;
  _secondDialog = nullptr;
  // Tells whether the cast held any dialog, attached or not.
  return !dialogs.empty();
}
