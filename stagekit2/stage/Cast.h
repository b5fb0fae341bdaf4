#pragma once
// The members shown on one stage, held in z-order (smaller priority in
// front, the last added in front among equals). Once per frame the cast
// animates its members, keeps the frame's dirty rectangles, paints the
// background and the members back to front, draws the stage's fade and the
// cursor on top, and deletes removed members only at the end of the frame.
// It also routes the stage's input: to an attached dialog first, otherwise to
// the front-most member that takes it, and always to the input catcher.
//
// Members' handlers may add, remove and SafeDelete members while the cast
// routes or animates: every walk that calls into members runs over a copy and
// skips members that left meanwhile.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/RectangleSpares.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/stage/MemberCast.h"

class AnimationManager;
class AttachedDialog;
class Canvas;
class CastMember;
class DialogAttachListener;
class DirtyRectIndex;
class Font;
class Image;
class InputCatcher;
class Receiver;
class Rectangle;

// What the stage paints over a full-screen movie.
enum FlashLevel { FLASH_LEVEL_NOTHING = 0, FLASH_LEVEL_CURSOR = 1, FLASH_LEVEL_ALL = 2 };

class Cast : public Debug, public MemberCast {
 public:
  Cast(AnimationManager* stage, Canvas* fadeCanvas);
  ~Cast() override;
  Cast(const Cast&) = delete;
  Cast& operator=(const Cast&) = delete;

  // ---- what a member asks of its cast ----
  Cast* AsCast() override { return this; }
  MemberStage* GetMemberStage() override;
  bool VelocityPaused() override { return _velocityPaused; }

  // ---- membership and z-order ----
  void Add(CastMember* m) override;
  // toAnotherCast: the member goes on living in a list (another cast, or
  // this one again after a priority change), so it is not told or deleted.
  void Remove(CastMember* m, bool toAnotherCast, bool markDirty) override;
  void RemoveAll();
  // Out of the list now, deleted at the end of the frame. A member this cast
  // does not hold is handed to the cast that does.
  void SafeDelete(CastMember* m) override;
  // Tells this frame's removed members (and deletes those marked for it).
  void EndAnimationCycle();
  // Deletes every member at once, telling no listener.
  void DestroyCastMembers();
  bool Contains(CastMember* m) const;
  bool RemovedMembersContains(CastMember* m) const;
  int Size() const { return static_cast<int>(_members.size()); }
  std::vector<CastMember*>& GetCastMembers() { return _members; }
  AnimationManager* GetAnimationManager() const { return _stage; }
  // A stage going away: every cast made for it forgets it.
  static void StageGone(AnimationManager* stage);
  void SetAllRelativePriority();
  bool IsMoving();
  int ParentRemoved(void* parent);
  void BroadcastToMembers(CastMember* sender, const std::u16string& text, char* data) override;
  void Dump();
  void DumpAllPriority();

  // ---- per frame (called by the stage) ----
  void Start();
  void Stop();
  // Returns the frames per second when a half-second measurement completes, else 0.
  int Animate(unsigned int time, bool paused, int averageFPS);
  int MarkMoreDirty(Rectangle* r);
  // The same for every rectangle of a frame's list (index holds them as they
  // stand), in one walk of the members.
  int MarkMoreDirty(const DirtyRectIndex& index);
  void PaintBackground(Canvas* canvas, Rectangle* r, bool alpha);
  // index holds the canvas's dirty rectangles as they stand.
  void Paint(Canvas* canvas, bool repaintAll, int minPriority, int maxPriority, const DirtyRectIndex& index);
  void AddCursorDirty();
  void PaintCursor(Canvas* canvas, bool separate);
  void ShowFPS(bool show, Font* font);
  bool ShowingFPS() const { return _showFPS; }

  // ---- dirty rectangles ----
  // True: the cast keeps r. False: r stays the caller's.
  bool AddDirtyRect(Rectangle* r, bool force) override;
  bool AddDirtyRect(short x, short y, short w, short h, bool force);
  void OfferDirtyRect(const Rectangle& r) override;
  // all: drop every rectangle; otherwise keep those still due on the next frame.
  void ClearDirtyRects(bool all);
  std::vector<Rectangle*>& GetDirtyRects() { return _dirtyRects; }

  // ---- background ----
  // The caller keeps the image alive and deletes it; the cast never does.
  void SetBackground(Image* image);
  // A picture of the registered image of that name, made and deleted by the
  // cast; an unknown name leaves the cast without a background.
  void SetBackground(const std::u16string& name);
  const std::u16string& GetBackgroundName() const { return _backgroundName; }
  // A movie rendered as a still into the background; needs the Flash player control.
  void SetBackground(const std::u16string& movie, int frame);
  Image* GetBackground() const { return _background; }
  // Forgets the background, deleting it only when the cast made it.
  void DeleteBackground();
  void SetBackgroundOffset(int offset, const Color& colour);
  // Paints the background scaled by factor from (x, y) on; 1.0 ends the zoom.
  void ZoomBackground(float factor, int x, int y);

  // ---- cursor: kept apart from the members and painted last ----
  void SetCursor(CastMember* cursor);
  CastMember* GetCursor() const { return _cursor; }

  // ---- the stage's fade ----
  void AdjustAlpha(int alpha);
  void SetFadePriority(int priority);
  int GetFadePriority() const { return _fadePriority; }
  void SetFadeColor(const Color& colour);
  void SetFadeCanvas(Canvas* canvas) { _fadeCanvas = canvas; }
  bool IsFaded() const { return _faded; }
  // The low-detail block fade; true when it drew.
  bool FadeSpecial(Canvas* canvas);
  bool BlockFadeActive() const { return _blockFadeActive; }

  // ---- full-screen movie ----
  bool StartFullScreenFlashMovie(const std::u16string& movie, FlashLevel level, bool keepLastFrame, int a, int b);
  void StopFullScreenFlashMovie();
  bool MovieOn() const { return _movieOn; }
  FlashLevel GetMovieLevel() const { return _movieLevel; }
  // The player's state; no cast's own.
  static bool IsFullScreenFlashMoviePlaying();
  // The movie's frame, painted as the background while a movie is on; null when none.
  static Image* GetFlashFrameImage();

  // ---- pause and hiding ----
  void OnPause();
  void OnResume();
  void AdjustPauseTimes(unsigned int ms);
  void HideVisible(int ms);
  void RestoreHidden(int ms);

  // ---- velocity clock ----
  void SetTicksPerSecond(double ticks) { _ticksPerMs = ticks / 1000.0; }
  void PauseVelocity() { _velocityPaused = true; }
  void UnpauseVelocity() { _velocityPaused = false; }
  int GetVelocityTicks() const { return _velocityTicks; }

  // ---- input routing (called by the stage) ----
  void MouseDown(int x, int y, int button);
  void MouseUp(int x, int y, int button);
  void MouseDrag(int x, int y);
  void MouseMove(int x, int y);
  void MouseWheel(int x, int y, int button);
  void MouseHover(int x, int y);
  // True: the hover goes on.
  bool MouseHoverEnded(int x, int y, bool isMove);
  void JoystickButtonDown(int x, int y, int button);
  void JoystickButtonUp(int x, int y, int button);
  void JoystickTriggerMove(int x, int y, int value, int button);
  void JoystickMove(int x, int y, int padX, int padY, int joyData, int button);
  // True: consumed.
  bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric);
  bool KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric);

  // ---- drag, track, hover (called by members) ----
  void Dragging(CastMember* m) override { _dragMember = m; }
  void CancelDragging();
  void Tracking(CastMember* m) override { _trackMember = m; }
  void CancelTracking();
  CastMember* GetDragObj() override { return _dragMember; }
  CastMember* GetTrackObj() const { return _trackMember; }
  CastMember* GetMouseOverObj() const { return _mouseOverMember; }
  CastMember* GetHoveredObj() const { return _hoveredMember; }
  CastMember* GetJoystickOverObj() const { return _padOverMember; }
  void ResetMouseOverObj() { _mouseOverMember = nullptr; }
  void StopHover();
  bool ClickableSpot(CastMember* m, int x, int y) override;
  void SetInputPriorityLimit(int limit) { _inputPriorityLimit = limit; }
  void UnsetInputPriorityLimit() { _inputPriorityLimit = -1; }
  void SetInputCatcher(InputCatcher* catcher) { _inputCatcher = catcher; }
  InputCatcher* GetInputCatcher() const { return _inputCatcher; }

  // ---- drop receivers ----
  void AddReceiver(Receiver* r);
  void RemoveReceiver(Receiver* r);
  void RemoveAllReceivers() { _receivers.clear(); }
  bool ReceiversContains(Receiver* r) const;
  void SetRestrictionOn(Receiver* r);
  void LiftRestrictionOn(Receiver* r);
  void RemoveAllRestricted() { _restrictedReceivers.clear(); }
  bool RestrictedContains(Receiver* r) const;
  Receiver* DetermineReceiverOnDrag(CastMember* m) override;
  Receiver* DetermineReceiverOnClick(CastMember* m) override;

  // ---- attached dialogs ----
  // A null dialog detaches (the second one first).
  bool AttachDialog(AttachedDialog* dialog, bool modeless, bool second);
  // The second dialog when there is one, else the main dialog.
  AttachedDialog* GetDialog() const;
  bool IsModalDialogUp();
  bool ModalDialogUp() override;
  bool ForceDialogsDispose(bool detachFirst);
  // A dialog being deleted: a slot that still holds it forgets it, telling no one.
  void ForgetDialog(AttachedDialog* dialog);
  void SetDialogAttachListener(DialogAttachListener* listener) { _dialogAttachListener = listener; }

  // Left true when a member or dialog took the last input of that kind.
  struct TakenFlags {
    bool mouseDown = false;
    bool mouseUp = false;
    bool mouseDrag = false;
    bool mouseMove = false;
    bool padButtonDown = false;
    bool padButtonUp = false;
    bool padTrigger = false;
    bool padMove = false;
  };
  TakenFlags& Taken() { return _taken; }

  // Set while the cast hands a mouse event of that kind to its members.
  struct DispatchFlags {
    bool mouseDown = false;
    bool mouseUp = false;
    bool mouseDrag = false;
    bool mouseMove = false;
  };
  const DispatchFlags& Dispatching() const { return _dispatching; }

 private:
  // The members now, for a walk that calls into them. Holds(m) is false for
  // a member that left during the walk; only a walk during which the list
  // changed pays for looking members up again.
  class MemberWalk {
   public:
    explicit MemberWalk(const Cast& cast) : _cast(cast), _members(cast._members), _listChanges(cast._listChanges) {}
    auto begin() const { return _members.begin(); }
    auto end() const { return _members.end(); }
    auto rbegin() const { return _members.rbegin(); }
    auto rend() const { return _members.rend(); }
    bool Holds(CastMember* m) const { return _cast._listChanges == _listChanges || _cast.Contains(m); }

   private:
    const Cast& _cast;
    const std::vector<CastMember*> _members;
    const unsigned int _listChanges;
  };
  MemberWalk Snapshot() const { return MemberWalk(*this); }
  // Whether the list holds item; never for null.
  template <typename T>
  static bool Listed(const std::vector<T*>& list, const T* item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
  }
  // The cast (live, this one included) whose list or removed list holds m.
  static Cast* Holder(CastMember* m);
  // The last rectangle of the list takes in r when they touch.
  bool JoinLast(const Rectangle& r);
  bool Admits(const Rectangle& r, bool force) const;
  void EndHover();
  void BlitFadeCanvas(Canvas* canvas, Rectangle* r);
  bool TransitionRunning() const;
  void ForgetMember(CastMember* m);
  // After a modal attach: a running drag or track ends as a cancel, the
  // member under the pointer hears it leave.
  void CancelPointerFor(bool modeless);
  bool RoutePressToDialog(AttachedDialog* dialog, int x, int y, int button);
  static bool FlashPlayerControlLoaded();
  void CloseMovie();

  std::vector<CastMember*> _members;
  // Counts the changes of _members, for MemberWalk.
  unsigned int _listChanges = 0;
  std::vector<Rectangle*> _dirtyRects;
  std::vector<Rectangle*> _holdingList;
  RectangleSpares _spareRects;
  std::vector<CastMember*> _removedMembers;
  std::vector<Receiver*> _receivers;
  std::vector<Receiver*> _restrictedReceivers;
  AnimationManager* _stage;
  CastMember* _dragMember = nullptr;
  CastMember* _trackMember = nullptr;
  CastMember* _mouseOverMember = nullptr;
  CastMember* _hoveredMember = nullptr;
  CastMember* _padOverMember = nullptr;
  AttachedDialog* _mainDialog = nullptr;
  AttachedDialog* _secondDialog = nullptr;
  int _alpha = 255;
  Canvas* _fadeCanvas;
  bool _faded = false;
  int _fadePriority = -2;
  int _inputPriorityLimit = -1;
  AttachedDialog* _pressedDialog = nullptr;
  CastMember* _cursor = nullptr;
  InputCatcher* _inputCatcher = nullptr;
  CastMember* _fpsMember = nullptr;
  bool _showFPS = false;
  unsigned int _fpsWindowStart = 0;
  int _fps = 0;
  int _windowFrames = 0;
  DialogAttachListener* _dialogAttachListener = nullptr;
  Image* _background = nullptr;
  bool _backgroundOwned = false;
  std::u16string _backgroundName;
  SDL_Surface* _zoomedBackground = nullptr;
  int _zoomX = 0;
  int _zoomY = 0;
  int _backgroundOffset = 0;
  Color _backgroundOffsetColor{0, 0, 0, 255};
  unsigned int _dialogAttachTick = 0;
  double _velocityClock = 0.0;
  double _prevVelocityClock = 0.0;
  unsigned int _lastAnimateTime = 0;
  bool _blockFadeActive = true;
  bool _movieOn = false;
  FlashLevel _movieLevel = FLASH_LEVEL_NOTHING;
  double _ticksPerMs = 0.1;
  bool _velocityPaused = false;
  int _velocityTicks = 0;
  TakenFlags _taken;
  DispatchFlags _dispatching;
};
