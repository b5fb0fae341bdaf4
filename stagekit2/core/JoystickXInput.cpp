/*
 * Turns polled gamepad state into SDL events appended to a caller's list. UpdateJoystickState
 * fetches a snapshot and keeps the one before it; Joystick_PollEvent compares the two, checks its
 * repeat timers and runs the release, press and stick passes. Each pass looks up the remap table,
 * which can replace an event's type and code, and the held flags, which stop a button from being
 * reported as pressed twice. Availability, the clock and the unmap requests are static and shared
 * by all pads. Polling does not fetch state itself, so an update has to precede each poll.
 */
#include "stagekit2/core/JoystickXInput.h"

#include <algorithm>
#include <cstdlib>

namespace {

// In each pair the press code is the release code plus one.
struct ButtonCodes {
  uint16_t mask;
  int release;
  int press;
};

namespace joystickxinput {

// In the order the passes visit them.
constexpr ButtonCodes kDpad[] = {
    {GamePadButton::kDpadUp, 110, 111},
    {GamePadButton::kDpadDown, 118, 119},
    {GamePadButton::kDpadLeft, 114, 115},
    {GamePadButton::kDpadRight, 122, 123},
};
// These codes run without gaps from 126, and the triggers continue them up to 149; GetStateAlias
// computes its result from that spacing.
constexpr ButtonCodes kButtons[] = {
    {GamePadButton::kStart, 126, 127},        {GamePadButton::kBack, 128, 129},
    {GamePadButton::kLeftThumb, 130, 131},    {GamePadButton::kRightThumb, 132, 133},
    {GamePadButton::kLeftShoulder, 134, 135}, {GamePadButton::kRightShoulder, 136, 137},
    {GamePadButton::kA, 138, 139},            {GamePadButton::kB, 140, 141},
    {GamePadButton::kX, 142, 143},            {GamePadButton::kY, 144, 145},
};
constexpr int kLeftTriggerRelease = 146, kLeftTriggerPress = 147;
constexpr int kRightTriggerRelease = 148, kRightTriggerPress = 149;
constexpr int kCentred = 109;
constexpr int kDiagonalAlias = 0;  // shared by the diagonals and every code without an alias

}  // namespace joystickxinput

// D-pad cases of the press pass, the first that applies; values are the
// pointer motion the case makes in pointer mode.
struct DpadCase {
  // Several directions set in one case must all be held.
  bool up, down, left, right;  // required directions
  bool crossAxisFree;          // the other axis must be released
  int code;
  int value1, value2;
};
// Straight directions come first but need the other axis free, so Up with Left falls through to
// 113. A diagonal's 7071 on each axis is about 10000 divided by the square root of 2, which makes
// the pointer travel as far as in a straight direction.
constexpr DpadCase kDpadCases[] = {
    {true, false, false, false, true, 111, 0, 10000},
    {false, true, false, false, true, 119, 0, -10000},
    {false, false, true, false, true, 115, -10000, 0},
    {false, false, false, true, true, 123, 10000, 0},
    {true, false, true, false, false, 113, -7071, 7071},
    {true, false, false, true, false, 125, 7071, 7071},
    {false, true, true, false, false, 117, -7071, -7071},
    {false, true, false, true, false, 121, 7071, -7071},
};

// 24 % of full deflection, as a single-precision number.
constexpr float kStickDeadZone = 7864.0796f;

// The comparison is strict against a fraction, so 7864 lies inside the zone and 7865 outside.
bool InDeadZone(int16_t v) { return static_cast<float>(v) > -kStickDeadZone && static_cast<float>(v) < kStickDeadZone; }

}  // namespace

bool JoystickXInput::_available = false;
uint32_t JoystickXInput::_startTime = 0;
// Time since Initialize as of the latest poll; the repeat and vibration deadlines are measured
// against it.
uint32_t JoystickXInput::_elapsedTime = 0;
// Set by UnMapControlButton and cleared once the pad has applied its unmaps; the unmaps themselves
// stay recorded in _btnUnMap.
bool JoystickXInput::_updateMappings[kPadCount] = {};
bool JoystickXInput::_btnUnMap[kPadCount][kCodeCount] = {};

bool JoystickXInput::Initialize(bool) {
  GamePadBackend& backend = GamePadBackend::Current();
  _available = backend.Open();
  if (_available) _startTime = backend.Ticks();
  return _available;
}

void JoystickXInput::Shutdown() {
  if (_available) GamePadBackend::Current().Close();
}

// While this is off, UpdateJoystickState marks the pad as not connected and SetVibrationPercent
// does nothing.
void JoystickXInput::Enable(bool on) { _available = on; }
bool JoystickXInput::IsAvailable() { return _available; }

// Only records the request; the pad's object applies it in a later UpdateJoystickState or in
// SetID. Pads and codes out of range are ignored.
void JoystickXInput::UnMapControlButton(int pad, int code) {
  if (pad < 0 || pad >= kPadCount || !InCodeRange(code)) return;
  _btnUnMap[pad][code - kFirstCode] = true;
  _updateMappings[pad] = true;
}

JoystickXInput::JoystickXInput() = default;
JoystickXInput::~JoystickXInput() = default;

// The order matters: the default mappings are written first, and UpdateDefaults then removes those
// that were unmapped for this pad. The other way round the defaults would bring them back.
void JoystickXInput::SetID(int index) {
  padIndex_ = index;
  SetDefaultRemaps();
  UpdateJoystickState();
  UpdateDefaults();
}

// Returns 0 both for success and when pads are unavailable; connected_ tells the two apart. Other
// values are the back end's own result.
long JoystickXInput::UpdateJoystickState() {
  if (!_available) {
    connected_ = false;
    return 0;
  }
  // Two updates without a poll between them would lose a release, because the older snapshot that
  // still showed the button down is overwritten.
  previous_ = current_;
  lastResult_ = GamePadBackend::Current().GetState(padIndex_, current_);
  if (lastResult_ != 0) {
    connected_ = false;
    return lastResult_;
  }
  // Each pad has its own flag, so one pad's update never swallows another's unmap.
  if (padIndex_ >= 0 && padIndex_ < kPadCount && _updateMappings[padIndex_] && connected_) {
    UpdateDefaults();
    _updateMappings[padIndex_] = false;
  }
  // Set after the test above, so the first successful read after a gap only marks the pad as
  // connected, and pending unmaps are applied on the next one.
  connected_ = true;
  return 0;
}

// Returns 0 on every path; the results are the events added to list.
int JoystickXInput::Joystick_PollEvent(std::vector<SDL_Event*>* list, int pad) {
  _elapsedTime = GamePadBackend::Current().Ticks() - _startTime;
  if (vibrationEnd_ != 0 && _elapsedTime > vibrationEnd_) {
    // kForever sets no new deadline, so the 0 written next leaves no stop pending.
    SetVibrationPercent(0, 0, kForever);
    vibrationEnd_ = 0;
  }

  bool axisDue = false;
  bool buttonDue = false;
  // With axisRepeat_ 50 and 120 elapsed, the next deadline is 170 and the timer is due again from
  // 171. This timer paces PressPass, while the button timer below paces StickPass.
  if (_elapsedTime > nextAxisRepeat_ && axisRepeat_ != 0) {
    nextAxisRepeat_ = _elapsedTime + axisRepeat_;
    axisDue = true;
  }
  if (_elapsedTime > nextButtonRepeat_) {
    nextButtonRepeat_ = _elapsedTime + buttonRepeat_;
    buttonDue = true;
  }
  const bool changed = current_.packetNumber != previous_.packetNumber;
  // The timers have already moved on when a null list ends the poll here.
  if ((!changed && !axisDue && !buttonDue) || !list) return 0;

  // Releases go first because they clear the held flags that PressPass tests. When Up with Left
  // becomes Up alone, releasing Left also clears the diagonal's flag, and PressPass can then
  // report Up by itself in the same poll.
  if (changed) ReleasePass(list, pad);
  // With a repeat of 0 the axis timer is never due, so the pass runs on every poll that gets this
  // far.
  if (axisDue || axisRepeat_ == 0) PressPass(list, pad);
  if (buttonDue) StickPass(list, pad);
  return 0;
}

void JoystickXInput::ReleasePass(std::vector<SDL_Event*>* list, int pad) {
  const uint16_t was = previous_.buttons;
  const uint16_t now = current_.buttons;
  // True only for a button that was down in the older snapshot and is up in the newer one.
  auto released = [&](uint16_t mask) { return (was & mask) && !(now & mask); };

  // Every released direction counts, so releasing two at once leaves none held.
  for (const ButtonCodes& d : joystickxinput::kDpad) {
    if (!released(d.mask)) continue;
    const int alias = GetStateAlias(d.release);
    // Pointer mode turns D-pad presses into motion, so there is no button to report as up; only
    // the flag is cleared.
    if (PointerMode())
      held_[alias] = false;
    else
      AddJoystickUpEvent(list, pad, d.release, alias);
    // A diagonal ends when one of its directions is let go.
    held_[joystickxinput::kDiagonalAlias] = false;
  }
  for (const ButtonCodes& b : joystickxinput::kButtons)
    if (released(b.mask)) AddJoystickUpEvent(list, pad, b.release, GetStateAlias(b.release));
  // Without analogue triggers, any value above 0 counts as pressed and the return to 0 as the
  // release.
  if (!analogTriggers_) {
    if (previous_.leftTrigger != 0 && current_.leftTrigger == 0)
      AddJoystickUpEvent(list, pad, joystickxinput::kLeftTriggerRelease,
                         GetStateAlias(joystickxinput::kLeftTriggerRelease));
    if (previous_.rightTrigger != 0 && current_.rightTrigger == 0)
      AddJoystickUpEvent(list, pad, joystickxinput::kRightTriggerRelease,
                         GetStateAlias(joystickxinput::kRightTriggerRelease));
  }
}

// Offers everything that is down on each run and leaves it to AddJoystickDownEvent to drop what is
// already held. The D-pad gives at most one event per run.
void JoystickXInput::PressPass(std::vector<SDL_Event*>* list, int pad) {
  const uint16_t now = current_.buttons;
  const bool up = now & GamePadButton::kDpadUp;
  const bool down = now & GamePadButton::kDpadDown;
  const bool left = now & GamePadButton::kDpadLeft;
  const bool right = now & GamePadButton::kDpadRight;
  for (const DpadCase& c : kDpadCases) {
    const bool vertical = c.up || c.down;
    const bool horizontal = c.left || c.right;
    if ((c.up && !up) || (c.down && !down) || (c.left && !left) || (c.right && !right)) continue;
    // Only the other axis is tested, so Up and Down together still match the first case and report
    // 111.
    if (c.crossAxisFree && ((vertical && (left || right)) || (horizontal && (up || down)))) continue;
    // In pointer mode the values make a motion event with no held state, so
    // a held D-pad keeps moving the pointer.
    AddJoystickDownEvent(list, pad, c.code, GetStateAlias(c.code), c.value1, c.value2);
    break;
  }
  for (const ButtonCodes& b : joystickxinput::kButtons)
    if (now & b.mask) AddJoystickDownEvent(list, pad, b.press, GetStateAlias(b.press), 0, 0);
  if (!analogTriggers_) {
    if (current_.leftTrigger != 0)
      AddJoystickDownEvent(list, pad, joystickxinput::kLeftTriggerPress,
                           GetStateAlias(joystickxinput::kLeftTriggerPress), 0, 0);
    if (current_.rightTrigger != 0)
      AddJoystickDownEvent(list, pad, joystickxinput::kRightTriggerPress,
                           GetStateAlias(joystickxinput::kRightTriggerPress), 0, 0);
  }
}

void JoystickXInput::StickPass(std::vector<SDL_Event*>* list, int pad) {
  if (stickDeadZone_) {
    // A stick is zeroed only when both axes are inside the zone: (5000, 20000) keeps its 5000. The
    // zeros are written into the snapshot itself.
    if (InDeadZone(current_.thumbLX) && InDeadZone(current_.thumbLY)) current_.thumbLX = current_.thumbLY = 0;
    if (InDeadZone(current_.thumbRX) && InDeadZone(current_.thumbRY)) current_.thumbRX = current_.thumbRY = 0;
  }
  // Both triggers travel in one event, the left as the first value and the right as the second.
  // Nothing is sent once both are back at 0.
  if ((current_.leftTrigger != 0 || current_.rightTrigger != 0) &&
      (RemapOf(PadEvent::kTriggers).eventType != 0 || analogTriggers_)) {
    Append(list, RemappedType(PadEvent::kTriggers, PadEvent::kTriggers), pad, RemappedCode(PadEvent::kTriggers), 0,
           current_.leftTrigger, current_.rightTrigger);
  }
  ReportStick(list, pad, current_.thumbLX, current_.thumbLY, leftStickActive_, PadEvent::kLeftStick);
  ReportStick(list, pad, current_.thumbRX, current_.thumbRY, rightStickActive_, PadEvent::kRightStick);
}

// Reports a deflected stick on each call, and the return to centre just once, for which active
// remembers that a deflection was sent. The caller passes a separate flag for each stick.
void JoystickXInput::ReportStick(std::vector<SDL_Event*>* list, int pad, int16_t x, int16_t y, bool& active,
                                 int stickType) {
  if (x == 0 && y == 0) {
    if (active) {
      Append(list, stickType, pad, joystickxinput::kCentred, 0, 0, 0);  // the centred report keeps the built-in type
      active = false;
    }
    return;
  }
  // The type is looked up under the stick, but the code under the direction, so a single direction
  // can carry its own code.
  Append(list, RemappedType(stickType, stickType), pad, RemappedCode(Direction(x, y)), 0, x, y);
  active = true;
}

// Codes run counter-clockwise from up at 101 to up-right at 108. Within the dead zone of one axis
// the other decides: with a zone of 3000, (-5000, 2000) gives 103, while with 0 it gives 102. If
// both axes are inside the zone, a nonzero x wins, since it is tested first.
int JoystickXInput::Direction(int x, int y) const {
  const int d = std::max(0, fourDirectionDeadZone_);
  if (x < 0 && std::abs(y) <= d) return 103;
  if (x > 0 && std::abs(y) <= d) return 107;
  if (std::abs(x) <= d && y > 0) return 101;
  if (std::abs(x) <= d && y < 0) return 105;
  if (x < 0 && y > 0) return 102;
  if (x > 0 && y > 0) return 108;
  if (x < 0 && y < 0) return 104;
  // What remains is x above 0 with y below 0; ReportStick has already dealt with (0, 0).
  return 106;
}

void JoystickXInput::SetVibrationPercent(float left, float right, unsigned long durationMs) {
  if (!_available) return;
  auto speed = [](float percent) {
    // Example: 50 gives 0.5 * 65535 = 32767.5, cut to 32767; percentages outside 0 to 100 are
    // clamped first.
    return static_cast<uint16_t>(std::clamp(percent, 0.0f, 100.0f) / 100.0f * 65535.0f);
  };
  vibration_.leftMotorSpeed = speed(left);
  vibration_.rightMotorSpeed = speed(right);
  vibration_.durationMs = durationMs != kForever ? static_cast<uint32_t>(durationMs) : 0;
  GamePadBackend::Current().SetState(padIndex_, vibration_);
  // Counted from the latest poll, not from this call: at 2000 elapsed, 500 ms ends at 2500, and
  // the first poll past that stops the motors.
  if (durationMs != kForever) vibrationEnd_ = _elapsedTime + static_cast<uint32_t>(durationMs);
}

// A zero event type or value leaves that part of the event at its built-in setting. Codes out of
// range are ignored.
void JoystickXInput::MapControlButton(int code, int eventType, int value) {
  if (!InCodeRange(code)) return;
  remaps_[code - kFirstCode] = Remap{eventType, value, GetStateAlias(code)};
}

void JoystickXInput::SetDefaultRemaps() {
  // With SDL's button numbers, A becomes the left mouse button, B the right and X the middle one,
  // each with its release and press code mapped separately.
  MapControlButton(138, PadEvent::kMouseUp, 1);
  MapControlButton(139, PadEvent::kMouseDown, 1);
  MapControlButton(140, PadEvent::kMouseUp, 3);
  MapControlButton(141, PadEvent::kMouseDown, 3);
  MapControlButton(142, PadEvent::kMouseUp, 2);
  MapControlButton(143, PadEvent::kMouseDown, 2);
  MapControlButton(PadEvent::kLeftStick, PadEvent::kMouseMove, 0);
  // This entry is what switches PointerMode on, so by default the D-pad moves the pointer.
  MapControlButton(PadEvent::kDpad, PadEvent::kMouseMove, 0);
}

void JoystickXInput::UpdateDefaults() {
  if (padIndex_ < 0 || padIndex_ >= kPadCount) return;
  // An unmapped code gets zero type and value, which brings back its built-in event, and keeps its
  // alias so that held tracking still works.
  for (int i = 0; i < kCodeCount; ++i)
    if (_btnUnMap[padIndex_][i]) remaps_[i] = Remap{0, 0, GetStateAlias(kFirstCode + i)};
}

// Looks for a code whose mapped value is the button and whose held flag is set. The value alone is
// compared, not the event type; press and release codes share one flag, so either of them finds
// it.
bool JoystickXInput::IsMouseButtonDown(int button) const {
  for (int code = kFirstCode; code < 150; ++code) {
    const Remap& r = RemapOf(code);
    if (r.value == button && held_[GetStateAlias(code)]) return true;
  }
  return false;
}

// Sends the event whether or not the flag was set, then clears it so that the next press can be
// reported.
void JoystickXInput::AddJoystickUpEvent(std::vector<SDL_Event*>* list, int pad, int code, int alias) {
  if (code == -1) return;
  Append(list, RemappedType(code, PadEvent::kButtonUp), pad, RemappedCode(code), 0, 0, 0);
  if (alias >= 0 && alias < kAliasCount) held_[alias] = false;
}

void JoystickXInput::AddJoystickDownEvent(std::vector<SDL_Event*>* list, int pad, int code, int alias, int value1,
                                          int value2) {
  if (code == -1) return;
  // Buttons and triggers pass zero values and so stay ordinary presses even in pointer mode.
  if (PointerMode() && (value1 != 0 || value2 != 0)) {
    Append(list, RemapOf(PadEvent::kDpad).eventType, pad, RemappedCode(code), 0, value1, value2);
    return;
  }
  // A control that is already held sends nothing more until its release clears the flag.
  if (alias < 0 || alias >= kAliasCount || held_[alias]) return;
  Append(list, RemappedType(code, PadEvent::kButtonDown), pad, RemappedCode(code), 1, 0, 0);
  held_[alias] = true;
}

// Gives the press and release codes of one control the same index into held_. Example: 138 and 139
// both give 6 + 5 = 11, since the division drops the remainder. The D-pad diagonals fall through
// to 0.
int JoystickXInput::GetStateAlias(int code) {
  if (code < 110 || code > 149) return 0;
  switch (code) {
    case 110: case 111: return 1;
    case 118: case 119: return 2;
    case 114: case 115: return 3;
    case 122: case 123: return 4;
    default: break;
  }
  if (code >= 126) return (code - 126) / 2 + 5;  // Start 5 ... right trigger 16
  return 0;
}

const JoystickXInput::Remap& JoystickXInput::RemapOf(int code) const {
  static const Remap kNone{};
  return InCodeRange(code) ? remaps_[code - kFirstCode] : kNone;
}

// A mapped value of 0 keeps the code, so motion mappings with value 0 leave the direction readable
// in the event.
int JoystickXInput::RemappedCode(int code) const {
  const int value = RemapOf(code).value;
  return value != 0 ? value : code;
}

int JoystickXInput::RemappedType(int code, int builtIn) const {
  const int type = RemapOf(code).eventType;
  return type != 0 ? type : builtIn;
}

bool JoystickXInput::PointerMode() const { return RemapOf(PadEvent::kDpad).eventType != 0; }

// Allocates each event with new and leaves it in the list; nothing here deletes it, so that falls
// to whoever empties the list.
void JoystickXInput::Append(std::vector<SDL_Event*>* list, int type, int pad, int code, int state, int value1,
                            int value2) {
  if (!list) return;
  auto* e = new SDL_Event{};
  e->button.type = static_cast<Uint8>(type);
  e->button.which = static_cast<Uint8>(pad);
  e->button.button = static_cast<Uint8>(code);
  e->button.state = static_cast<Uint8>(state);
  // Written through the motion view of the same union, because the button view has no relative
  // fields; motion, stick and trigger values all travel here.
  e->motion.xrel = static_cast<Sint16>(value1);
  e->motion.yrel = static_cast<Sint16>(value2);
  list->push_back(e);
}

// Code and state occupy bytes 2 and 3 while the two values start at bytes 8 and 10, so writing
// through both views of the union overwrites nothing.
static_assert(offsetof(SDL_MouseButtonEvent, button) == 2 && offsetof(SDL_MouseButtonEvent, state) == 3 &&
                  offsetof(SDL_MouseMotionEvent, x) == offsetof(SDL_MouseButtonEvent, x) &&
                  offsetof(SDL_MouseMotionEvent, xrel) == 8 && offsetof(SDL_MouseMotionEvent, yrel) == 10,
              "pad events rely on SDL's mouse-event layout");
