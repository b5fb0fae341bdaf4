// What a member does over time: glides, velocity, cues, blinking, the state
// script, fades, drop shadow, scale and rotation. Every duration is measured
// on the member's copy of the stage clock, set by Animate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/HoverTooltip.h"
#include "stagekit2/stage/MemberCast.h"
#include "stagekit2/stage/MemberStage.h"
#include "stagekit2/stage/Receiver.h"
#include "stagekit2/stage/TransformChain.h"

namespace {

// A glide that runs this far off any stage is ended at its target.
constexpr double kMoveLimit = 5000.0;
// A velocity motion that leaves this box is ended.
constexpr int kVelocityMin = -1000;
constexpr int kVelocityMax = 5000;
// A frame longer than kLongFrame counts as kLongFrameStep of velocity motion.
constexpr unsigned int kLongFrame = 100;
// A frame of 400 ms moves _velocityStartTime forward by 350, so the flight advances by 50 ms
// instead of leaping the whole gap.
constexpr unsigned int kLongFrameStep = 50;
// Below this horizontal speed a braked velocity motion drops its brake.
constexpr int kStopSpeed = 100;

// Both ends are enforced here, so a requested scale of 0 becomes kLeastScale rather than an empty
// picture.
float LimitScale(float s) {
  return std::clamp(s, static_cast<float>(CastMember::kLeastScale), static_cast<float>(CastMember::kMostScale));
}

// Share of a span of ms elapsed at now, at most 1; a span of 0 is complete.
double Elapsed(unsigned int now, unsigned int start, long long ms) {
  if (ms <= 0) return 1.0;
  // The times are unsigned: without this test a start later than now would wrap to a huge span and
  // count as complete. Otherwise 250 with a start of 100 and a span of 200 gives 0.75.
  if (now < start) return 0.0;
  return std::min(static_cast<double>(now - start) / static_cast<double>(ms), 1.0);
}

}  // namespace

// ---------------------------------------------------------------- per frame

void CastMember::Animate(unsigned int time) {
  // The clock is stored first because the handlers below measure against _curTime, and so does
  // whatever their cues start. A move, fade or state begun from a cue therefore counts from this
  // frame.
  _curTime = time;
  _dirtyRectQueued = false;
  // _moving covers glides and velocity flights alike; HandleMove tells them apart.
  if (_moving) HandleMove();
  if (_cycling) HandleCycle();
  if (_timeCueDelay > 0 && _cueListener) DoTimeCue();
  if (_blinkDelay > 0) DoBlinkScript();
  if (_fadingIn || _fadingOut) DoAlpha();
  if (_tooltipFadingOut && _tooltip && _tooltip->AsMember()->GetAlpha() <= 0) {
    _tooltip->AsMember()->Hide();
    _tooltipFadingOut = false;
  }
  if (_rotating || _scaling || _rescalePending || _imageTransform) HandleScaleAndRotate();
  // The script runs last, so DoState finds the position, alpha and scale already brought up to
  // this frame.
  DoScript();
}

void CastMember::HandleCycle() {}

// ---------------------------------------------------------------- timed moves

void CastMember::MoveTo(int x, int y, unsigned int ms, std::vector<Pt>& points, TimeTransform kind, float overshoot,
                        int length) {
  // The path is a Bezier control polygon: the present position, the caller's points in order, then
  // the target. The points are copied, so the caller's vector may go away after the call. With no
  // points between, the path is a straight line.
  _movePoints.clear();
  _movePoints.emplace_back(GetX(), GetY());
  for (const Pt& p : points) _movePoints.emplace_back(p);
  _movePoints.emplace_back(x, y);
  // This resets the easing and must come before SetTimeTransformValues, or the chosen curve would
  // be lost.
  SetMoveToValues(x, y, ms);
  SetTimeTransformValues(kind, overshoot, length);
  StartMoving();
}

void CastMember::MoveTo(int x, int y, unsigned int ms, Pt c1, Pt c2, Pt c3, Pt c4, TimeTransform kind,
                        float overshoot, int length) {
  std::vector<Pt> points{c1, c2, c3, c4};
  MoveTo(x, y, ms, points, kind, overshoot, length);
}

void CastMember::MoveTo(int x, int y, unsigned int ms, Pt c1, Pt c2, Pt c3, TimeTransform kind, float overshoot,
                        int length) {
  std::vector<Pt> points{c1, c2, c3};
  MoveTo(x, y, ms, points, kind, overshoot, length);
}

void CastMember::MoveTo(int x, int y, unsigned int ms, Pt c1, Pt c2, TimeTransform kind, float overshoot,
                        int length) {
  std::vector<Pt> points{c1, c2};
  MoveTo(x, y, ms, points, kind, overshoot, length);
}

void CastMember::MoveTo(int x, int y, unsigned int ms, Pt c1, TimeTransform kind, float overshoot, int length) {
  std::vector<Pt> points{c1};
  MoveTo(x, y, ms, points, kind, overshoot, length);
}

void CastMember::MoveTo(int x, int y, unsigned int ms, TimeTransform kind, float overshoot, int length) {
  std::vector<Pt> points;
  MoveTo(x, y, ms, points, kind, overshoot, length);
}

// The caller's table goes in after the shared MoveTo, which sets the table pointer itself. Just
// the pointer is kept, so the table must outlive the glide.
void CastMember::MoveTo(int x, int y, unsigned int ms, const double* table, float overshoot, int length) {
  std::vector<Pt> points;
  MoveTo(x, y, ms, points, TT_CUSTOM_TABLE, overshoot, length);
  _moveEasing.table = table;
}

void CastMember::MoveToCenterAt(int x, int y, unsigned int ms) {
  // The offset uses the size at the time of the call; a later change of size does not shift the
  // target. The halves are whole pixels, so a width of 101 puts the left edge 50 left of x.
  MoveTo(x - GetW() / 2, y - GetH() / 2, ms, TT_LINEAR, 1.0f, 100);
}

// Counts from where the member is now, not from the target of a glide still under way, so a call
// in mid glide drops the rest of that glide.
void CastMember::MoveToRel(int dx, int dy, unsigned int ms) { MoveTo(GetX() + dx, GetY() + dy, ms, TT_LINEAR, 1.0f, 100); }

// Measured from the origin, so repeated calls with the same offsets lead to the same place and do
// not add up.
void CastMember::MoveToRelOrig(int dx, int dy, unsigned int ms) {
  MoveTo(_originX + dx, _originY + dy, ms, TT_LINEAR, 1.0f, 100);
}

void CastMember::MoveToOrig(unsigned int ms) { MoveTo(_originX, _originY, ms, TT_LINEAR, 1.0f, 100); }

void CastMember::SetMoveToValues(int x, int y, unsigned int ms) {
  // _curTime is the time of the last Animate, so the first step of the glide already covers the
  // time since that frame.
  _moveToStartTime = _curTime;
  _moveFromX = _rect.x;
  _moveFromY = _rect.y;
  _moveToX = x;
  _moveToY = y;
  _moveDuration = ms;
  _precisePos.Set(_rect.x, _rect.y);
  _moveEasing = Easing{};
  // A flag left over from the last move would make HandleMove end this one on its first frame.
  _moveDone = false;
  _moving = true;
}

void CastMember::SetTimeTransformValues(TimeTransform kind, float overshoot, int length) {
  _moveEasing.kind = kind;
  _moveEasing.overshoot = overshoot;
  _moveEasing.table = TimeTransformCurve::BuiltInTable(kind);
  _moveEasing.length = TimeTransformCurve::BuiltInLength(kind, length);
}

void CastMember::SwapSpecial(CastMember* other, unsigned int ms, TimeTransform kind, float overshoot, int length) {
  if (!other) return;
  // Both places are read before either glide is started, so each member heads for where the other
  // stood.
  const int x1 = GetX(), y1 = GetY();
  const int x2 = other->GetX(), y2 = other->GetY();
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  // Half the distance turned by a quarter turn, no longer than about 100 pixels.
  int a = my - y1, b = x1 - mx;
  if (std::abs(a) + std::abs(b) > 100) a /= 2, b /= 2;
  // The two control points lie on opposite sides of the midpoint, so the members pass around each
  // other. From (0,0) and (100,0) they are (50,-50) and (50,50), which bows the paths about 25
  // pixels up and down.
  MoveTo(x2, y2, ms, Pt(mx + a, my + b), kind, overshoot, length);
  other->MoveTo(x1, y1, ms, Pt(mx - a, my - b), kind, overshoot, length);
}

// A share of time, not a percentage and not eased. It is not capped: a 300 ms move gives 0.5 at
// 150 ms and 1.5 at 450 ms. A move of 0 ms counts as done.
double CastMember::GetMoveToPercentageDone() {
  if (_moveDuration == 0) return 1.0;
  if (_curTime < _moveToStartTime) return 0.0;
  return static_cast<double>(_curTime - _moveToStartTime) / _moveDuration;
}

bool CastMember::IsMoving() { return _moving; }
void CastMember::StartMoving() {}
void CastMember::OnMove(int, int, bool) {}
bool CastMember::CanMove(int, int) { return true; }

void CastMember::HandleMove() {
  // A move ends over two frames. The step that reaches the target only sets _moveDone; the next
  // frame comes here, clears _moving and reports the end. Until then PreventInput still refuses
  // input because _moving is set.
  if (_moveDone) {
    // Cleared before the cue and the receiver are called, so that either of them can start a new
    // move without having it switched off here.
    _moving = false;
    if (_restorePriorityAfterMove) {
      // Set by HandleMouseCanceled for a refused drop that glides back: the member keeps its
      // raised priority on the way and takes the old one on arrival.
      _restorePriorityAfterMove = false;
      SetPriority(GetPrevPri(), true);
    }
    MoveEnded();
    if (_receiver) _receiver->ReceiverMoveEnded(this);
    return;
  }
  // A nonzero starting speed wins over a glide, and MoveTo does not clear it. ResetVelocity does,
  // but it also clears _moving, so it has to be called before MoveTo and not after.
  if (HasVelocity()) {
    HandleSpriteVelocityMove();
    return;
  }
  double f;
  if (_curTime < _moveToStartTime) {
    if (GetDebugFlag()) DebugVar2(-1, u"ERROR: _curTime is < _moveToStartTime - THIS SHOULD NEVER HAPPEN");
    DebugFlush();
    f = 0.0;
  } else {
    // Testing for 0 avoids a division by zero; such a move reaches its target on its first step.
    f = _moveDuration == 0 ? 1.0 : static_cast<double>(_curTime - _moveToStartTime) / _moveDuration;
  }
  if (f >= 1.0 || _movePoints.empty()) {
    _moveDone = true;
    // The target is taken as it stands, so neither rounding nor an easing curve that overshoots
    // can leave the member beside it.
    _precisePos.Set(_moveToX, _moveToY);
  } else {
    // De Casteljau: fold the control polygon until one point is left.
    const double e = Ease(f, _moveEasing);
    // Folding overwrites the points, and the next frame needs the polygon intact, hence the copy.
    // In one dimension, 0, 100, 0 at e = 0.5 folds to 50, 50 and then to 50.
    std::vector<PrecisionPt> p = _movePoints;
    for (size_t n = p.size(); n > 1; --n)
      for (size_t k = 0; k + 1 < n; ++k) p[k].Set(p[k].x + (p[k + 1].x - p[k].x) * e, p[k].y + (p[k + 1].y - p[k].y) * e);
    _precisePos = p.front();
  }
  if (std::fabs(_precisePos.x) > kMoveLimit || std::fabs(_precisePos.y) > kMoveLimit) {
    _precisePos.Set(_moveToX, _moveToY);
    _moveDone = true;
  }
  const int x = static_cast<int>(_precisePos.x);
  const int y = static_cast<int>(_precisePos.y);
  // A slow glide stays on the same whole pixel for several frames; these cost no Move. The
  // fraction lives on in _precisePos.
  if (x != _rect.x || y != _rect.y) {
    Move(x, y, false);
    OnMove(x, y, true);
  }
}

void CastMember::MoveEnded() {
  // The cue fires once per SetMoveCue. It is disarmed before the call, so a listener can arm it
  // again for the next leg of a chained move. With no listener it stays armed.
  if (_cueListener && _moveCue) {
    _moveCue = false;
    _cueListener->Cue(this, CUE_MOVE_ENDED, 0);
  }
}

// ---------------------------------------------------------------- velocity

void CastMember::SetVelocity(float vx, float vy, bool, int gravity, int acceleration) {
  _precisePos.Set(GetX(), GetY());
  _gravity = gravity == -1 ? s_systemGravity : gravity;
  const int magnitude = std::abs(acceleration == -1 ? s_systemGravity : acceleration);
  // The brake always works against the horizontal speed.
  _horizontalAcceleration = vx > 0 ? -magnitude : magnitude;
  _velX = vx;
  _velY = vy;
  _velocityStartTime = _curTime;
  _lastVelocityUpdate = _curTime;
  _moving = true;
  _moveDone = false;
}

// Stops the member where it is. Because _moving is cleared here, HandleMove does not run again for
// this flight, so neither the move cue nor ReceiverMoveEnded is sent.
void CastMember::ResetVelocity() {
  _velX = 0.0f;
  _velY = 0.0f;
  _horizontalAcceleration = 0;
  _stopAtZeroHorizontalSpeed = true;
  _moveDone = true;
  _moving = false;
}

// Looks at the starting speeds, not the current ones, so a member at the top of its arc still
// counts as flying. A start with both speeds at 0 is no flight, whatever the gravity.
bool CastMember::HasVelocity() { return _velX != 0.0f || _velY != 0.0f; }
float CastMember::GetVelX() { return _velX; }
float CastMember::GetVelY() { return _velY; }
// This replaces the starting speed, and the next step works out the whole path from its start with
// the new value. SetVelocity instead starts afresh from the current place and time.
void CastMember::SetVelX(float v) { _velX = v; }
void CastMember::SetVelY(float v) { _velY = v; }

// The elapsed time is 64 bits wide so that the product with the acceleration does not overflow. A
// speed of 300 braked at -200 is down to 200 after 500 ms.
float CastMember::GetCurVelX() {
  if (_horizontalAcceleration == 0 || _velX == 0.0f) return _velX;
  const long long elapsed = _curTime - _velocityStartTime;
  return _velX + static_cast<float>(elapsed * _horizontalAcceleration / 1000);
}

// Positive is downward. A start at -200 under a gravity of 400 slows to 0 after 500 ms and falls
// from then on.
float CastMember::GetCurVelY() {
  const long long elapsed = _curTime - _velocityStartTime;
  return _velY + static_cast<float>(elapsed * _gravity / 1000);
}

bool CastMember::IsMovingDown() { return GetCurVelY() > 0.0f; }

// Leaves out the square root, so compare it with the square of a limit.
float CastMember::GetVelocitySquared() {
  const float vx = GetCurVelX(), vy = GetCurVelY();
  return vx * vx + vy * vy;
}

Pt CastMember::PredictNextLocation() {
  return Pt(static_cast<int>(_precisePos.x + 0.5), static_cast<int>(_precisePos.y + 0.5));
}

void CastMember::HandleSpriteVelocityMove() {
  // _lastVelocityUpdate stands still during a pause, so a pause longer than kLongFrame is seen as
  // one long frame afterwards and the flight resumes with a short step instead of a leap.
  if (_cast && _cast->VelocityPaused()) return;
  if (_curTime - _lastVelocityUpdate > kLongFrame) _velocityStartTime += _curTime - _lastVelocityUpdate - kLongFrameStep;
  _lastVelocityUpdate = _curTime;
  // Squares of milliseconds outgrow 32 bits within a minute of flight.
  const double t = static_cast<double>(_curTime - _velocityStartTime);
  const double a = _horizontalAcceleration;
  // The place comes from the start of the flight rather than from the last frame, so rounding does
  // not pile up. Times are in milliseconds, so speed terms are divided by 1000 and the half of a t
  // squared by 2000000. At 300 per second braked at -200, one second gives 300 - 100 = 200 pixels.
  const int x1 = static_cast<int>(_velX * t / 1000.0 + _precisePos.x);
  const int y = static_cast<int>(std::trunc(_velY * t / 1000.0 + _precisePos.y) + _gravity * t * t / 2000000.0);
  const bool braked = a != 0.0 && _stopAtZeroHorizontalSpeed;
  double tStop = 0.0, tBraked = t;
  if (braked) {
    // The moment the brake has used up the horizontal speed: 300 at -200 gives 1500 ms. The
    // braking term is held at this time, or it would keep growing and pull the member backwards.
    tStop = std::trunc(-1000.0 * _velX / a);
    tBraked = std::min(t, tStop);
  }
  const int x = static_cast<int>(x1 + a * tBraked * tBraked / 2000000.0);
  // Recorded before CanMove is asked, so these hold the computed place even when the move is
  // refused.
  _velPosX = x;
  _velPosY = y;
  // A refusal leaves the member in place but does not stop the flight clock; the next frame tries
  // a point further along the path.
  if (CanMove(x, y)) {
    if (x < kVelocityMin || x > kVelocityMax || y < kVelocityMin || y > kVelocityMax) {
      // The member stays at its last place inside the box, and HandleMove reports the end on the
      // next frame.
      _moveDone = true;
    } else {
      Move(x, y, false);
      OnMove(x, y, true);
    }
  }
  if (braked && (tBraked >= tStop || std::abs(static_cast<int>(GetCurVelX())) < kStopSpeed))
    SetVelocity(std::trunc(GetCurVelX()), GetCurVelY(), false, -1, 0);
}

// ---------------------------------------------------------------- cues

void CastMember::SetCueListener(CueListener* listener) { _cueListener = listener; }
void CastMember::SetMoveCue() { _moveCue = true; }
void CastMember::SetBlinkCue() { _blinkCue = true; }

// There is one time cue: a new call replaces a pending one, and a delay of 0 or less just cancels
// it.
void CastMember::SetTimeCue(int ms) {
  _timeCueStart = _curTime;
  _timeCueDelay = ms;
  _timeCueValue = 0;
}

void CastMember::SetTimeCue(int ms, int value) {
  // The call clears the value, so the value has to be stored after it.
  SetTimeCue(ms);
  _timeCueValue = value;
}

// Covers the move, blink and time cues. Fades, scalings and turns carry their own listeners and
// still report to them.
void CastMember::CancelAllCues() {
  _moveCue = false;
  _blinkCue = false;
  _timeCueDelay = 0;
}

void CastMember::DoTimeCue() {
  if (!_cueListener || _timeCueDelay <= 0) return;
  if (_curTime - _timeCueStart < static_cast<unsigned int>(_timeCueDelay)) return;
  // Cleared before the call so that the listener can set the next time cue from inside it. While
  // there is no listener the cue stays pending, and one that is overdue fires on the first frame
  // after a listener is set.
  _timeCueDelay = 0;
  _cueListener->Cue(this, CUE_TIME, _timeCueValue);
}

// ---------------------------------------------------------------- blinking

void CastMember::ChangeBlinkState(int state, int delay) {
  _blinkState = state;
  _nextBlinkState = state;
  _blinkDelay = delay;
  _blinkChangeTime = _curTime;
}

void CastMember::ChangeBlinkState(int state) { ChangeBlinkState(state, 1); }

void CastMember::DoBlinkScript() {
  if (_blinkDelay <= 0 || _curTime - _blinkChangeTime < static_cast<unsigned int>(_blinkDelay)) return;
  _prevBlinkState = _blinkState;
  _blinkState = _nextBlinkState;
  // The slot is emptied before DoBlinkState runs, because that call schedules the next state;
  // emptying it afterwards would stop the blinking.
  _nextBlinkState = -1;
  _blinkDelay = 0;
  DoBlinkState(_blinkState);
}

// State 1 resets the count, 2 is the off phase, 3 the on phase. With times 2, on 200 and off 100,
// the member is hidden for 100 ms, shown for 200, hidden for 100 and shown for good, each change
// falling on the first frame after its time.
void CastMember::DoBlinkState(int state) {
  // A rate of 0 would schedule nothing and leave the member stuck half-way.
  const int offTime = std::max(_blinkOffTime, 1);
  const int onTime = std::max(_blinkOnTime, 1);
  switch (state) {
    case 1:
      _blinksDone = 0;
      ChangeBlinkState(2);
      break;
    case 2:
      // A scale of exactly 1.0 selects hiding; any other value shrinks or grows the member
      // instead, and state 3 brings it back to full size, whatever scale it had before.
      if (_blinkByScaling == 1.0)
        Hide();
      else
        ScaleTo(static_cast<float>(_blinkByScaling), offTime, nullptr, 0.0f);
      ChangeBlinkState(3, offTime);
      break;
    case 3:
      if (_blinkByScaling != 1.0) ScaleTo(1.0f, onTime, nullptr, 0.0f);
      Show();
      ++_blinksDone;
      // The count is checked after the member is shown again, so a request for 0 blinks still
      // gives one.
      if (_blinksDone < _blinkTimes) {
        ChangeBlinkState(2, onTime);
        break;
      }
      // Hidden before the cue goes out, so the listener finds the member in its final visibility.
      if (_hideAfterBlink) Hide();
      if (_cueListener && _blinkCue) {
        _blinkCue = false;
        _cueListener->Cue(this, CUE_BLINK_ENDED, 0);
      }
      // State 0 has no case below and schedules nothing, which brings the sequence to rest.
      ChangeBlinkState(0);
      break;
    default:
      break;
  }
}

void CastMember::Blink(int times) {
  _blinkTimes = times;
  ChangeBlinkState(1);
}

// The on time is stored as the member's rate and applies to later blinks too.
void CastMember::Blink(int times, int onMs) {
  _blinkOnTime = onMs;
  Blink(times);
}

void CastMember::Blink() { Blink(1); }
void CastMember::Flash(int times, int onMs) { Blink(times, onMs); }
void CastMember::Flash(int times) { Blink(times); }
void CastMember::Flash() { Blink(); }

// Does not cut the blink short. With the limit at 0 the next on phase is the last one, so the
// member ends up shown, or hidden if asked for, and the blink cue is still sent.
void CastMember::StopBlinking() {
  _blinkTimes = 0;
  _blinksDone = 0;
}

// Also replaces the scheduled state: passing 3 shows the member at the next step and finishes
// there.
void CastMember::StopBlinking(int state) {
  StopBlinking();
  ChangeBlinkState(state);
}

void CastMember::StopFlashing() { StopBlinking(); }

void CastMember::SetBlinkRate(int onMs, int offMs) {
  _blinkOnTime = onMs;
  _blinkOffTime = offMs;
}

void CastMember::SetBlinkRate(int ms) { SetBlinkRate(ms, ms); }
void CastMember::SetBlinkByScaling(double scale) { _blinkByScaling = scale; }
void CastMember::HideAfterBlink(bool hide) { _hideAfterBlink = hide; }

// ---------------------------------------------------------------- state script

void CastMember::ChangeState(int state, int delay) {
  if (_stateLock) return;
  _state = state;
  _nextState = state;
  _stateDelay = delay;
  _stateChangeTime = _curTime;
}

void CastMember::ChangeState(int state) { ChangeState(state, 1); }
void CastMember::ChangeState() { ChangeState(_state + 1, 1); }
// Runs DoState again for the same state after the delay, which lets a state repeat itself.
void CastMember::SameState(int delay) { ChangeState(_state, delay); }
void CastMember::SameState() { ChangeState(_state, 1); }
// Keeps a scheduled state from being replaced. DoScript lifts the lock when that state falls due;
// with nothing scheduled it holds until it is turned off here.
void CastMember::ChangeStateLock(bool lock) { _stateLock = lock; }
// Changes the number alone. A state already scheduled still takes over when it falls due, and the
// lock is not consulted.
void CastMember::SetState(int state) { _state = state; }
int CastMember::GetState() { return _state; }
int CastMember::GetPrevState() { return _prevState; }
int CastMember::GetNextState() { return _nextState; }
void CastMember::DoState(int) {}

void CastMember::ResetScript() {
  _state = 0;
  _nextState = 0;
  _prevState = 0;
  _stateDelay = 1;
}

void CastMember::DoScript() {
  // Without a cast the script stands still; a scheduled state is kept and runs once the member has
  // one.
  if (!_cast || _stateDelay <= 0) return;
  if (_curTime - _stateChangeTime < static_cast<unsigned int>(_stateDelay)) return;
  _stateLock = false;
  // The lock and the slot are cleared before DoState, so that the state can schedule its successor
  // from inside the call.
  _stateDelay = 0;
  _prevState = _state;
  _state = _nextState;
  _nextState = -1;
  DoState(_state);
}

// ---------------------------------------------------------------- alpha and fades

int CastMember::LimitAlpha(int alpha) { return std::clamp(alpha, 0, 255); }
int CastMember::GetAlpha() { return _alpha; }
void CastMember::OnAlpha(int) {}

void CastMember::SetAlpha(int alpha) {
  // A negative alpha is ignored altogether: the old value stays and OnAlpha is not called.
  if (alpha < 0) return;
  _alpha = LimitAlpha(alpha);
  OnAlpha(alpha);
}

// Starts from the present alpha, so a fade that interrupts another goes on without a jump. The
// interrupted fade's listener is replaced and gets no cue.
void CastMember::StartFade(int alpha, unsigned int ms, CueListener* listener, bool in) {
  _fadeFrom = _alpha;
  _fadeStartTime = _curTime;
  _fadeDuration = std::max(ms, 1u);
  _fadeTo = LimitAlpha(alpha);
  _fadeListener = listener;
  _fadingIn = in;
  _fadingOut = !in;
}

// On a hidden member no fade starts, so the listener gets no cue from this call. Clearing
// _hideAfterFade keeps an earlier FadeHide from hiding a member that is now being faded in.
void CastMember::FadeIn(int alpha, unsigned int ms, CueListener* listener) {
  if (_visible) StartFade(alpha, ms, listener, true);
  _hideAfterFade = false;
}

// Ends at the given alpha and leaves the member shown; FadeHide is the one that hides it as well.
void CastMember::FadeOut(int alpha, unsigned int ms, CueListener* listener) {
  if (_visible) StartFade(alpha, ms, listener, false);
}

void CastMember::FadeStop() {
  _fadingIn = false;
  _fadingOut = false;
}

bool CastMember::Fading() { return _fadingIn || _fadingOut; }
bool CastMember::FadingIn() { return _fadingIn; }
bool CastMember::FadingOut() { return _fadingOut; }

void CastMember::DoAlpha() {
  const double f = Elapsed(_curTime, _fadeStartTime, _fadeDuration);
  // Always toward the target, whichever way the fade was asked for: a fade
  // that walked away from its target would never end nor send its cue.
  const int step = static_cast<int>(f * std::abs(_fadeFrom - _fadeTo));
  const int alpha = LimitAlpha(_fadeTo >= _fadeFrom ? _fadeFrom + step : _fadeFrom - step);
  if (alpha != _alpha) SetAlpha(alpha);
  // A fade whose start and target are equal passes this test on its first frame and sends its cue
  // then, whatever its duration.
  if (_alpha != _fadeTo) return;
  // The flags are cleared and the hiding is done before the cue, so a listener can start another
  // fade from inside it.
  _fadingIn = false;
  _fadingOut = false;
  if (_hideAfterFade) {
    Hide();
    _hideAfterFade = false;
  }
  if (_fadeListener) _fadeListener->Cue(this, CUE_ALPHA_ENDED, 0);
}

void CastMember::FadeInNow(int ms) {
  // Shown first, because FadeIn starts nothing on a hidden member.
  Show();
  SetAlpha(0);
  FadeIn(255, static_cast<unsigned int>(std::max(ms, 0)), nullptr);
}

// A hidden member comes up from 0; one already in view goes on from its present alpha.
void CastMember::FadeShow(unsigned int ms, int alpha, CueListener* listener) {
  if (!_visible) {
    SetAlpha(0);
    Show();
  }
  FadeIn(alpha, ms, listener);
}

void CastMember::FadeHide(unsigned int ms, CueListener* listener) {
  if (!_visible) return;
  FadeIn(0, ms, listener);
  // Set after FadeIn, which clears it. The two direction flags are then swapped so that FadingOut
  // reports true; DoAlpha itself goes by the start and target values.
  _hideAfterFade = true;
  _fadingOut = true;
  _fadingIn = false;
}

// ---------------------------------------------------------------- drop shadow and background

void CastMember::SetDropShadow(int dx, int dy, Color colour, int alpha) {
  _shadowX = dx;
  _shadowY = dy;
  _shadowColor = colour;
  // An alpha: the paint multiplies it by the member's own.
  _shadowAlpha = LimitAlpha(alpha);
  // At another scale or angle the picture is a built copy, so it is built again and SetScale
  // refreshes the shadow along the way.
  if (!ScaleIsFullSize()) SetScale(_scaleX, _scaleY);
  Repaint();
}

Pt CastMember::GetShadowPos() { return Pt(_shadowX, _shadowY); }

// An offset of (0,0) means no shadow.
bool CastMember::ShowDropShadow() { return (_shadowX != 0 || _shadowY != 0) && Application::DropShadowsAllowed(); }

void CastMember::RefactorDropShadow() {}

void CastMember::UseTransparentBackground() { _transparentBackground = true; }

void CastMember::UseTransparentBackground(Color colour) {
  UseTransparentBackground();
  // The member owns this colour, so the previous one is freed first; deleting null does nothing.
  delete _transparentColor;
  _transparentColor = new Color(colour);
}

// The stage's format comes first, the display's otherwise. The result can be null when SDL has no
// video information.
SDL_PixelFormat* CastMember::GetSWPixelFormat() {
  if (_stage) return _stage->GetStagePixelFormat();
  const SDL_VideoInfo* info = SDL_VideoWrapper::SDL_GetVideoInfo();
  return info ? info->vfmt : nullptr;
}

// ---------------------------------------------------------------- scale

SDL_Surface* CastMember::GetScaledSurface() { return _scaledSurface; }
float CastMember::GetScale() { return _scaleX; }
float CastMember::GetScaleX() { return _scaleX; }
float CastMember::GetScaleY() { return _scaleY; }
// These versions stand for a member without a picture: sizes of 0, no scaled surface, and
// ScaledPictureHolds false, which makes AnimateScale rebuild rather than keep the old picture.
int CastMember::GetScaledX() { return 0; }
int CastMember::GetScaledY() { return 0; }
int CastMember::GetScaledWidth() { return 0; }
int CastMember::GetScaledHeight() { return 0; }
bool CastMember::ScaleIsFullSize() { return _scaleX == 1.0f && _scaleY == 1.0f && _rotation == 0.0f; }
void CastMember::OnScale() {}
void CastMember::DeleteIfNotPrimarySurface(SDL_Surface*) {}
SDL_Surface* CastMember::CreateScaledSurface(float, float, float, bool) { return nullptr; }
bool CastMember::ScaledPictureHolds(float, float) { return false; }

// Changes the numbers alone; a scaled surface already built stays until SetScale or ResetScale
// runs.
void CastMember::SetUnscaled() {
  _scaleX = 1.0f;
  _scaleY = 1.0f;
}

void CastMember::ResetScale() { SetScale(_scaleX, _scaleY); }

// Every change of scale, angle or skew that needs a new picture ends up here. Both factors are
// limited, and sy = 0 means the same as sx. It satisfies any waiting rebuild, so both flags are
// cleared first.
void CastMember::SetScale(float sx, float sy) {
  _rescalePending = false;
  _pictureStale = false;
  // Done while the member still has its old scale and surface, since the area it covers changes
  // below.
  SetDirtyRect();
  _scaleX = LimitScale(sx);
  _scaleY = sy == 0.0f ? _scaleX : LimitScale(sy);
  if (_scaledSurface) {
    DeleteIfNotPrimarySurface(_scaledSurface);
    // Cleared before RefactorDropShadow, so that no shadow work meets a surface just given up.
    _scaledSurface = nullptr;
    RefactorDropShadow();
  }
  if (_scaleX != 1.0f || _scaleY != 1.0f || _rotation != 0.0f || _imageTransform)
    _scaledSurface = CreateScaledSurface(_rotation, _scaleX, _scaleY, _smoothing);
  // Measured after the new surface is made, because the size depends on it.
  _scaledRect.SetDim(static_cast<int16_t>(GetScaledWidth()), static_cast<int16_t>(GetScaledHeight()));
  if (ShowDropShadow()) RefactorDropShadow();
  Repaint();
  OnScale();
}

// Starts from the present scale, so one scaling can take over from another without a jump. A
// targetY of 0 means the same as target.
void CastMember::ScaleTo(float target, int ms, CueListener* listener, float targetY) {
  _scaleEasing = Easing{};
  _scaleTargetX = target;
  _scaleTargetY = targetY == 0.0f ? target : targetY;
  _scaleDuration = ms;
  _scaleListener = listener;
  _scaleStartX = _scaleX;
  _scaleStartY = _scaleY;
  _scaleStartTime = _curTime;
  _scaling = true;
  Repaint();
}

void CastMember::ScaleTo(float target, int ms, CueListener* listener, TimeTransform kind, float overshoot,
                         float targetY) {
  // The basic overload resets the easing, so the curve is filled in after it.
  ScaleTo(target, ms, listener, targetY);
  _scaleEasing.kind = kind;
  _scaleEasing.overshoot = overshoot;
  _scaleEasing.table = TimeTransformCurve::BuiltInTable(kind);
  _scaleEasing.length = TimeTransformCurve::BuiltInLength(kind, 100);
}

void CastMember::ScaleTo(float target, int ms, CueListener* listener, const double* table, float overshoot,
                         int length, float targetY) {
  ScaleTo(target, ms, listener, TT_CUSTOM_TABLE, overshoot, targetY);
  // Overrides the built-in table chosen by the call above. The pointer is kept, so the table must
  // outlive the scaling.
  _scaleEasing.table = table;
  _scaleEasing.length = length;
}

void CastMember::SetSkew(double percent, bool towardTop) {
  // Values outside 0 to 100 are ignored and the old skew stays. Fractions are dropped below: 12.7
  // is kept as 12.
  if (percent < 0.0 || percent > 100.0) return;
  _skew = static_cast<int>(percent);
  _skewTowardTop = towardTop;
  SetScale(_scaleX, _scaleY);
}

double CastMember::GetSkew() { return _skew; }
bool CastMember::SkewTowardTop() { return _skewTowardTop; }
bool CastMember::IsBold() { return _bold; }
void CastMember::SetBold(bool bold) {
  if (bold == _bold) return;
  // The area with and without the second copy: the wider one is repainted.
  Repaint();
  _bold = bold;
  Repaint();
}
void CastMember::UsePerPixelAccuracy(bool on) { _perPixelAccuracy = on; }

// ---------------------------------------------------------------- rotation

float CastMember::GetRotation() { return _rotation; }
int CastMember::GetRotatingMills() { return _rotationMills; }
float CastMember::GetRotatingIncrement() { return _rotationIncrement; }
void CastMember::UseSmoothing(bool smooth) { _smoothing = smooth; }
bool CastMember::UseSmoothing() { return _smoothing; }

void CastMember::SetRotation(float degrees) {
  _rotation = degrees;
  SetScale(_scaleX, _scaleY);
}

void CastMember::RotateTo(float target, int ms, CueListener* listener) {
  _rotationEasing = Easing{};
  _rotatingContinuous = false;
  _rotating = true;
  _rotationStopAtZero = false;  // a new turn replaces whatever stop the last one was asked for
  // The target is stored with its sign turned: RotateTo(90) from 0 runs _rotation from 0 to -90,
  // while SetRotation stores its argument unchanged.
  _rotationTarget = -target;
  // Gives the direction for GetRotatingIncrement; the timed turn itself is worked out from start
  // and target.
  _rotationIncrement = _rotation > -target ? -1.0f : 1.0f;
  _rotationStart = _rotation;
  _rotationMills = ms;
  _rotationListener = listener;
  _rotationStartTime = _curTime;
  Repaint();
}

void CastMember::RotateTo(float target, int ms, CueListener* listener, TimeTransform kind, float overshoot) {
  RotateTo(target, ms, listener);
  _rotationEasing.kind = kind;
  _rotationEasing.overshoot = overshoot;
  _rotationEasing.table = TimeTransformCurve::BuiltInTable(kind);
  _rotationEasing.length = TimeTransformCurve::BuiltInLength(kind, 100);
}

void CastMember::RotateTo(float target, int ms, CueListener* listener, const double* table, float overshoot,
                          int length) {
  RotateTo(target, ms, listener, TT_CUSTOM_TABLE, overshoot);
  _rotationEasing.table = table;
  _rotationEasing.length = length;
}

void CastMember::Rotate(float increment, int ms) {
  // Limited to one full turn, so that a single correction by 360 in HandleScaleAndRotate is enough
  // to bring an angle from 0 to 360 back into that range.
  _rotationIncrement = std::clamp(increment, -360.0f, 360.0f);
  _rotating = true;
  _rotatingContinuous = true;
  _rotationStopAtZero = false;
  _rotationMills = ms;
  _rotationStartTime = _curTime;
  Repaint();
}

// With atZero an endless turn goes on until it comes round to 0. A timed turn does not look at
// that flag and runs to its target.
void CastMember::StopRotating(bool atZero) {
  if (!_rotating) return;
  _rotationStopAtZero = atZero;
  if (!atZero) _rotating = false;
}

void CastMember::HandleScaleAndRotate() {
  // Nothing advances while the member is hidden, but the clock runs on: a scaling or timed turn
  // that expires meanwhile jumps to its end, and sends its cue, on the first frame the member is
  // shown.
  if (!_visible) return;
  const bool transformChanged = _imageTransform && _imageTransform->HandleTransform();

  bool rotationChanged = false;
  if (_rotating) {
    Repaint();
    if (_rotatingContinuous) {
      if (_curTime >= _rotationStartTime + static_cast<unsigned int>(_rotationMills)) {
        // At most one increment is made per frame and lateness is not made up, so an interval
        // shorter than a frame turns by one increment per frame.
        _rotationStartTime = _curTime;
        _rotation += _rotationIncrement;
        if (_rotation < 0.0f) _rotation += 360.0f;
        if (_rotation > 360.0f) _rotation -= 360.0f;
        // Within one increment of 0 the turn ends there. With an increment of 10, 355 becomes 365,
        // then 5, and is set to 0.
        if (_rotationStopAtZero && std::fabs(_rotationIncrement) >= _rotation) {
          _rotation = 0.0f;
          _rotating = false;
          _rotationStopAtZero = false;
        }
        rotationChanged = true;
      }
    } else {
      const double f = Elapsed(_curTime, _rotationStartTime, _rotationMills);
      const double e = Ease(f, _rotationEasing);
      const float before = _rotation;
      _rotation = static_cast<float>(_rotationStart + (_rotationTarget - _rotationStart) * e);
      rotationChanged = _rotation != before;
      if (f >= 1.0) {
        // The exact target replaces whatever the easing curve gave.
        _rotation = _rotationTarget;
        rotationChanged = true;
        // Cleared before the cue so that the listener can start another turn. The picture for the
        // final angle is built further down, after the cue.
        _rotating = false;
        if (_rotationListener) _rotationListener->Cue(this, CUE_ROTATE_ENDED, 0);
      }
    }
  }

  bool scaleChanged = false;
  if (_scaling) {
    const double f = Elapsed(_curTime, _scaleStartTime, _scaleDuration);
    const double e = Ease(f, _scaleEasing);
    const float x = static_cast<float>(_scaleStartX + (_scaleTargetX - _scaleStartX) * e);
    const float y = static_cast<float>(_scaleStartY + (_scaleTargetY - _scaleStartY) * e);
    if (x != _scaleX || y != _scaleY) {
      // The last step always builds the picture anew.
      AnimateScale(x, y, f < 1.0);
      scaleChanged = true;
    }
    if (f >= 1.0) {
      // Earlier steps may have moved the scale to its target while keeping an older picture, so
      // the end brings the picture up to date even when the scale no longer changes.
      if (!scaleChanged) AnimateScale(_scaleTargetX, _scaleTargetY);
      // Cleared before the cue, so that a scaling started by the listener is not switched off.
      _scaling = false;
      if (_scaleListener) _scaleListener->Cue(this, CUE_SCALE_ENDED, 0);
    }
  }

  // A changed angle or transform needs a new picture; a pending rescale only
  // rebuilds one that exists. The scale step above already rebuilt it.
  if (!scaleChanged && (rotationChanged || transformChanged || _pictureStale || (_rescalePending && _scaledSurface)))
    AnimateScale(_scaleX, _scaleY);
}

// Takes one step of scale in one of three ways: it keeps a picture that still fits, rebuilds it
// through SetScale, or, while the member is unseen, only notes the new scale.
void CastMember::AnimateScale(float sx, float sy, bool passing) {
  const float x = LimitScale(sx), y = sy == 0.0f ? x : LimitScale(sy);
  if (!Unseen()) {
    // A slow scale rounds to the same size for several frames: the picture
    // and the place it covers stay as they are.
    if (passing && !_pictureStale && !_rescalePending && ScaledPictureHolds(x, y)) {
      // The scale is stored even though the picture stays, so GetScale and the next comparison
      // work with the true value.
      _scaleX = x;
      _scaleY = y;
      OnScale();
      return;
    }
    SetScale(sx, sy);
    return;
  }
  // Nobody sees the picture: the scale moves on and the picture waits.
  _scaleX = x;
  _scaleY = y;
  // Keeps later steps from holding on to the outdated picture; SetScale clears it when it builds a
  // new one.
  _pictureStale = true;
}
