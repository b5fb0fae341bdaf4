/*
 * Holds the members of one scene sorted by priority, animates and paints them each frame, and
 * keeps the background, pointer, fade overlay and full-screen movie drawn with them. Walks that
 * call into members run over a snapshot, because such a call may add or remove members. Removal
 * takes two steps: a member leaves the list at once and leaves its area as a dirty rectangle, and
 * EndAnimationCycle tells it that it is gone. Painting goes from the highest priority number to
 * the lowest, so the lowest ends up in front, with the fade overlay slipped in at the fade
 * priority. All casts share one list of live casts, which lets a member be found, or taken back,
 * across casts.
 */
#include "stagekit2/stage/Cast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/AttachedDialog.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/DirtyRectIndex.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/InputCatcher.h"
#include "stagekit2/stage/MemberKinds.h"
#include "stagekit2/stage/MoviePlayer.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/ScreenTransition.h"

namespace {

// Every live cast, so a member can be found in whichever cast holds it.
std::vector<Cast*>& LiveCasts() {
  // Built on first use, so a cast constructed during static initialisation still finds a ready
  // list.
  static std::vector<Cast*> casts;
  return casts;
}

// Takes out one entry at most and leaves the object itself alone; an item that is not listed
// changes nothing.
template <typename T>
void EraseFirst(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// ---------------------------------------------------------------- lifetime

Cast::Cast(AnimationManager* stage, Canvas* fadeCanvas) : Debug(u"Cast", 0), _stage(stage), _fadeCanvas(fadeCanvas) {
  SetName(u"Cast");
  _alpha = stage ? stage->GetMasterAlpha() : 255;
  LiveCasts().push_back(this);
}

Cast::~Cast() {
  // The drawn pointer is not this cast's to delete, but it must not keep
  // pointing at a cast that is gone.
  if (CastMember* cursor = _cursor) {
    // Cleared before SetCast, so that if the call leads back to Remove, the pointer branch there
    // no longer matches and no area is offered.
    _cursor = nullptr;
    if (cursor->GetCast() == this) cursor->SetCast(nullptr);
  }
  // DestroyCastMembers does not look at _removedMembers, so members still waiting there have to be
  // told now, while the stage pointer and the list of live casts are still good.
  EndAnimationCycle();
  _fadeCanvas = nullptr;
  DestroyCastMembers();
  CloseMovie();
  if (MoviePlayer* player = MoviePlayer::Registered()) player->CloseBackground();
  if (_backgroundOwned) delete _background;
  _background = nullptr;
  SDL_VideoWrapper::SDL_FreeSurface(_zoomedBackground);
  EraseFirst(LiveCasts(), this);
  // A cast held by a screen may die before its stage: the stage must not show it.
  if (_stage) _stage->ForgetCast(this);
}

MemberStage* Cast::GetMemberStage() { return _stage; }

// A cast may outlive its stage. Clearing the pointer in every live cast keeps the null tests on
// _stage meaningful, the one in the destructor included.
void Cast::StageGone(AnimationManager* stage) {
  for (Cast* cast : LiveCasts())
    if (cast->_stage == stage) cast->_stage = nullptr;
}

// ---------------------------------------------------------------- membership and z-order

bool Cast::Contains(CastMember* m) const { return Listed(_members, m); }
bool Cast::RemovedMembersContains(CastMember* m) const { return Listed(_removedMembers, m); }

// Looks among present members and those waiting to be told. A pointer held only in _cursor is in
// neither list and is not found.
Cast* Cast::Holder(CastMember* m) {
  for (Cast* cast : LiveCasts())
    if (cast->Contains(m) || cast->RemovedMembersContains(m)) return cast;
  return nullptr;
}

void Cast::Add(CastMember* m) {
  if (!m || Contains(m)) return;
  // A member removed this frame and added again is back, not gone: no cast
  // may tell it or delete it at the end of the frame.
  for (Cast* cast : LiveCasts()) EraseFirst(cast->_removedMembers, m);
  // A member of this type becomes the drawn pointer and never enters _members, so Contains is
  // false for it and the walks over the list pass it by.
  if (m->GetClassMemberType() == 5) {
    SetCursor(m);
  } else {
    // Stops at the first member whose priority is not lower, which keeps the list ascending and
    // puts a newcomer before its equals. Adding 3 to 1, 3, 3, 5 inserts it at index 1; as painting
    // runs backwards, it is drawn after the other two and so on top of them.
    auto at = std::find_if(_members.begin(), _members.end(),
                           [m](CastMember* other) { return other->GetPriority() >= m->GetPriority(); });
    _members.insert(at, m);
    // Every place here that changes _members also raises this count; new code that touches the
    // list has to do the same.
    ++_listChanges;
  }
  m->Repaint();
}

// A moving member offers its old place and then its new one, which the last
// rectangle takes in: that needs no copy on the heap.
void Cast::OfferDirtyRect(const Rectangle& r) {
  if (JoinLast(r) || !Admits(r, false)) return;
  _dirtyRects.push_back(_spareRects.Copy(r));
}

// Whether AddDirtyRect takes a rectangle the last one did not take in.
bool Cast::Admits(const Rectangle& r, bool force) const {
  return force || (_stage && _stage->OffscreenDirtyRectsEnabled()) || r.OnScreen();
}

// A rectangle kept from the last frame for the other buffer goes after this
// frame: what it took in would reach only one of the two buffers.
bool Cast::JoinLast(const Rectangle& r) {
  if (_dirtyRects.empty() || _dirtyRects.back()->repaintCount != Rectangle::kNewRepaintCount ||
      !_dirtyRects.back()->QuickIntersects(r, 0))
    return false;
  _dirtyRects.back()->Union(r);
  return true;
}

// Drops plain pointers only. The hovered, tracked and dragged members are left to the caller,
// since Remove has to notify or cancel before it lets go of them.
void Cast::ForgetMember(CastMember* m) {
  if (_mouseOverMember == m) _mouseOverMember = nullptr;
  if (_padOverMember == m) _padOverMember = nullptr;
  if (_pressedDialog == m) _pressedDialog = nullptr;
  if (_mainDialog == m) _mainDialog = nullptr;
  if (_secondDialog == m) _secondDialog = nullptr;
  if (_fpsMember == m) _fpsMember = nullptr;
}

// A member moving to another cast keeps its tracking and dragging and is not queued as removed; it
// leaves a dirty rectangle only with markDirty. A member that is really leaving has those
// cancelled, gives up its area and waits in _removedMembers.
void Cast::Remove(CastMember* m, bool toAnotherCast, bool markDirty) {
  if (m && m == _cursor) {
    // The pointer moves to another cast (or leaves): this one stops drawing it.
    AddCursorDirty();
    // Has to follow AddCursorDirty, which reads _cursor to find the area. The pointer is not
    // queued in _removedMembers, so EndAnimationCycle does not tell it anything.
    _cursor = nullptr;
    return;
  }
  auto it = std::find(_members.begin(), _members.end(), m);
  if (it == _members.end()) return;
  _members.erase(it);
  ++_listChanges;
  if (m == _hoveredMember) EndHover();
  if (!toAnotherCast) {
    if (m == _trackMember) {
      m->CancelTracking();
      _trackMember = nullptr;
    }
    if (m == _dragMember) {
      m->CancelDragging();
      _dragMember = nullptr;
    }
    // Nothing may keep pointing at a member that is on its way out.
    ForgetMember(m);
  }
  if (toAnotherCast && !markDirty) return;
  OfferDirtyRect(m->GetTotalScreenRect());
  if (!toAnotherCast && !RemovedMembersContains(m)) _removedMembers.push_back(m);
}

void Cast::RemoveAll() {
  std::vector<CastMember*> members;
  // The list is emptied before the walk, so code reached from here sees a cast without members.
  // They are neither deleted nor told yet: that waits for EndAnimationCycle.
  members.swap(_members);
  ++_listChanges;
  for (CastMember* m : members) {
    OfferDirtyRect(m->GetTotalScreenRect());
    if (!RemovedMembersContains(m)) _removedMembers.push_back(m);
    if (m == _trackMember) _trackMember = nullptr;
    if (m == _dragMember) _dragMember = nullptr;
    ForgetMember(m);
  }
  _fpsMember = nullptr;
  _hoveredMember = nullptr;
}

// Deletes at once only when no live cast lists the member. Otherwise it marks the member and
// leaves the deletion to its removal, so a walk in progress does not meet a freed pointer.
void Cast::SafeDelete(CastMember* m) {
  if (!m) return;
  if (Contains(m)) {
    m->DeleteOnRemovedFromCast(true);
    m->SetCast(nullptr);
    return;
  }
  if (RemovedMembersContains(m)) {
    // Already leaving this frame; make sure it is deleted when it goes.
    m->DeleteOnRemovedFromCast(true);
    return;
  }
  // The holder has the member in one of its two lists, so the nested call ends in one of the
  // branches above and goes no deeper.
  if (Cast* holder = Holder(m)) {
    holder->SafeDelete(m);
    return;
  }
  if (m == _cursor) _cursor = nullptr;
  delete m;
}

void Cast::EndAnimationCycle() {
  if (_stage && _stage->TransitionRunning()) _stage->GetScreenTransition()->EndAnimationCycle();
  // Listeners told here may remove more members: those wait for the next frame.
  std::vector<CastMember*> removed;
  removed.swap(_removedMembers);
  // The member removed last is told first.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    CastMember* m = *it;
    // Add can take a member out of _removedMembers but not out of this local list. If a listener
    // told earlier in the loop adds a later member again, only this search through the casts
    // notices it.
    bool back = false;
    for (Cast* cast : LiveCasts()) back = back || cast->Contains(m);
    if (!back) m->RemovedFromCast();
  }
}

void Cast::DestroyCastMembers() {
  // Receivers and input pointers go first and the list is swapped out, so a destructor that calls
  // back into this cast finds nothing that refers to a member already deleted.
  _receivers.clear();
  _restrictedReceivers.clear();
  _dragMember = _trackMember = _mouseOverMember = _hoveredMember = _padOverMember = nullptr;
  _pressedDialog = nullptr;
  std::vector<CastMember*> members;
  members.swap(_members);
  ++_listChanges;
  for (CastMember* m : members) delete m;
  ClearDirtyRects(true);
  _mainDialog = _secondDialog = nullptr;
  _fpsMember = nullptr;
}

// The number moves on only when a member accepts it, so the numbers in use have no gaps. If the
// second of three members declines 1, the third is offered 1 again.
void Cast::SetAllRelativePriority() {
  int i = 0;
  for (CastMember* m : Snapshot())
    if (m->SetRelativePriority(i)) ++i;
}

bool Cast::IsMoving() {
  for (CastMember* m : _members)
    if (m->IsMoving()) return true;
  return false;
}

int Cast::ParentRemoved(void* parent) {
  int count = 0;
  for (CastMember* m : Snapshot())
    if (m->ParentRemoved(parent)) ++count;
  return count;
}

void Cast::BroadcastToMembers(CastMember* sender, const std::u16string& text, char* data) {
  for (CastMember* m : Snapshot())
    if (m) m->OnBroadcast(sender, text, data);
}

void Cast::Dump() {
  DebugVar2(0, u"START Cast::Dump, Cast Name: %ls, Cast Size: %d", GetName().c_str(), Size());
  for (CastMember* m : _members)
    DebugVar2(0, u"CastMember Name: %ls, visible: %d", m->GetName().c_str(), m->IsVisible() ? 1 : 0);
  DebugVar2(0, u"END Cast::Dump");
  DebugFlush();
}

void Cast::DumpAllPriority() {
  // Members that show no image report no image: flag 0, then -1 and -1.
  for (CastMember* m : _members) {
    Image* image = m->ReportedImage();
    // The sheet is reported by its address, as a number.
    const int sheet = image ? static_cast<int>(reinterpret_cast<uintptr_t>(image->GetImageResource())) : -1;
    const int copy = image ? (image->GetCastMemberCopy() ? 1 : 0) : -1;
    m->DebugVar2(0, u"Priority = %d, %d, %d, %d, %d, %d, %d", m->GetPriority(), m->GetX(), m->GetY(), m->GetAlpha(),
                 m->ReportedKeepsGivenImage() ? 1 : 0, sheet, copy);
  }
}

// ---------------------------------------------------------------- per frame

void Cast::Start() {
  _mouseOverMember = nullptr;
  _padOverMember = nullptr;
  _showFPS = false;
  // Zero marks a window that has not begun; the next Animate sets it to the current tick.
  _fpsWindowStart = 0;
  _fps = 0;
  _windowFrames = 0;
}

void Cast::Stop() { EndHover(); }
void Cast::StopHover() { EndHover(); }

void Cast::EndHover() {
  if (_hoveredMember) _hoveredMember->OnMouseHoverEnded();
  _hoveredMember = nullptr;
  // The catcher is told even when no member was hovered.
  if (_inputCatcher) _inputCatcher->MouseHoverEnded(0, 0, true);
}

// Advances the velocity clock, then the members, the frame counter, the pointer and the movie.
// Returns the frame rate on the frame that closes a counting window and 0 on all others.
int Cast::Animate(unsigned int time, bool paused, int averageFPS) {
  // Unsigned subtraction stays right when the tick counter wraps round to zero.
  const unsigned int dt = time - _lastAnimateTime;
  _lastAnimateTime = time;

  const double clock = _velocityClock + _ticksPerMs * dt;
  // The whole ticks of this frame are the difference of two rounded clocks, so fractions carry
  // over instead of being lost. At 1.6 ticks a frame the clock reads 1.6, 3.2, 4.8, rounded 2, 3,
  // 5, which gives 2, 1 and 2 ticks.
  _velocityTicks = static_cast<int>(std::trunc(clock + 0.5)) - static_cast<int>(std::trunc(_prevVelocityClock + 0.5));
  _velocityClock = _prevVelocityClock = clock;

  const MemberWalk members = Snapshot();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    CastMember* m = *it;
    // An earlier member's Animate may have taken this one off the cast, so it is checked again
    // before it is used.
    if (!members.Holds(m)) continue;
    if (paused && m->Pauseable()) continue;
    m->Animate(time);
  }

  if (_fpsWindowStart == 0) _fpsWindowStart = Ticks::Now();
  const unsigned int t = Ticks::Now();
  const int n = _windowFrames++;
  int result = 0;
  if (t > _fpsWindowStart + 500) {
    _fpsWindowStart = t;
    _windowFrames = 0;
    // n was read before the increment, so n + 1 frames fell in the window, and doubling turns half
    // a second into a second: 30 frames give 60. The window closes on the first frame past 500 ms,
    // so the figure is approximate.
    _fps = result = 2 * (n + 1);
  }
  if (_showFPS && result > 0 && _fpsMember && _fpsMember->IsVisible())
    MemberKinds::SetText(_fpsMember, Text::Format(u"FPS: %d, Ave: %d", _fps, averageFPS));

  // The pointer moves even while paused, but not during a block fade, when PaintCursor does not
  // draw it either.
  if (!_blockFadeActive && _cursor) {
    _cursor->SetDirty();
    _cursor->Animate(time);
  }

  if (_movieOn) {
    MoviePlayer* player = MoviePlayer::Registered();
    if (IsFullScreenFlashMoviePlaying()) {
      // The player cannot be null here: the test above is true only with a registered one.
      player->PumpFullScreen();
      if (_stage) _stage->RepaintAll();
    } else {
      // The movie ended: its last frame may stay as the background.
      if (player && player->KeepsLastFrame() && _background && GetFlashFrameImage())
        _background->BlitInto(GetFlashFrameImage(), 0, 0);
      CloseMovie();
    }
  }
  return result;
}

// Marks visible members that reach into r and returns how many were newly marked. Those already
// dirty are not counted, so a caller can repeat the pass until it returns 0.
int Cast::MarkMoreDirty(Rectangle* r) {
  if (!r) return 0;
  int count = 0;
  for (CastMember* m : _members) {
    if (!m->IsVisible() || m->IsDirty()) continue;
    if (!m->GetTotalScreenRect().Intersects(*r)) continue;
    m->SetDirty();
    ++count;
  }
  return count;
}

// The same pass against all indexed rectangles at once, with one query for each member.
int Cast::MarkMoreDirty(const DirtyRectIndex& index) {
  int count = 0;
  for (CastMember* m : _members) {
    if (!m->IsVisible() || m->IsDirty()) continue;
    if (!index.Overlapped(m->GetTotalScreenRect())) continue;
    m->SetDirty();
    ++count;
  }
  return count;
}

void Cast::Paint(Canvas* canvas, bool repaintAll, int minPriority, int maxPriority, const DirtyRectIndex& index) {
  if (!canvas) return;
  // Runs before any member is painted, because it builds its blocks from what is on the canvas at
  // this moment.
  _blockFadeActive = FadeSpecial(canvas);
  std::vector<Rectangle*>& rects = canvas->GetDirtyRects();
  auto blitOverlay = [&] {
    for (Rectangle* r : rects)
      if (r) BlitFadeCanvas(canvas, r);
  };
  bool overlayDrawn = false;
  // Each member is offered only the rectangles it reaches, found in the index.
  std::vector<size_t> reached;
  const MemberWalk members = Snapshot();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    CastMember* m = *it;
    if (!members.Holds(m)) continue;
    const int p = m->GetPriority();
    // These members lie behind the fade and would cover the blocks just drawn.
    if (_blockFadeActive && p >= _fadePriority) continue;
    // The overlay goes in once, before the first member in front of the fade priority. With fade
    // priority 10 and members 20, 10 and 5, the first two are painted, then the overlay, then 5.
    // The test precedes the range check, so a member outside the range can set it off too.
    if (p < _fadePriority && !overlayDrawn && _faded && _fadeCanvas) {
      blitOverlay();
      overlayDrawn = true;
    }
    if (p < minPriority || p > maxPriority) continue;
    if (m->SkipPaint()) continue;
    // A rectangle that a member on the screen does not reach asks nothing of
    // it: only the others are offered (the member's area is taken once).
    if (repaintAll || !m->GetRect().OnScreen()) {
      for (Rectangle* r : rects)
        if (r && m->UpdateIfNeeded(canvas, r, repaintAll)) break;
    } else {
      // The index returns positions in rects, so it must have been built from this canvas's dirty
      // list, and that list must not change while members paint.
      index.Touching(m->GetTotalScreenRect(), reached);
      for (size_t i : reached)
        if (m->UpdateIfNeeded(canvas, rects[i], false)) break;
    }
    // Members passed over by a continue above do not get here and stay dirty.
    m->ResetDirty();
  }
  // With nothing in front of the fade priority the overlay (or a running
  // transition, which draws in its place) still goes on top.
  if (!overlayDrawn && _faded && _fadeCanvas) blitOverlay();
}

// The movie's frame comes before the zoomed picture, and that before the plain one. Only the
// zoomed picture ignores _backgroundOffset when it is placed.
void Cast::PaintBackground(Canvas* canvas, Rectangle* r, bool alpha) {
  if (!canvas || !r) return;
  Image* frame = _movieOn ? GetFlashFrameImage() : nullptr;
  // The plain picture: only its part inside r is copied, a frame's most
  // frequent paint.
  if (!frame && !_zoomedBackground && _background && _backgroundOffset <= 0 && !(alpha && _background->GetCanvas())) {
    _background->BlitWithin(canvas, 0, _backgroundOffset, *r);
    return;
  }
  CanvasClip clip(canvas, r);
  if (frame) {
    // A positive offset moves the picture down and bares a strip above it: with 40, rows 0 to 39
    // show this colour. The fill covers all of r and the picture is then drawn over it.
    if (_backgroundOffset > 0) canvas->FillRect(*r, _backgroundOffsetColor);
    frame->Blit(canvas, 0, _backgroundOffset);
    return;
  }
  if (_zoomedBackground) {
    // The enlarged picture is shown from _zoomX, _zoomY onwards, so that point lands at the top
    // left corner of the target.
    SDL_Rect from{static_cast<Sint16>(_zoomX), static_cast<Sint16>(_zoomY), static_cast<Uint16>(_zoomedBackground->w),
                  static_cast<Uint16>(_zoomedBackground->h)};
    SDL_Rect to{0, 0, static_cast<Uint16>(canvas->GetW()), static_cast<Uint16>(canvas->GetH())};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(_zoomedBackground, &from, canvas->GetSurface(), &to);
    return;
  }
  // Without a background what was painted before stays under the members.
  if (!_background) return;
  if (_backgroundOffset > 0) canvas->FillRect(*r, _backgroundOffsetColor);
  Canvas* picture = _background->GetCanvas();
  if (alpha && picture) {
    // RawBlit takes both rectangles by non-const reference, so it gets copies and the caller's r
    // stays as it was.
    Rectangle to(*r), from(*r);
    canvas->RawBlit(to, *picture, from);
  } else {
    _background->Blit(canvas, 0, _backgroundOffset);
  }
}

void Cast::SetBackground(Image* image) {
  if (_background && _stage) _stage->RepaintAll();
  // The caller keeps ownership of image. The comparison keeps a picture that is set again from
  // being deleted just before it is stored.
  if (_backgroundOwned && _background != image) delete _background;
  _backgroundOwned = false;
  _background = image;
  if (image && _stage) _stage->RepaintAll();
}

void Cast::SetBackground(const std::u16string& name) {
  if (_background) {
    if (_stage) _stage->RepaintAll();
    // A picture set by pointer is its owner's to delete.
    if (_backgroundOwned) delete _background;
  }
  // The name is kept even when no such image is registered; the cast then has no background, as
  // the old one is already gone.
  _backgroundName = name;
  _background = Resources::NewImage(name);
  _backgroundOwned = _background != nullptr;
  if (!_background) {
    DebugVar2(-1, u"Background %ls is not a registered image", name.c_str());
    return;
  }
  if (_stage) _stage->RepaintAll();
}

// Without the Flash player control there is no picture to take.
void Cast::SetBackground(const std::u16string& movie, int frame) {
  if (!FlashPlayerControlLoaded()) return;
  if (!_background) {
    DebugVar2(-1, u"SetBackground: no background image to render movie %ls into", movie.c_str());
    return;
  }
  MoviePlayer* player = MoviePlayer::Registered();
  // The rendered picture is the player's, so its pixels are copied into the present background
  // before CloseBackground. The background object and its ownership do not change.
  if (player->RenderBackground(movie, frame) && player->GetBackgroundImage())
    _background->BlitInto(player->GetBackgroundImage(), 0, 0);
  player->CloseBackground();
  if (_stage) _stage->RepaintAll();
}

void Cast::DeleteBackground() {
  _backgroundName.clear();
  if (!_background) return;
  if (_stage) _stage->RepaintAll();
  if (_backgroundOwned) delete _background;
  _background = nullptr;
  _backgroundOwned = false;
}

void Cast::SetBackgroundOffset(int offset, const Color& colour) {
  _backgroundOffset = offset;
  _backgroundOffsetColor = colour;
}

// The copy is made from the original picture each time, so factors do not build up: 2 and then 3
// gives three times the size, not six. A factor of 1 just drops the enlarged copy.
void Cast::ZoomBackground(float factor, int x, int y) {
  if (factor <= 0.0f) {
    DebugVar2(-1, u"ZoomBackground ignored: factor %f is not positive", static_cast<double>(factor));
    return;
  }
  SDL_VideoWrapper::SDL_FreeSurface(_zoomedBackground);
  _zoomedBackground = nullptr;
  _zoomX = _zoomY = 0;
  Canvas* picture = _background ? _background->GetCanvas() : nullptr;
  if (factor != 1.0f && picture) {
    _zoomedBackground = picture->SuperZoomSurface(0.0f, factor, factor, true, nullptr);
    _zoomX = x;
    _zoomY = y;
  }
  if (_stage) _stage->RepaintAll();
}

// ---------------------------------------------------------------- cursor

void Cast::SetCursor(CastMember* cursor) {
  AppScreen* app = RunningApp::Screen();
  // The request is dropped, a null one included, and _cursor keeps its value.
  if (app && app->Quarl3HostOverridesCursor()) return;
  _cursor = cursor;
}

void Cast::AddCursorDirty() {
  if (_blockFadeActive || !_cursor || !_cursor->IsVisible()) return;
  const Rectangle& r = _cursor->GetScaledRect();
  if (!r.IsEmpty() && r.OnScreen()) OfferDirtyRect(r);
}

void Cast::PaintCursor(Canvas* canvas, bool) {
  if (!canvas || _blockFadeActive || !_cursor || !_cursor->IsVisible()) return;
  // The pointer may lie outside the last dirty rectangle, so the clip is opened to the whole
  // canvas. Its area is offered afterwards, so that the next frame paints over this place once the
  // pointer has moved.
  CanvasClip clip(canvas, nullptr);
  _cursor->Paint(canvas, nullptr);
  AddCursorDirty();
}

void Cast::ShowFPS(bool show, Font* font) {
  if (!font) return;
  _showFPS = show;
  if (show) {
    // Made once and then only shown or hidden. If it is taken off the cast, ForgetMember clears
    // the pointer and the next call makes a new one.
    if (!_fpsMember) {
      _fpsMember = MemberKinds::MakeText(*this, this, u"FPS: ", font, Color(192, 192, 192, 255), 20, 550, 300, 1);
      if (!_fpsMember) return;
      _fpsMember->SetName(u"fps");
      // Only the cast knows it: once taken off the cast, nothing else would delete it.
      _fpsMember->DeleteOnRemovedFromCast(true);
      _fpsMember->SetDropShadow(2, 2, Color(0, 0, 0, 255), 255);
    }
    _fpsMember->Show();
  } else if (_fpsMember) {
    _fpsMember->Hide();
  }
}

// ---------------------------------------------------------------- dirty rectangles

bool Cast::AddDirtyRect(Rectangle* r, bool force) {
  // False leaves r with the caller in each case, also when its area was merged into the last
  // rectangle and nothing more needs doing.
  if (!r || JoinLast(*r) || !Admits(*r, force)) return false;
  r->repaintCount = Rectangle::kNewRepaintCount;
  _dirtyRects.push_back(r);
  return true;
}

bool Cast::AddDirtyRect(short x, short y, short w, short h, bool force) {
  Rectangle* r = new Rectangle(x, y, w, h);
  if (AddDirtyRect(r, force)) return true;
  delete r;
  return false;
}

void Cast::ClearDirtyRects(bool all) {
  for (Rectangle* r : _dirtyRects) {
    // Each pass uses up one repaint: a count of 2 drops to 1 and the rectangle stays for the next
    // frame, then reaches 0 and goes to the spares. With all set, every rectangle goes now.
    r->repaintCount = static_cast<int16_t>(all ? 0 : r->repaintCount - 1);
    if (r->repaintCount <= 0)
      _spareRects.Give(r);
    else
      _holdingList.push_back(r);
  }
  _dirtyRects.clear();
  // The rectangles kept become the list, and the emptied one becomes the holding list, so both
  // keep their storage.
  _dirtyRects.swap(_holdingList);
}

// ---------------------------------------------------------------- the stage's fade

bool Cast::TransitionRunning() const { return _stage && _stage->TransitionRunning(); }

// 255 means no fade; anything less puts the overlay on with the opposite opacity, so 55 gives an
// overlay of 200. A full repaint is asked for when the fade switches on or off, not at each step.
void Cast::AdjustAlpha(int alpha) {
  _alpha = std::clamp(alpha, 0, 255);
  if (!_fadeCanvas) return;
  if (_alpha == 255) {
    if (_faded) {
      _faded = false;
      if (_stage) _stage->RepaintAll();
    }
    return;
  }
  if (!TransitionRunning() && RunningApp::HighDetail()) {
    // SDL_SetAlpha replaces the surface's flags, so RLE has to be passed again to survive. The
    // clamp above keeps 255 - _alpha within a byte.
    const Uint32 flags = SDL_SRCALPHA | (_fadeCanvas->HasRLE() ? SDL_RLEACCEL : 0);
    SDL_SetAlpha(_fadeCanvas->GetSurface(), flags, static_cast<Uint8>(255 - _alpha));
  }
  if (!_faded) {
    _faded = true;
    if (_stage) _stage->RepaintAll();
  }
}

void Cast::SetFadeColor(const Color& colour) {
  if (_fadeCanvas) _fadeCanvas->Clear(colour);
  if (_faded && _stage) _stage->RepaintAll();
}

void Cast::SetFadePriority(int priority) {
  _fadePriority = priority;
  if (_faded && _stage) _stage->RepaintAll();
}

void Cast::BlitFadeCanvas(Canvas* canvas, Rectangle* r) {
  if (TransitionRunning()) {
    _stage->GetScreenTransition()->DoIt(canvas, r);
    return;
  }
  CanvasClip clip(canvas, r);
  // The same rectangle serves as source and target, so the overlay has to match the canvas
  // position for position.
  canvas->Blit(*r, *_fadeCanvas, *r);
}

// The fade used without high detail: the picture turns into squares that grow and darken as alpha
// falls. Returns true when it has drawn them, and Paint then leaves out the members behind the
// fade.
bool Cast::FadeSpecial(Canvas* canvas) {
  if (RunningApp::HighDetail() || !_faded || !_fadeCanvas || TransitionRunning() || !_stage || !_stage->IsFullFade())
    return false;
  // b is the block size and k the brightness out of 200. At alpha 156 both are 100, so an average
  // channel of 160 becomes 80; at alpha 0 the blocks are 200 wide and k is 0, which is black.
  const int b = std::clamp(256 - _alpha, 10, 200);
  const int k = 200 - b;
  const int w = _fadeCanvas->GetW();
  const int h = _fadeCanvas->GetH();
  SDL_Surface* surface = canvas->GetSurface();
  // Taken once round both loops: each block sets its own clip, and the canvas gets its first one
  // back at the end.
  CanvasClip clip(canvas);
  for (int x = 0; x < w; x += b) {
    for (int y = 0; y < h; y += b) {
      // The last block may hang over the edge. With w 640 and b 100 it starts at 600, and its
      // right corner is read at 639, not 700.
      const int x2 = std::min(x + b, w - 1);
      const int y2 = std::min(y + b, h - 1);
      // The right and lower corners lie in blocks that are filled later, or in this one at the
      // edge, so the averages come from the picture and not from blocks already drawn.
      const Color corners[4] = {Canvas::GetPixel(surface, x, y), Canvas::GetPixel(surface, x2, y),
                                Canvas::GetPixel(surface, x, y2), Canvas::GetPixel(surface, x2, y2)};
      int sum[4] = {0, 0, 0, 0};
      for (const Color& c : corners) {
        sum[0] += c.GetR();
        sum[1] += c.GetG();
        sum[2] += c.GetB();
        sum[3] += c.GetA();
      }
      auto channel = [k](int total) { return static_cast<uint8_t>((total / 4) * k / 200); };
      const Rectangle block(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(b),
                            static_cast<int16_t>(b));
      canvas->SetClipRect(block);
      canvas->FillRect(block, Color(channel(sum[0]), channel(sum[1]), channel(sum[2]), channel(sum[3])));
    }
  }
  return true;
}

// ---------------------------------------------------------------- full-screen movie

bool Cast::StartFullScreenFlashMovie(const std::u16string& movie, FlashLevel level, bool keepLastFrame, int a,
                                     int b) {
  // An earlier movie is closed first, even when the new one then cannot start.
  CloseMovie();
  if (!FlashPlayerControlLoaded()) return false;
  const bool ok = MoviePlayer::Registered()->PlayFullScreen(movie, keepLastFrame, a, b);
  _movieLevel = level;
  _movieOn = ok;
  return ok;
}

void Cast::StopFullScreenFlashMovie() { CloseMovie(); }

void Cast::CloseMovie() {
  // Makes a second call harmless: the end of the movie, a stop and the destructor may all come
  // through here.
  if (!_movieOn) return;
  if (MoviePlayer* player = MoviePlayer::Registered()) player->CloseFullScreen();
  _movieOn = false;
  if (_stage) _stage->RepaintAll();
}

bool Cast::FlashPlayerControlLoaded() {
  MoviePlayer* player = MoviePlayer::Registered();
  return player && player->Available();
}

bool Cast::IsFullScreenFlashMoviePlaying() {
  MoviePlayer* player = MoviePlayer::Registered();
  return player && player->IsFullScreenPlaying();
}

Image* Cast::GetFlashFrameImage() {
  MoviePlayer* player = MoviePlayer::Registered();
  return player ? player->GetFrameImage() : nullptr;
}

// ---------------------------------------------------------------- pause and hiding

void Cast::OnPause() {
  for (CastMember* m : Snapshot()) {
    // Only members visible now are flagged, so OnResume does not bring up one that was hidden
    // before the pause.
    if (m->Pauseable() && m->GetHideOnPause() && m->IsVisible()) {
      m->SetHiddenByPause(true);
      m->Hide();
    }
    m->OnPause();
  }
}

void Cast::OnResume() {
  for (CastMember* m : Snapshot()) {
    if (m->HiddenByPause()) {
      m->SetHiddenByPause(false);
      m->Show();
    }
    m->OnResume();
  }
}

void Cast::AdjustPauseTimes(unsigned int ms) {
  for (CastMember* m : Snapshot()) m->AdjustPauseTimes(ms);
}

void Cast::HideVisible(int ms) {
  for (CastMember* m : Snapshot()) {
    // A member already hidden this way is skipped, or a second call during its fade would remember
    // a half-faded alpha: 90 instead of the original 200, say.
    if (!m->IsVisible() || m->HiddenByCast()) continue;
    if (ms != 0) {
      m->SetRememberedAlpha(m->GetAlpha());
      m->FadeHide(static_cast<unsigned int>(ms), nullptr);
    } else {
      m->Hide();
    }
    m->SetHiddenByCast(true);
  }
}

void Cast::RestoreHidden(int ms) {
  for (CastMember* m : Snapshot()) {
    if (!m->HiddenByCast()) continue;
    // Restored before its fade to hidden ended: without this it would go on
    // fading, hide itself and stay hidden.
    const bool stillLeaving = m->IsVisible() && m->FadingOut();
    // Something else has already shown this member, so there is nothing to bring back.
    if (m->IsVisible() && !stillLeaving) continue;
    // Turning the fade round also clears its hiding at the end.
    if (ms != 0 || stillLeaving)
      m->FadeShow(static_cast<unsigned int>(ms != 0 ? ms : 1), m->GetRememberedAlpha(), nullptr);
    else
      m->Show();
    m->SetHiddenByCast(false);
  }
}
