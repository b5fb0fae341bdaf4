/*
 * Turns pointer events, enabling and blinking into frames of the button's sheet, and tells the
 * buddy, the listener and the super-button states about them. Operations that pass to the buddy
 * share one shape: a PassGuard ends a round between buddies, the buddy goes first, then this
 * button acts. The pointer handlers among them also stop at a disabled button, so its buddy hears
 * nothing through it. Timed work runs in two chains: ChangeState leads to DoState for super-button
 * states and the hover box, ChangeBlinkState to DoBlinkState for blinking.
 */
#include "stagekit2/members/CastMemberButton.h"

#include <algorithm>
#include <vector>

#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/MemberStage.h"
#include "stagekit2/stage/Resources.h"

namespace {

// Every button alive: a button that goes is forgotten by any that named it
// as its buddy, whichever of the two the cast deletes first.
std::vector<CastMemberButton*>& LiveButtons() {
  // Built on first use, inside the first button's constructor. A button with static storage
  // therefore finds the list ready, and still finds it when that button is destroyed.
  static std::vector<CastMemberButton*> buttons;
  return buttons;
}

}  // namespace

// Marks an operation as passing to the buddy for its lifetime; a second
// arrival of the same operation while it passes is the round coming back.
class CastMemberButton::PassGuard {
 public:
  // _first is read before the bit is set, so it tells whether an outer call already holds it. With
  // A and B as each other's buddies, A.SetEnabled calls B.SetEnabled, which calls A again; that
  // third guard finds the bit set and the call returns.
  PassGuard(CastMemberButton& button, Pass pass) : _button(button), _pass(pass), _first(!(button._passing & pass)) {
    _button._passing |= _pass;
  }
  // Only the guard that set the bit clears it. If the inner one did so, the outer call would lose
  // its mark while still running.
  ~PassGuard() {
    if (_first) _button._passing &= ~static_cast<unsigned>(_pass);
  }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;
  // False when the operation is already under way on this button.
  bool First() const { return _first; }

 private:
  CastMemberButton& _button;
  Pass _pass;
  bool _first;
};

CastMemberButton::CastMemberButton() : CastMemberImage() { CommonInit(); }

CastMemberButton::CastMemberButton(MemberCast* cast, Image* image, int id, int x, int y, int priority)
    : CastMemberImage(cast, image, x, y, priority, false) {
  SetID(id);
  CommonInit();
}

CastMemberButton::CastMemberButton(MemberCast* cast, const std::u16string& key, int id, int x, int y, int priority)
    : CastMemberImage(cast, key, x, y, priority, false) {
  SetID(id);
  CommonInit();
}

CastMemberButton::CastMemberButton(MemberCast* cast, int id, int x, int y, int priority, ImageResource* sheet)
    : CastMemberImage(cast, x, y, priority, sheet, 0, 0) {
  _imageResource = sheet;
  SetID(id);
  CommonInit();
}

CastMemberButton::CastMemberButton(const std::u16string& name, ConfigFile* config, CueListener* owner,
                                   RemoveListener* removeListener)
    : CastMemberImage(name, config, owner, removeListener) {
  CommonInit();
}

// Leaves the list first, then clears both directions of the buddy link in the remaining buttons. A
// subclass that deletes the sheet itself must null _imageResource beforehand, or the last line
// would use freed memory.
CastMemberButton::~CastMemberButton() {
  auto& live = LiveButtons();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (CastMemberButton* other : live) {
    if (other->_buddy == this) other->_buddy = nullptr;
    if (other->_buddyOf == this) other->_buddyOf = nullptr;
  }
  if (_imageResource) _imageResource->AllowImageDelete(true);
}

void CastMemberButton::CommonInit() {
  LiveButtons().push_back(this);
  SetName(u"CastMemberButton");
  AllowInput(true);
  AllowClicks(true);
  SetUseFirstFrameAsHotSpot(true);
}

int CastMemberButton::GetClassMemberType() { return kTypeCode; }
void CastMemberButton::SetButtonListener(ButtonListener* listener) { _listener = listener; }
bool CastMemberButton::GetEnabled() { return _enabled; }

// Events pass one way, from this button to buddy. Two buttons that should follow each other need a
// call on each.
void CastMemberButton::SetButtonBuddy(CastMemberButton* buddy) {
  _buddy = buddy;
  if (buddy) buddy->_buddyOf = this;
}

void CastMemberButton::SetHoverBox(CastMemberImage* box, int dx, int dy, int frame, int ms) {
  _hoverBox = box;
  _hoverBoxOffsetX = dx;
  _hoverBoxOffsetY = dy;
  _hoverBoxFrame = frame;
  _hoverBoxTime = ms;
}

void CastMemberButton::SetSuperButton(std::u16string configName) {
  _superButton = true;
  ContinueAnimation(Resources::GetCfg(configName), this, 0, 1);
}

void CastMemberButton::SuperState(int state) {
  if (_superButton) ChangeState(state, 10);
}

// Unlike the pointer handlers this does not test _enabled, since a disabled button must be able to
// come back. The super state is entered at once through DoState, without SuperState's 10 ms.
void CastMemberButton::SetEnabled(bool enabled) {
  PassGuard guard(*this, kPassEnabled);
  if (!guard.First()) return;
  if (_buddy) _buddy->SetEnabled(enabled);
  _enabled = enabled;
  SetFrame(enabled ? kFrameNormal : kFrameDisabled, 0);
  if (_superButton) DoState(enabled ? kSuperEnabled : kSuperDisabled);
}

void CastMemberButton::SetBlinkHover(bool on) {
  PassGuard guard(*this, kPassBlinkHover);
  if (!guard.First()) return;
  if (_buddy) _buddy->SetBlinkHover(on);
  _blinkHover = on;
}

// ---------------------------------------------------------------- pointer

void CastMemberButton::RefusePressesFor(int ms) {
  MemberStage* stage = GetMemberStage();
  // At stage time 5000 with ms 200, presses are refused up to 5199 and taken from 5200. Without a
  // stage, or with ms of 0 or less, the limit becomes 0, which no unsigned time is below, so an
  // earlier refusal is lifted.
  _pressesFrom = stage && ms > 0 ? stage->GetNow() + static_cast<unsigned int>(ms) : 0;
}

bool CastMemberButton::MouseDown(int x, int y, int button) {
  MemberStage* stage = GetMemberStage();
  if (stage && stage->GetNow() < _pressesFrom) {
    // Said for each press passed by, as the cast says its own refusals.
    DebugVar2(0, u"Button %d refuses a press at %d %d: it has just come up, %d ms left", GetID(), x, y,
              static_cast<int>(_pressesFrom - stage->GetNow()));
    return false;
  }
  return CastMemberImage::MouseDown(x, y, button);
}

// Returns false on every path, so the result does not tell whether the click was delivered.
// Without a listener here the buddy is not told either.
bool CastMemberButton::Clicked(Receiver* receiver, int button) {
  SetReceiver(receiver);
  PassGuard guard(*this, kPassClicked);
  if (!guard.First() || !_enabled || !_listener) return false;
  if (_buddy) _buddy->Clicked(receiver, button);
  _listener->ButtonClicked(GetID(), button);
  if (_superButton) DoState(kSuperClicked);
  return false;
}

void CastMemberButton::OnMouseDown(int x, int y, int button) {
  PassGuard guard(*this, kPassDown);
  if (!guard.First() || !_enabled) return;
  if (_buddy) _buddy->OnMouseDown(x, y, button);
  SetFrame(kFramePressed, 0);
  SuperState(kSuperPressed);
  DismissHoverBox();
}

void CastMemberButton::OnMouseUp(int x, int y, int button) {
  PassGuard guard(*this, kPassUp);
  if (!guard.First() || !_enabled) return;
  if (_buddy) _buddy->OnMouseUp(x, y, button);
  SetFrame(kFrameNormal, 0);
  SuperState(kSuperNormal);
  if (_listener) _listener->OnMouseUp(GetID());
  DismissHoverBox();
}

void CastMemberButton::OnMouseEnter(int x, int y) {
  PassGuard guard(*this, kPassEnter);
  if (!guard.First() || !_enabled) return;
  if (_buddy) _buddy->OnMouseEnter(x, y);
  SetFrame(kFramePressed, 0);
  SuperState(kSuperPressed);
}

void CastMemberButton::OnMouseExit(int x, int y) {
  PassGuard guard(*this, kPassExit);
  if (!guard.First() || !_enabled) return;
  if (_buddy) _buddy->OnMouseExit(x, y);
  SetFrame(kFrameNormal, 0);
  SuperState(kSuperNormal);
}

void CastMemberButton::OnMouseOver(int x, int y, bool inside) {
  PassGuard guard(*this, kPassOver);
  if (!guard.First() || !_enabled) return;
  if (_buddy) _buddy->OnMouseOver(x, y, inside);
  SetFrame(inside ? kFrameHover : kFrameNormal, 0);
  SuperState(inside ? kSuperHover : kSuperNormal);
  _mouseOver = inside;
  if (_hoverBox) {
    if (inside) {
      // Only schedules the box; DoState brings it up when the delay has run out.
      ChangeState(kHoverBoxDue, kHoverBoxDelay);
    } else {
      // Replaces a box state still waiting, so a pointer that leaves within the delay does not
      // raise the box afterwards.
      ChangeState(0);
      HoverBoxTo(kHoverBoxRise);
      _hoverBox->FadeHide(static_cast<unsigned int>(_hoverBoxTime), nullptr);
    }
  }
  if (_listener) _listener->OnButtonOver(GetID(), inside);
}

// Fades the box where it stands, without the downward glide that OnMouseOver adds when the pointer
// leaves.
void CastMemberButton::DismissHoverBox() {
  if (!_hoverBox) return;
  ChangeState(0);
  _hoverBox->FadeHide(static_cast<unsigned int>(_hoverBoxTime), nullptr);
}

void CastMemberButton::HoverBoxTo(int dy) {
  _hoverBox->MoveTo(GetX() + _hoverBoxOffsetX, GetY() + _hoverBoxOffsetY + dy, static_cast<unsigned int>(_hoverBoxTime),
                    TT_LINEAR, 1.0f, 100);
}

void CastMemberButton::DoState(int state) {
  CastMemberImage::DoState(state);
  if (state != kHoverBoxDue || !_hoverBox) return;
  // The box is first put 50 below its place so that the glide has somewhere to rise from. With the
  // button at y 200 and an offset of -40, it jumps to 210 and rises to 160.
  _hoverBox->Move(GetX() + _hoverBoxOffsetX, GetY() + _hoverBoxOffsetY + kHoverBoxRise, true);
  HoverBoxTo(0);
  _hoverBox->SetFrame(_hoverBoxFrame, 0);
  _hoverBox->FadeInNow(_hoverBoxTime);
}

// ---------------------------------------------------------------- blinking

void CastMemberButton::Blink() {
  PassGuard guard(*this, kPassBlink);
  if (!guard.First()) return;
  if (_buddy) _buddy->Blink();
  _blinkCount = 1;
  ChangeBlinkState(1);
}

void CastMemberButton::Blink(int times) {
  PassGuard guard(*this, kPassBlinkTimes);
  if (!guard.First()) return;
  if (_buddy) _buddy->Blink(times);
  _blinkCount = times;
  ChangeBlinkState(1);
}

void CastMemberButton::Blink(int times, int ms) {
  PassGuard guard(*this, kPassBlinkTimesMs);
  if (!guard.First()) return;
  if (_buddy) _buddy->Blink(times, ms);
  _blinkPeriod = ms;
  // The period must be stored before the blinking starts. This inner call has a Pass bit of its
  // own, so the guard above does not hold it back.
  Blink(times);
}

// State 1 resets the counter, 2 lights the button, 3 puts it out and counts. With a count of 2 and
// a period of 100 the run is 1, 2, 3, 2, 3, 0, with 100 ms between lighting and putting out. A
// count of -1 goes on without end; 0 still blinks once, because the test comes after the first
// blink.
void CastMemberButton::DoBlinkState(int state) {
  PassGuard guard(*this, kPassBlinkState);
  if (!guard.First()) return;
  if (_buddy) _buddy->DoBlinkState(state);
  switch (state) {
    case 1:
      _blinkCounter = 0;
      ChangeBlinkState(2);
      break;
    case 2:
      SetFrame(_blinkHover ? kFrameHover : kFramePressed, 0);
      ChangeBlinkState(3, _blinkPeriod);
      break;
    case 3:
      SetFrame(kFrameNormal, 0);
      ++_blinkCounter;
      if (_blinkCount != -1 && _blinkCounter >= _blinkCount)
        ChangeBlinkState(0);
      else
        ChangeBlinkState(2, _blinkPeriod);
      break;
    default:
      break;
  }
}
