/*
 * Gives everything shown on a stage its place, size, visibility, stacking priority, hit tests,
 * permissions and groups. A member joins through SetCast, which takes the stage and its clock from
 * the cast; from then on a change of place, size or visibility offers the cast a dirty rectangle,
 * the old area before the new one. Painting runs from UpdateIfNeeded through Update to Paint,
 * which is empty here. The scaled rectangle is the base of the painted area, while a new priority
 * makes the member leave and rejoin its cast. Several getters return references to rectangles kept
 * in the member, which later calls overwrite.
 */
#include "stagekit2/stage/CastMember.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/DraggingListener.h"
#include "stagekit2/stage/ImageTransform.h"
#include "stagekit2/stage/MemberCast.h"
#include "stagekit2/stage/MemberStage.h"
#include "stagekit2/stage/RemoveListener.h"
#include "stagekit2/stage/TransformChain.h"

int CastMember::s_systemGravity = 600;


// ---------------------------------------------------------------- lifetime

CastMember::CastMember() : Debug(u"CastMember 1", 0) { Init(); }

// The place is set before Init, whose SetOrigin records it, and the cast comes last, when the
// fields are ready. The size is still 0 by 0, and a derived class is not yet built when the cast
// receives the member.
CastMember::CastMember(MemberCast* cast, int x, int y, int priority) : Debug(u"CastMember 2", 0) {
  _rect.Set(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0);
  _priority = priority;
  _prevPriority = priority;
  Init();
  SetCast(cast);
}

// SetUnscaled must come before SetOrigin, which stores the current scale along with the place.
void CastMember::Init() {
  SetName(u"CastMember");
  _gravity = s_systemGravity;
  SetUnscaled();
  SetOrigin();
  ResetScript();
}

// The member owns these three objects. Nothing here takes it out of its cast; RemovedFromCast is
// where a removed member deletes itself.
CastMember::~CastMember() {
  delete _imageTransform;
  delete _hotRect;
  delete _transparentColor;
}

// Init copies this value, so a change reaches members made afterwards and not those already there.
void CastMember::SetSystemGravity(int gravity) { s_systemGravity = gravity; }

double CastMember::GetTimeTransformValue(double t, TimeTransform kind, const double* table, double overshoot,
                                         int length) {
  return TimeTransformCurve::Value(t, kind, table, overshoot, length);
}

double CastMember::GetMyTimeTransformValue(double t, TimeTransform kind, const double* table, double overshoot,
                                           int length) {
  return GetTimeTransformValue(t, kind, table, overshoot, length);
}

double CastMember::Ease(double f, Easing& easing) {
  return GetMyTimeTransformValue(f, easing.kind, easing.table, easing.overshoot, easing.length);
}

// ---------------------------------------------------------------- identity and cast

int CastMember::GetClassMemberType() { return 0; }
void CastMember::SetID(int id) { _id = id; }
int CastMember::GetID() { return _id; }
Cast* CastMember::GetCast() { return _cast ? _cast->AsCast() : nullptr; }
AnimationManager* CastMember::GetAnimationManager() { return _stage ? _stage->AsAnimationManager() : nullptr; }
AnimationManager* CastMember::GetDefaultAnimationManager() {
  AppStages* app = RunningApp::Stages();
  return app ? app->GetAnimationManager() : nullptr;
}

// Null when no application is running or it has no animation manager.
Cast* CastMember::GetDefaultCast() {
  AnimationManager* stage = GetDefaultAnimationManager();
  return stage ? stage->GetCast() : nullptr;
}
void CastMember::OnPause() {}
void CastMember::OnResume() {}

// Moves the member to another cast, or with null just takes it out. In that case _stage and
// _curTime keep their last values.
void CastMember::SetCast(MemberCast* cast) {
  // The second argument tells the old cast whether the member is moving on to another cast or
  // leaving for good.
  if (_cast) _cast->Remove(this, cast != nullptr, false);
  _cast = cast;
  if (!cast) return;
  _stage = cast->GetMemberStage();
  // Starts from the stage's present time, so a member that joins late does not carry an old clock.
  if (_stage) _curTime = _stage->GetNow();
  // Lets GroupSafeDelete work again for a member that is put back into a cast.
  _groupDeleting = false;
  cast->Add(this);
  Show();
  // A member of size 0 joins visible too, which Show alone would not do.
  _visible = true;
}

// ---------------------------------------------------------------- visibility and dirty areas

void CastMember::Show() {
  // Nothing happens for a member that is already visible, has no area or is in no cast. _visible
  // must be set before Repaint, which ignores hidden members.
  if (_visible || _rect.IsEmpty() || !_cast) return;
  _visible = true;
  Repaint();
}

void CastMember::Show(bool show) {
  if (show)
    Show();
  else
    Hide();
}

void CastMember::Hide() {
  if (!_visible) return;
  // Here the order is the reverse of Show: the area is marked while the member still counts as
  // visible, or its picture would stay on the stage.
  Repaint();
  _visible = false;
}

void CastMember::Repaint() {
  if (_visible) SetDirtyRect();
}

void CastMember::SetDirtyRect() {
  if (!_visible || !_cast || Unseen()) return;
  // Offers the total rectangle, as shadow and bold reach beyond the scaled picture.
  _cast->OfferDirtyRect(GetTotalScreenRect());
}

Rectangle& CastMember::GetDirtyRect() {
  if (_dirty) return GetTotalScreenRect();
  // Emptied on each call, because the caller gets a reference and may have changed it.
  _emptyDirtyRect.SetEmpty();
  return _emptyDirtyRect;
}

void CastMember::ResetDirty() { _dirty = false; }
bool CastMember::IsDirty() { return _dirty; }
bool CastMember::IsVisible() { return _visible; }
bool CastMember::ShowsNothing() { return false; }

bool CastMember::OffStage(float reach) {
  // Judged from the member's own place and size, not from its scaled picture,
  // which may be stale while unseen: a margin of its largest side at its
  // largest scale (half again when turned or transformed) holds anything it
  // can draw, scaled about its centre or its corner.
  float grow = std::max({1.0f, _scaleX, _scaleY}) * std::max(1.0f, reach);
  if (_rotation != 0.0f || _imageTransform) grow *= 1.5f;
  // A member of 100 by 40 at scale 1, without shadow, gets a margin of 102. At x = -202 its right
  // limit is -202 + 100 + 102 = 0 and it counts as off stage; at -201 it does not. Turned, the
  // margin grows to 152. Scales and reach below 1 count as 1.
  const int margin = static_cast<int>(static_cast<float>(std::max(_rect.w, _rect.h)) * grow) + std::abs(_shadowX) +
                     std::abs(_shadowY) + 2;
  return OutsideStage(_rect.x - margin, _rect.y - margin, _rect.x + _rect.w + margin, _rect.y + _rect.h + margin);
}

bool CastMember::OutsideStage(int left, int top, int right, int bottom) {
  // Without a stage, or where off-screen dirty areas are wanted, no area counts as outside.
  if (!_stage || CheckHostsForOffscreenDirtyRectsEnabled()) return false;
  const int stageW = _stage->GetStageW(), stageH = _stage->GetStageH();
  if (stageW <= 0 || stageH <= 0) return false;
  // Right and bottom are exclusive, so an area that just touches the edge of the stage is already
  // outside.
  return right <= 0 || bottom <= 0 || left >= stageW || top >= stageH;
}

// True tells the caller to leave the member out of this painting. Its dirty flag is cleared then,
// so it does not keep asking to be painted.
bool CastMember::SkipPaint() {
  _showingNothing = _visible && ShowsNothing();
  if (_showingNothing) {
    ResetDirty();
    return true;
  }
  // Seen again without a motion of its own having rebuilt the picture yet.
  if (_pictureStale && _visible) ResetScale();
  return false;
}
void CastMember::Paint(Canvas*, Rectangle*) {}

void CastMember::Update(Canvas* canvas, Rectangle* rect) {
  if (_visible) Paint(canvas, rect);
}

// Returns true only when the member lies off the screen and its dirty flag has been dropped.
// Painting returns false and leaves the flag as it is; ResetDirty clears it.
bool CastMember::UpdateIfNeeded(Canvas* canvas, Rectangle* rect, bool force) {
  if (force) {
    Update(canvas, rect);
    return false;
  }
  if (_dirty && rect && GetTotalScreenRect().QuickIntersects(*rect, 0)) {
    Update(canvas, rect);
    return false;
  }
  // Where off-screen areas count, the flag must stay set even though nothing was painted.
  if (CheckHostsForOffscreenDirtyRectsEnabled()) return false;
  if (_rect.OnScreen()) return false;
  _dirty = false;
  return true;
}

// Stages can be nested through a host member. The question climbs from host to host until one
// stage says yes or a stage has no host.
bool CastMember::CheckHostsForOffscreenDirtyRectsEnabled() {
  if (!_stage) return false;
  if (_stage->StageOffscreenDirtyRectsEnabled()) return true;
  CastMember* host = _stage->GetHostMember();
  return host ? host->CheckHostsForOffscreenDirtyRectsEnabled() : false;
}

// ---------------------------------------------------------------- placement and rectangles

Rectangle& CastMember::GetRect() { return _rect; }
int CastMember::GetX() { return _rect.x; }
int CastMember::GetY() { return _rect.y; }
int CastMember::GetW() { return _rect.w; }
int CastMember::GetH() { return _rect.h; }

void CastMember::Move(int x, int y, bool notify) {
  // Marks the area being left; Repaint below marks the new one. Without this call the old picture
  // would remain.
  SetDirtyRect();
  // Places are stored in 16 bits, so x and y must lie between -32768 and 32767.
  _rect.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
  Repaint();
  if (notify) OnMove(x, y, false);
  // The listener hears moves while the cast has a drag object, whichever member that is.
  if (_draggingListener && _cast && _cast->GetDragObj()) _draggingListener->OnDrag(this);
}

void CastMember::MoveRel(int dx, int dy) { Move(GetX() + dx, GetY() + dy, true); }

// x and y may come from a designer's file: the halves are taken off without wrapping.
void CastMember::CenterAt(int x, int y, bool notify) {
  // Halves are rounded down: a member 31 wide centred at 100 starts at 100 - 15 = 85. The unscaled
  // size is used.
  Move(RuntimeNumbers::Add(x, -(GetW() / 2)), RuntimeNumbers::Add(y, -(GetH() / 2)), notify);
}

void CastMember::CenterAt(CastMember* other, bool notify) {
  if (!other) return;
  CenterAt(other->GetX() + other->GetW() / 2, other->GetY() + other->GetH() / 2, notify);
}

// The top left corner stays where it is. Both the old and the new area are marked, so shrinking
// also clears what was covered before.
void CastMember::SetDimensions(int w, int h) {
  SetDirtyRect();
  _rect.SetDim(static_cast<int16_t>(w), static_cast<int16_t>(h));
  SetDirtyRect();
}

Rectangle& CastMember::GetFromRect() {
  // The member's own size with its corner at 0,0, rebuilt on each call.
  _fromRect.Set(0, 0, _rect.w, _rect.h);
  return _fromRect;
}

Rectangle& CastMember::GetScaledRect() {
  const bool plain = _scaleX == 1.0f && _scaleY == 1.0f && _rotation == 0.0f && !_imageTransform;
  // For an unscaled member this is _rect itself, not a copy, so writing through the result would
  // move the member.
  if (plain || !_scaledRectEnabled) return _rect;
  _scaledRect.Set(static_cast<int16_t>(GetScaledX()), static_cast<int16_t>(GetScaledY()),
                  static_cast<int16_t>(GetScaledWidth()), static_cast<int16_t>(GetScaledHeight()));
  return _scaledRect;
}

Rectangle& CastMember::GetShadowRect() {
  _shadowRect = GetScaledRect();
  _shadowRect.Offset(static_cast<int16_t>(_shadowX), static_cast<int16_t>(_shadowY));
  return _shadowRect;
}

void CastMember::SetTotalScreenRect() {
  const Rectangle& s = GetScaledRect();
  // Most members have neither shadow nor bold: the total is the scaled rectangle.
  if (_shadowX == 0 && _shadowY == 0 && !_bold) {
    _totalScreenRect.Set(s.x, s.y, s.w, s.h);
    return;
  }
  // The shadow offset follows the scale and loses its fraction: 3 at scale 0.5 gives 1.
  const int sx = static_cast<int>(_scaleX * _shadowX);
  const int sy = static_cast<int>(_scaleY * _shadowY);
  // A bold member paints a second copy (and shadow) one pixel to the right.
  const int bold = _bold ? 1 : 0;
  // A scaled rectangle at 50,50 of 100 by 40 with shadow -4,3 at scale 1 becomes 104 by 43. The
  // negative x offset then moves the left edge to 46, while the top stays at 50.
  _totalScreenRect.Set(s.x, s.y, static_cast<int16_t>(s.w + std::abs(sx) + bold),
                       static_cast<int16_t>(s.h + std::abs(sy)));
  if (_shadowX < 0) _totalScreenRect.x = static_cast<int16_t>(s.x + sx);
  if (_shadowY < 0) _totalScreenRect.y = static_cast<int16_t>(s.y + sy);
}

Rectangle& CastMember::GetTotalScreenRect() {
  SetTotalScreenRect();
  return _totalScreenRect;
}

bool CastMember::ForceOnScreen(bool force) {
  if (!force || !_stage) return false;
  const int stageW = _stage->GetStageW();
  const int stageH = _stage->GetStageH();
  // A copy, because the shared rectangle may change while the member is being moved.
  const Rectangle s = GetScaledRect();
  const int w = _rect.w;
  const int h = _rect.h;
  int x = _rect.x;
  int y = _rect.y;
  bool changedX = false, changedY = false;
  // The picture is taken as centred on the member, so half the size difference is taken off. A
  // member 100 wide at scale 0.5 goes to x = -25, which puts its 50 wide picture at 0.
  if (s.x < 0) x = -((w - s.w) / 2), changedX = true;
  if (s.y < 0) y = -((h - s.h) / 2), changedY = true;
  // On a stage 800 wide the same member goes to 800 - 100 + 25 = 725 and its picture fills 750 to
  // 800. A picture wider than the stage may meet both tests, and then this later one wins.
  if (s.x + s.w >= stageW) x = stageW - w + (w - s.w) / 2, changedX = true;
  if (s.y + s.h >= stageH) y = stageH - h + (h - s.h) / 2, changedY = true;
  if (!changedX && !changedY) return false;
  // The area it leaves must be repainted too, or its old picture stays behind.
  SetDirtyRect();
  // The previous position moves along on the corrected axis only, the other one keeps its value.
  SetPrevPosition(changedX ? x : GetPrevX(), changedY ? y : GetPrevY());
  _rect.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
  Repaint();
  return true;
}

void CastMember::SetOrigin(int x, int y) {
  _originX = x;
  _originY = y;
}

// Records the present place and scale together; the version taking x and y leaves the recorded
// scale alone.
void CastMember::SetOrigin() {
  SetOrigin(GetX(), GetY());
  _originScaleX = _scaleX;
  _originScaleY = _scaleY;
}

void CastMember::SetOriginCenter(int x, int y) { SetOrigin(x - GetW() / 2, y - GetH() / 2); }

// Scales by the longer side: a member of 200 by 100 fitted to 50 gets 0.25 and shows as 50 by 25.
// With ms = 0 the change is immediate.
void CastMember::ScaleToFit(int size, int ms) {
  const int longest = std::max(GetW(), GetH());
  // Guards the division below against a member without size.
  if (longest <= 0) {
    DebugVar2(0, u"ScaleToFit ignored: the member has no size");
    return;
  }
  const double scale = static_cast<double>(size) / longest;
  if (ms != 0)
    ScaleTo(static_cast<float>(scale), ms, nullptr, 0.0f);
  else
    SetScale(static_cast<float>(scale), 0.0f);
}

// ---------------------------------------------------------------- hit testing

bool CastMember::Contains(int x, int y) {
  if (!_hitTestable) return false;
  int left = _rect.x, top = _rect.y, width = _rect.w, height = _rect.h;
  // At full size the plain rectangle serves; otherwise the point is tested against the picture as
  // scaled.
  if (!ScaleIsFullSize()) {
    left = GetScaledX();
    top = GetScaledY();
    width = GetScaledWidth();
    height = GetScaledHeight();
  }
  if (y < top || y >= top + height) return false;
  // A height of 1 or less is treated as a plain rectangle, since the slope below divides by height
  // - 1.
  if (_skew == 0 || height <= 1) return x >= left && x < left + width;
  // A trapezoid: the row at t = 0 is full width, the row at t = height - 1 is
  // skew percent narrower; toward the top puts the narrow end at the top.
  const int t = _skewTowardTop ? top + height - 1 - y : y - top;
  // With width 100, height 11 and skew 20, the row at t = 5 is 90 wide and starts 5 in; the row at
  // t = 10 is 80 wide and starts 10 in.
  const int rowWidth =
      static_cast<int>(width - (static_cast<double>(_skew) / (height - 1)) * t * width / 100.0);
  const int rowLeft = left + (width - rowWidth) / 2;
  return x >= rowLeft && x < rowLeft + rowWidth;
}

bool CastMember::OnPixel(int x, int y) {
  if (!_hotRect) return _hitTestable;
  // The hot rectangle is stored relative to the member's corner, so a copy is shifted to the stage
  // and the stored one stays unchanged.
  Rectangle hot(*_hotRect);
  hot.Offset(_rect.x, _rect.y);
  return hot.Contains(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void CastMember::SetHotRect(int x, int y, int w, int h) {
  delete _hotRect;
  _hotRect = new Rectangle(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                           static_cast<int16_t>(h));
}

void CastMember::ClearHotRect() {
  delete _hotRect;
  _hotRect = nullptr;
}

// Takes the size as it is now; a later SetDimensions does not change the hot rectangle.
void CastMember::AllHot() { SetHotRect(0, 0, GetW(), GetH()); }

// Counts the sampled points at which a click would reach this member and not one in front. A fully
// free 100 by 40 picture gives 1000 / 100 * 4 = 40 at step 10. A step of 0 would never end the
// loops, hence the test.
int CastMember::PixelsClickable(int step) {
  if (step <= 0) {
    DebugVar2(0, u"PixelsClickable ignored: step %d is not positive", step);
    return 0;
  }
  if (!_cast) return 0;
  const Rectangle s = GetScaledRect();
  int count = 0;
  for (int y = s.y; y < s.y + s.h; y += step)
    for (int x = s.x; x < s.x + s.w; x += step)
      if (_cast->ClickableSpot(this, x, y)) ++count;
  return count;
}

// ---------------------------------------------------------------- priority and permissions

int CastMember::GetPriority() { return _priority; }
void CastMember::SetPrevPri(int priority) { _prevPriority = priority; }
int CastMember::GetPrevPri() { return _prevPriority; }

// The old priority is remembered even when nothing changes. Values below 1 become 1 unless the
// member or the caller allows them: 0 turns into 1, while -5 with allowBelowOne stays -5.
void CastMember::SetPriority(int priority, bool allowBelowOne) {
  SetPrevPri(_priority);
  if (priority == _priority) return;
  _priority = (!_allowNegativePriority && priority < 1 && !allowBelowOne) ? 1 : priority;
  if (_cast) {
    // Leaves and rejoins so that the cast takes the member in again with its new priority.
    _cast->Remove(this, true, false);
    _cast->Add(this);
  }
}

void CastMember::LockPriority(int priority) {
  SetPriority(priority, true);
  // SetPriority has just stored the old value as the previous one; this overwrites it, so a return
  // to the previous priority changes nothing.
  SetPrevPri(priority);
}

void CastMember::SetDragPriority(int priority) {
  if (!_cast) return;
  SetPrevPri(GetPriority());
  if (_highestPriorityOnDrag) {
    // Set directly, without the lower limit of SetPriority; the priority to return to was saved
    // above.
    _priority = priority;
    _cast->Remove(this, true, false);
    _cast->Add(this);
    Repaint();
  }
  // Set even if the member keeps its priority during the drag.
  _dragging = true;
}

bool CastMember::SetRelativePriority(int n) {
  // -1 stands for no relative priority while the feature is off; the result tells whether n was
  // taken.
  _relativePriority = _relativePriorityEnabled ? n : -1;
  return _relativePriorityEnabled;
}

int CastMember::GetRelativePriority() { return _relativePriority; }
void CastMember::SetHighestPriorityOnDrag(bool on) { _highestPriorityOnDrag = on; }
bool CastMember::AllowNegativePriority() { return _allowNegativePriority; }
void CastMember::AllowNegativePriority(bool allow) { _allowNegativePriority = allow; }
bool CastMember::AllowMouseMoves() { return _allowMouseMoves; }
void CastMember::AllowMouseMoves(bool allow) { _allowMouseMoves = allow; }
bool CastMember::AllowInput() { return _allowInput; }
void CastMember::AllowInput(bool allow) { _allowInput = allow; }
bool CastMember::AllowDragging() { return _allowDragging; }
void CastMember::AllowDragging(bool allow) { _allowDragging = allow; }
bool CastMember::AllowTracking() { return _allowTracking; }
void CastMember::AllowTracking(bool allow) { _allowTracking = allow; }
bool CastMember::AllowClicks() { return _allowClicks; }
void CastMember::AllowClicks(bool allow) { _allowClicks = allow; }
bool CastMember::AllowKeystrokes() { return _allowKeystrokes; }
void CastMember::AllowKeystrokes(bool allow) { _allowKeystrokes = allow; }

// ---------------------------------------------------------------- removal, pause, groups

bool CastMember::IsADialog() { return false; }
void CastMember::DeleteOnRemovedFromCast(bool on) { _deleteOnRemovedFromCast = on; }
void CastMember::SetRemoveListener(RemoveListener* listener) { _removeListener = listener; }
void CastMember::SetPauseable(bool on) { _pauseable = on; }
bool CastMember::Pauseable() { return _pauseable; }
void CastMember::HideOnPause(bool on) { _hideOnPause = on; }
unsigned int CastMember::GetCurTime() { return _curTime; }
int CastMember::GetNumber() { return _number; }
void CastMember::SetNumber(int number) { _number = number; }
bool CastMember::ParentRemoved(void*) { return false; }

void CastMember::RemovedFromCast() {
  // The listener is told first, while the member still exists.
  if (_removeListener) _removeListener->Remove(this, _deleteOnRemovedFromCast);
  if (!_deleteOnRemovedFromCast) return;
  if (GetTrackLifetime()) {
    DebugVar2(0, u"About to Delete me %d", static_cast<int>(reinterpret_cast<intptr_t>(this)));
    DebugFlush();
  }
  // Must stay the last step: neither this method nor its caller may touch the member afterwards.
  // With the flag on, the member must have been made with new.
  delete this;
}

// Moves start times forward by the length of the pause, so the elapsed time is unchanged. A fade
// begun at 1000 and paused from 1200 to 1700 gets the start 1500 and goes on at 200 ms. Members
// that are not pauseable keep their times.
void CastMember::AdjustPauseTimes(unsigned int pause) {
  if (!Pauseable()) return;
  // This one is a delay and not a start time, so it is lengthened instead.
  if (_cueListener && _timeCueDelay > 0) _timeCueDelay += static_cast<int>(pause);
  if (_blinkDelay > 0) _blinkChangeTime += pause;
  if (_stateDelay > 0 && _cast) _stateChangeTime += pause;
  if (_fadingIn || _fadingOut) _fadeStartTime += pause;
  if (_rotating) _rotationStartTime += pause;
  if (_scaling) _scaleStartTime += pause;
  if (_moving) _moveToStartTime += pause;
}

void CastMember::AddToGroup(CastMember* member) {
  if (member) _group.push_back(member);
}

void CastMember::RemoveFromGroup(CastMember* member) {
  // Takes out the first matching entry; a member added twice stays in the group once.
  auto it = std::find(_group.begin(), _group.end(), member);
  if (it != _group.end()) _group.erase(it);
}

void CastMember::GroupHide() {
  for (CastMember* member : _group)
    if (member) member->Hide();
}

void CastMember::GroupShow(bool show) {
  for (CastMember* member : _group)
    if (member) member->Show(show);
}

void CastMember::GroupSafeDelete() {
  // Groups meant as trees may still point back at each other: each member is
  // handed to its cast once, however it is reached.
  if (!_cast || _groupDeleting) return;
  // Set before the loop to break circles: if A and B hold each other, B's call back to A returns
  // at once, then B is handed over and A after it.
  _groupDeleting = true;
  while (!_group.empty()) {
    CastMember* member = _group.front();
    // Taken off the list before the recursive call, so changes to the group during that call
    // cannot disturb the loop.
    _group.erase(_group.begin());
    if (member) member->GroupSafeDelete();
  }
  _cast->SafeDelete(this);
}

void CastMember::BroadcastToSiblings(CastMember* from, const std::u16string& name, char* args) {
  if (_cast) _cast->BroadcastToMembers(from, name, args);
}

void CastMember::BroadcastToSiblings(CastMember* from, const std::u16string& name, ...) {
  // Arguments after the name are not passed on: the receivers get a null argument pointer.
  BroadcastToSiblings(from, name, static_cast<char*>(nullptr));
}

void CastMember::OnBroadcast(CastMember*, const std::u16string&, char*) {}

void CastMember::OnBroadcast(CastMember* from, const std::u16string& name, ...) {
  OnBroadcast(from, name, static_cast<char*>(nullptr));
}

void CastMember::SetMouseClickSound(std::u16string name) { _clickSound = std::move(name); }
void CastMember::SetMouseOverSound(std::u16string name) { _mouseOverSound = std::move(name); }
void CastMember::SetMouseDownSound(std::u16string name) { _mouseDownSound = std::move(name); }
void CastMember::SetMouseUpSound(std::u16string name) { _mouseUpSound = std::move(name); }
bool CastMember::GetEnabled() { return true; }
int CastMember::GetSnapDistance() { return 30; }
int CastMember::GetClickDistance() { return 10; }
unsigned int CastMember::GetClickTime() { return 1000; }
void CastMember::SetDraggingListener(DraggingListener* listener) { _draggingListener = listener; }
void CastMember::MoveBackOnNoReceiver(bool on) { _moveBackOnNoReceiver = on; }
void CastMember::SetScaleOriginCentered(bool on) { _scaleOriginCentered = on; }

ImageTransform* CastMember::GetImageTransform(int kind) {
  return _imageTransform ? _imageTransform->GetImageTransform(kind) : nullptr;
}
Image* CastMember::GetBackImage() { return nullptr; }

ImageTransform* CastMember::AddImageTransform(int kind) {
  ImageTransform* transform = ImageTransform::Make(this, kind);
  // The first transform becomes the head, which the destructor deletes; later ones are handed to
  // that head. The caller gets a pointer to work with, not to delete.
  if (_imageTransform)
    _imageTransform->AddSon(transform);
  else
    _imageTransform = transform;
  return transform;
}

SDL_Surface* CastMember::TransformSurface(SDL_Surface* surface, int pass) {
  // Without a transform the same surface comes back, so the caller must not assume that it
  // received a new one.
  return _imageTransform ? _imageTransform->Transform(surface, pass) : surface;
}

bool CastMember::TransformUsesBack() { return _imageTransform && _imageTransform->UseBack(); }
