#pragma once
// The base of everything shown on a stage and of every game piece: a
// rectangle, a priority that orders it in its cast (smaller is nearer the
// viewer), visibility and permissions; the timed machinery every member has
// (glides, velocity under gravity, fades, blinking, scaling, rotation, skew,
// a state script and one-shot cues), all measured on the stage clock that the
// cast hands to Animate; and the logic that turns presses, drags and releases
// into clicks, drops and snap-backs.
//
// Everything a member kind may replace is virtual. A member is made with new,
// joins a cast with SetCast, and is deleted by its cast at the end of a frame.
#include <SDL.h>

#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/PrecisionPt.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/stage/TimeTransform.h"

class AnimationManager;
class Canvas;
class Cast;
class ConfigFile;
class CueListener;
class DraggingListener;
class HoverTooltip;
class Image;
class ImageTransform;
class MemberCast;
class MemberStage;
class Receiver;
class RemoveListener;
class TransformChain;

class CastMember : public Debug {
 public:
  // The x of a cancelled press: CancelDragging and CancelTracking release there.
  static constexpr int kCancelX = 10000;
  // The scales a member shows; a scale asked beyond them stops there. Kept
  // as doubles: a file's "0.1" reads as the double 0.1, below the float 0.1f,
  // and would be named as out of range at the very end of it.
  static constexpr double kLeastScale = 0.1;
  static constexpr double kMostScale = 10.0;

  CastMember();
  // Joins the cast at (x, y) with that priority, visible.
  CastMember(MemberCast* cast, int x, int y, int priority);
  ~CastMember() override;
  CastMember(const CastMember&) = delete;
  CastMember& operator=(const CastMember&) = delete;

  // ---- blink script ----
  virtual void DoBlinkState(int state);
  virtual void ChangeBlinkState(int state, int delay);
  virtual void ChangeBlinkState(int state);
  virtual void DoBlinkScript();
  // Snaps back to the press position when within the snap distance; answers the distance.
  virtual int MoveToPrev();

  // ---- tooltip, identity, cast and drag control ----
  virtual void FreeTooltip(bool release);
  virtual int GetClassMemberType();
  virtual void SetID(int id);
  virtual int GetID();
  // The Cast the member belongs to; null outside one (and for a stand-in cast).
  virtual Cast* GetCast();
  virtual void SetCast(MemberCast* cast);
  virtual void OnPause();
  virtual void OnResume();
  virtual Cast* GetDefaultCast();
  virtual AnimationManager* GetDefaultAnimationManager();
  virtual void SetDragPriority(int priority);
  virtual void CancelDragging();
  virtual void CancelTracking();
  virtual bool PreventInput();

  // ---- input and its hooks ----
  virtual bool MouseDown(int x, int y, int button);
  virtual bool MouseUp(int x, int y, int button);
  virtual bool MouseDrag(int x, int y);
  // inside: the pointer came onto the member (true) or left it (false).
  virtual bool MouseMove(int x, int y, bool inside);
  virtual void OnMouseEnter(int x, int y);
  virtual void OnMouseExit(int x, int y);
  virtual void OnMouseDown(int x, int y, int button);
  virtual void OnMouseUp(int x, int y, int button);
  virtual void OnMouseDrag(int x, int y);
  virtual void OnMouseOver(int x, int y, bool inside);
  virtual void OnMouseHover(int x, int y);
  virtual void OnMouseHoverEnded();
  virtual bool JoystickButtonDown(int x, int y, int button);
  virtual bool JoystickButtonUp(int x, int y, int button);
  virtual bool JoystickTriggerMove(int x, int button);
  virtual bool JoystickMove(int padX, int padY, int joyData, int button, bool blocked);
  virtual bool OnJoystickButtonDown(int x, int y, int button);
  virtual bool OnJoystickButtonUp(int x, int y, int button);
  virtual bool OnJoystickTriggerMove(int x, int button);
  virtual bool OnJoystickMove(int padX, int padY, int joyData, int button);
  virtual bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric);
  virtual bool KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric);
  virtual void StartDragging();
  virtual void StartMoving();
  // Offered the receiver that accepts the drop (or null); true takes the drop.
  virtual bool Dragged(Receiver* receiver);
  virtual bool Clicked(Receiver* receiver, int button);
  virtual Receiver* GetReceiver();
  virtual void SetReceiver(Receiver* receiver);

  // ---- painting, visibility, rectangles, velocity and placement ----
  virtual void Paint(Canvas* canvas, Rectangle* rect);
  virtual void Update(Canvas* canvas, Rectangle* rect);
  virtual void Show();
  virtual void Show(bool show);
  virtual void Hide();
  virtual void Repaint();
  virtual bool IsDirty();
  virtual bool IsVisible();
  // True when painting the member now would change no pixel (base: never;
  // an image at alpha 0, say). Once its last paint has been painted over,
  // such a member is not painted, marks nothing dirty and puts off the
  // rebuild of its scaled or turned picture until it shows again, while its
  // motions, fades and transforms go on.
  virtual bool ShowsNothing();
  bool Unseen() { return _showingNothing && ShowsNothing(); }
  // True when no picture the member can show at its present place, scale,
  // turn and shadow reaches onto its stage (never on a stage that keeps
  // what lies outside it). reach: how many times its own size a picture it
  // takes from another member may be.
  bool OffStage(float reach = 1.0f);
  // True when the area from (left, top) to (right, bottom), ends excluded,
  // lies wholly outside the member's stage (never on a stage that keeps what
  // lies outside it).
  bool OutsideStage(int left, int top, int right, int bottom);
  // The Cast's paint of a frame: the member left off (true), or painted as
  // usual (false) after its put-off picture is rebuilt.
  bool SkipPaint();
  virtual bool HasVelocity();
  virtual Pt PredictNextLocation();
  virtual Rectangle& GetRect();
  virtual Rectangle& GetScaledRect();
  virtual Rectangle& GetShadowRect();
  // The area the member paints, drop shadow included: the area it marks dirty.
  virtual Rectangle& GetTotalScreenRect();
  virtual void SetTotalScreenRect();
  virtual Rectangle& GetFromRect();
  virtual int GetX();
  virtual int GetY();
  virtual int GetW();
  virtual int GetH();
  virtual float GetVelX();
  virtual float GetVelY();
  virtual void SetVelX(float v);
  virtual void SetVelY(float v);
  virtual float GetCurVelX();
  virtual float GetCurVelY();
  virtual float GetVelocitySquared();
  virtual bool IsMovingDown();
  virtual void CenterAt(CastMember* other, bool notify);
  virtual void CenterAt(int x, int y, bool notify);
  virtual void Move(int x, int y, bool notify);
  virtual void MoveRel(int dx, int dy);
  virtual void SetDimensions(int w, int h);
  virtual void SetDirtyRect();
  virtual Rectangle& GetDirtyRect();
  virtual void ResetDirty();

  // ---- priority and permissions ----
  virtual int GetPriority();
  // Sets the priority and makes it the one a drag returns to.
  virtual void LockPriority(int priority);
  virtual void SetPriority(int priority, bool allowBelowOne);
  virtual void SetHighestPriorityOnDrag(bool on);
  virtual bool AllowNegativePriority();
  virtual void AllowNegativePriority(bool allow);
  virtual bool AllowMouseMoves();
  virtual void AllowMouseMoves(bool allow);
  virtual bool AllowInput();
  virtual void AllowInput(bool allow);
  virtual bool AllowDragging();
  virtual void AllowDragging(bool allow);
  virtual bool AllowTracking();
  virtual void AllowTracking(bool allow);
  virtual bool AllowClicks();
  virtual void AllowClicks(bool allow);
  virtual bool AllowKeystrokes();
  virtual void AllowKeystrokes(bool allow);

  // ---- timed moves, velocity, hooks and cues ----
  virtual void MoveToCenterAt(int x, int y, unsigned int ms);
  virtual void MoveToRel(int dx, int dy, unsigned int ms);
  virtual void MoveToRelOrig(int dx, int dy, unsigned int ms);
  virtual void MoveToOrig(unsigned int ms);
  // Glides along a Bezier curve through the current position, the control
  // points and (x, y). The table form eases by the caller's 101 values, which
  // the caller keeps alive.
  virtual void MoveTo(int x, int y, unsigned int ms, Pt c1, Pt c2, Pt c3, Pt c4, TimeTransform kind, float overshoot,
                      int length);
  virtual void MoveTo(int x, int y, unsigned int ms, Pt c1, Pt c2, Pt c3, TimeTransform kind, float overshoot,
                      int length);
  virtual void MoveTo(int x, int y, unsigned int ms, Pt c1, Pt c2, TimeTransform kind, float overshoot, int length);
  virtual void MoveTo(int x, int y, unsigned int ms, Pt c1, TimeTransform kind, float overshoot, int length);
  virtual void MoveTo(int x, int y, unsigned int ms, std::vector<Pt>& points, TimeTransform kind, float overshoot,
                      int length);
  virtual void MoveTo(int x, int y, unsigned int ms, const double* table, float overshoot, int length);
  virtual void MoveTo(int x, int y, unsigned int ms, TimeTransform kind = TT_LINEAR, float overshoot = 1.0f,
                      int length = 100);
  // This member and other exchange places along two curves bowed apart.
  virtual void SwapSpecial(CastMember* other, unsigned int ms, TimeTransform kind, float overshoot, int length);
  // Elapsed share of the current glide, not limited to 1; a glide of 0 ms is done.
  virtual double GetMoveToPercentageDone();
  virtual double GetMyTimeTransformValue(double t, TimeTransform kind, const double* table, double overshoot, int length);
  // gravity and acceleration of -1 take the system gravity.
  virtual void SetVelocity(float vx, float vy, bool flag = false, int gravity = -1, int acceleration = 0);
  virtual void ResetVelocity();
  virtual void HandleSpriteVelocityMove();
  virtual void HandleMove();
  virtual void OnMove(int x, int y, bool animated);
  virtual void HandleScaleAndRotate();
  virtual void HandleCycle();
  virtual bool CanMove(int x, int y);
  virtual void SetPrevPri(int priority);
  virtual int GetPrevPri();
  virtual bool Contains(int x, int y);
  // A member deaf to the mouse: Contains never reports it.
  void SetHitTestable(bool on) { _hitTestable = on; }
  bool IsHitTestable() const { return _hitTestable; }
  virtual void SetPrevPosition(int x, int y);
  virtual void SetMouseDownPosition(int x, int y);
  virtual void SetMouseDownAdjustment(int dx, int dy);
  virtual int GetMouseDownAdjustmentX();
  virtual int GetMouseDownAdjustmentY();
  virtual int GetPrevX();
  virtual int GetPrevY();
  virtual int GetMouseDownX();
  virtual int GetMouseDownY();
  virtual void MoveEnded();
  virtual void SetCueListener(CueListener* listener);
  virtual void SetMoveCue();
  virtual void SetTimeCue(int ms, int value);
  virtual void SetTimeCue(int ms);
  virtual void SetBlinkCue();
  virtual void CancelAllCues();
  virtual bool IsMoving();
  // One frame at the stage time given by the cast.
  virtual void Animate(unsigned int time);
  virtual void DoTimeCue();

  // ---- tooltip configuration, blinking and the state script ----
  virtual void SetTooltipCfg(ConfigFile* cfg);
  virtual ConfigFile* GetTooltipCfg();
  virtual void SetBlinkByScaling(double scale);
  virtual void SetBlinkRate(int onMs, int offMs);
  virtual void SetBlinkRate(int ms);
  virtual void HideAfterBlink(bool hide);
  virtual void Flash(int times, int onMs);
  virtual void Flash(int times);
  virtual void Flash();
  virtual void StopFlashing();
  virtual void Blink(int times, int onMs);
  virtual void Blink(int times);
  virtual void Blink();
  virtual void StopBlinking(int state);
  virtual void StopBlinking();
  virtual void DoScript();
  virtual void DoState(int state);
  virtual void SameState(int delay);
  virtual void SameState();
  virtual void ChangeState(int state, int delay);
  virtual void ChangeState(int state);
  virtual void ChangeState();
  virtual void ChangeStateLock(bool lock);
  virtual void SetState(int state);
  virtual int GetState();
  virtual int GetPrevState();
  virtual int GetNextState();
  // A change of state is on its way (one recorded without a delay never comes).
  bool StatePending() const { return _stateDelay > 0; }
  virtual void ResetScript();
  virtual bool CheckInputOverride();
  // The stage of the member's cast; null outside one (and for a stand-in stage).
  virtual AnimationManager* GetAnimationManager();

  // ---- alpha, fades, drop shadow, scale, rotation and skew ----
  virtual void UseTransparentBackground(Color colour);
  virtual void UseTransparentBackground();
  virtual void DoAlpha();
  virtual void OnAlpha(int alpha);
  virtual void SetAlpha(int alpha);
  virtual int GetAlpha();
  // Fade toward the target alpha, from above or below, ending with CUE_ALPHA_ENDED.
  virtual void FadeIn(int alpha, unsigned int ms, CueListener* listener);
  virtual void FadeOut(int alpha, unsigned int ms, CueListener* listener);
  virtual void FadeStop();
  virtual bool Fading();
  virtual bool FadingIn();
  virtual bool FadingOut();
  virtual int LimitAlpha(int alpha);
  virtual void SetDropShadow(int dx, int dy, Color colour, int alpha);
  virtual Pt GetShadowPos();
  virtual SDL_PixelFormat* GetSWPixelFormat();
  virtual bool OnPixel(int x, int y);
  virtual SDL_Surface* GetScaledSurface();
  virtual float GetScale();
  virtual float GetScaleX();
  virtual float GetScaleY();
  virtual void ResetScale();
  // Each factor limited to 0.1 to 10; a y of 0 takes the x.
  virtual void SetScale(float sx, float sy);
  virtual void SetUnscaled();
  virtual int GetScaledX();
  virtual int GetScaledY();
  virtual int GetScaledWidth();
  virtual int GetScaledHeight();
  virtual bool ScaleIsFullSize();
  virtual float GetRotation();
  virtual int GetRotatingMills();
  virtual float GetRotatingIncrement();
  virtual void ScaleTo(float target, int ms, CueListener* listener, TimeTransform kind, float overshoot, float targetY);
  virtual void ScaleTo(float target, int ms, CueListener* listener, const double* table, float overshoot, int length,
                       float targetY);
  virtual void ScaleTo(float target, int ms, CueListener* listener, float targetY = 0.0f);
  virtual void OnScale();
  virtual void RotateTo(float target, int ms, CueListener* listener, TimeTransform kind, float overshoot);
  virtual void RotateTo(float target, int ms, CueListener* listener, const double* table, float overshoot, int length);
  // Ends at rotation -target (SetRotation takes the angle as given).
  virtual void RotateTo(float target, int ms, CueListener* listener);
  virtual void SetRotation(float degrees);
  virtual void UseSmoothing(bool smooth);
  virtual bool UseSmoothing();
  // Turns by increment (limited to +-360) at most once every ms.
  virtual void Rotate(float increment, int ms);
  virtual void StopRotating(bool atZero);
  virtual void DeleteIfNotPrimarySurface(SDL_Surface* surface);
  virtual SDL_Surface* CreateScaledSurface(float rotation, float sx, float sy, bool smooth);
  // Whether the scaled picture kept is, pixel for pixel, the one scaling to
  // sx, sy would make now.
  virtual bool ScaledPictureHolds(float sx, float sy);
  virtual void RefactorDropShadow();
  virtual double GetSkew();
  virtual void SetSkew(double percent, bool towardTop);
  virtual bool SkewTowardTop();
  virtual bool IsBold();
  virtual void SetBold(bool bold);
  virtual void UsePerPixelAccuracy(bool on);

  // ---- removal, pause, constants, groups, hot rectangle, broadcast, sounds, origin ----
  virtual bool IsADialog();
  virtual void RemovedFromCast();
  virtual void DeleteOnRemovedFromCast(bool on);
  virtual void SetRemoveListener(RemoveListener* listener);
  virtual void SetPauseable(bool on);
  virtual bool Pauseable();
  virtual void HideOnPause(bool on);
  virtual void AdjustPauseTimes(unsigned int pause);
  virtual unsigned int GetCurTime();
  virtual int GetNumber();
  virtual void SetNumber(int number);
  // True only when it cleared the dirty flag.
  virtual bool UpdateIfNeeded(Canvas* canvas, Rectangle* rect, bool force);
  virtual void SetDraggingListener(DraggingListener* listener);
  virtual void MoveBackOnNoReceiver(bool on);
  virtual int GetSnapDistance();
  virtual int GetClickDistance();
  virtual unsigned int GetClickTime();
  virtual bool ForceOnScreen(bool force);
  virtual void SetScaleOriginCentered(bool on);
  virtual void AddToGroup(CastMember* member);
  virtual void RemoveFromGroup(CastMember* member);
  virtual void GroupSafeDelete();
  virtual void GroupHide();
  virtual void GroupShow(bool show);
  virtual bool HandleMouseCanceled();
  virtual int GetPrevDistance();
  virtual void HandleMoveToForMoveToPrev();
  virtual void AllHot();
  virtual void SetHotRect(int x, int y, int w, int h);
  virtual void ClearHotRect();
  virtual void BroadcastToSiblings(CastMember* from, const std::u16string& name, char* args);
  // The variadic forms hand on no data: argument lists cannot travel as one pointer here.
  virtual void BroadcastToSiblings(CastMember* from, const std::u16string& name, ...);
  virtual void OnBroadcast(CastMember* from, const std::u16string& name, char* args);
  virtual void OnBroadcast(CastMember* from, const std::u16string& name, ...);
  virtual bool CheckHostsForOffscreenDirtyRectsEnabled();
  virtual void SetMouseClickSound(std::u16string name);
  virtual void SetMouseOverSound(std::u16string name);
  virtual void SetMouseDownSound(std::u16string name);
  virtual void SetMouseUpSound(std::u16string name);
  virtual bool GetEnabled();
  virtual void SetOriginCenter(int x, int y);
  virtual void SetOrigin();
  virtual void SetOrigin(int x, int y);
  // Grid points of the scaled area, step pixels apart, where the member is really hit.
  virtual int PixelsClickable(int step);
  virtual bool SetRelativePriority(int n);
  virtual int GetRelativePriority();
  virtual ImageTransform* GetImageTransform(int kind);
  // The picture a member shows while its transforms turn it over; none here.
  virtual Image* GetBackImage();
  // What the cast's priority dump reports of the member's picture: the image
  // it shows and whether it shows a given image without a copy of its own.
  // Members that are not pictures report none.
  virtual Image* ReportedImage() { return nullptr; }
  virtual bool ReportedKeepsGivenImage() { return false; }
  virtual void ScaleToFit(int size, int ms);
  virtual bool ParentRemoved(void* parent);
  virtual bool ShowDropShadow();

  // ---- non-virtual ----
  void FadeInNow(int ms);
  // Shows a hidden member at alpha 0, then fades toward alpha.
  void FadeShow(unsigned int ms, int alpha, CueListener* listener);
  // Fades a visible member to 0 and hides it.
  void FadeHide(unsigned int ms, CueListener* listener);

  static void SetSystemGravity(int gravity);
  static double GetTimeTransformValue(double t, TimeTransform kind, const double* table, double overshoot, int length);

  // ---- what the cast and the stage read and set ----
  MemberCast* GetMemberCast() const { return _cast; }
  MemberStage* GetMemberStage() const { return _stage; }
  void SetDirty() { _dirty = true; }
  bool DirtyRectQueued() const { return _dirtyRectQueued; }
  void SetDirtyRectQueued(bool queued) { _dirtyRectQueued = queued; }
  bool HoverTransient() const { return _hoverTransient; }
  void SetHoverTransient(bool on) { _hoverTransient = on; }
  bool GetHideOnPause() const { return _hideOnPause; }
  bool HiddenByPause() const { return _hiddenByPause; }
  void SetHiddenByPause(bool on) { _hiddenByPause = on; }
  bool HiddenByCast() const { return _hiddenByCast; }
  void SetHiddenByCast(bool on) { _hiddenByCast = on; }
  // The alpha a cast restores after hiding the member with a fade.
  int GetRememberedAlpha() const { return _rememberedAlpha; }
  void SetRememberedAlpha(int alpha) { _rememberedAlpha = alpha; }
  bool MoveBackOnNoReceiverSet() const { return _moveBackOnNoReceiver; }
  bool PerPixelAccuracy() const { return _perPixelAccuracy; }
  bool TransparentBackground() const { return _transparentBackground; }
  const Color* GetTransparentColor() const { return _transparentColor; }
  bool IsDragging() const { return _dragging; }
  bool IsTracking() const { return _tracking; }
  int GetShadowAlpha() const { return _shadowAlpha; }
  Color GetShadowColor() const { return _shadowColor; }
  Pt GetOrigin() const { return Pt(_originX, _originY); }
  HoverTooltip* GetTooltip() const { return _tooltip; }
  CueListener* GetCueListener() const { return _cueListener; }
  bool HasHotRect() const { return _hotRect != nullptr; }
  bool DeletesOnRemoval() const { return _deleteOnRemovedFromCast; }
  // A rotation (continuous or timed) is running.
  bool IsRotating() const { return _rotating; }
  // A timed scale is running.
  bool IsScaling() const { return _scaling; }
  bool HasImageTransform() const { return _imageTransform != nullptr; }
  // The scale factors SetOrigin recorded.
  float GetOriginScaleX() const { return _originScaleX; }
  float GetOriginScaleY() const { return _originScaleY; }

 protected:
  // A member that decides for itself whether a press becomes a drag sets this.
  void SetDragging(bool on) { _dragging = on; }
  void SetMoveToValues(int x, int y, unsigned int ms);
  // The running fade as if it had begun ms earlier.
  void BackDateFade(unsigned int ms) { _fadeStartTime -= ms < _fadeStartTime ? ms : _fadeStartTime; }
  void SetTimeTransformValues(TimeTransform kind, float overshoot, int length);

  // The member's chain of image transforms, which it owns and deletes. A new
  // transform of the kind's class, appended to the chain (or made its head).
  ImageTransform* AddImageTransform(int kind);
  // The chain's drawing for one rebuild pass (ImageTransform::kPassBeforeScale
  // before scaling and rotating, kPassAfterScale after); surface itself
  // without a chain. A replaced surface goes to DeleteIfNotPrimarySurface.
  SDL_Surface* TransformSurface(SDL_Surface* surface, int pass);
  // True when the chain asks for the back image.
  bool TransformUsesBack();

  // Read and written by the member kinds that draw pictures.
  bool _hitTestable = true;
  bool _scaledRectEnabled = false;
  SDL_Surface* _scaledSurface = nullptr;
  bool _scaleOriginCentered = true;
  bool _smoothing = true;
  bool _rescalePending = false;
  TransformChain* _imageTransform = nullptr;
  bool _cycling = false;

 private:
  void Init();
  void PlaySound(const std::u16string& name);
  // One of the member's three easings (move, scale, rotation).
  struct Easing {
    TimeTransform kind = TT_LINEAR;
    const double* table = nullptr;
    double overshoot = 1.0;
    int length = 100;
  };
  double Ease(double f, Easing& easing);
  // SetScale, as a motion of a frame calls it: an unseen member's picture is
  // left stale (rebuilt when it shows again). A step on the way (passing)
  // keeps the picture it has when that one holds.
  void AnimateScale(float sx, float sy, bool passing = false);
  // A fade from the present alpha to alpha over ms (at least 1), in or out.
  void StartFade(int alpha, unsigned int ms, CueListener* listener, bool in);

  static int s_systemGravity;

  // What every frame reads of every member, together (a busy stage walks
  // all its members several times a frame).
  bool _visible = false;
  bool _dirty = true;
  // Nothing of the member is on the screen: it showed nothing at the last paint.
  bool _showingNothing = false;
  // The scaled or turned picture was not rebuilt while the member was unseen.
  bool _pictureStale = false;
  bool _dirtyRectQueued = false;
  bool _bold = false;
  int _priority = 1;
  int _shadowX = 0;
  int _shadowY = 0;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  float _rotation = 0.0f;
  MemberCast* _cast = nullptr;
  Rectangle _rect;
  Rectangle _totalScreenRect;

  bool _hoverTransient = false;
  int _originX = 0;
  int _originY = 0;
  float _originScaleX = 1.0f;
  float _originScaleY = 1.0f;
  bool _relativePriorityEnabled = false;
  unsigned int _fadeStartTime = 0;
  std::vector<CastMember*> _group;
  bool _groupDeleting = false;
  unsigned int _curTime = 0;
  unsigned int _lastVelocityUpdate = 0;
  int _id = 0;
  MemberStage* _stage = nullptr;
  Rectangle* _hotRect = nullptr;
  Rectangle _fromRect;
  Rectangle _scaledRect;
  Rectangle _shadowRect;
  Rectangle _emptyDirtyRect;
  PrecisionPt _precisePos;
  float _velX = 0.0f;
  float _velY = 0.0f;
  int _velPosX = 0;
  int _velPosY = 0;
  int _gravity = 0;
  int _horizontalAcceleration = 0;
  bool _stopAtZeroHorizontalSpeed = true;
  unsigned int _velocityStartTime = 0;
  Easing _moveEasing;
  Easing _scaleEasing;
  Easing _rotationEasing;
  bool _skewTowardTop = true;
  int _skew = 0;
  Receiver* _receiver = nullptr;
  int _relativePriority = -1;
  bool _allowInput = false;
  bool _allowDragging = false;
  bool _allowTracking = true;
  bool _allowClicks = false;
  bool _allowKeystrokes = false;
  bool _allowNegativePriority = true;
  bool _moving = false;
  bool _dragging = false;
  bool _tracking = false;
  unsigned int _mouseDownTime = 0;
  int _trackState = 1;
  int _prevPriority = 1;
  int _prevX = 0;
  int _prevY = 0;
  int _dragOffsetX = 0;
  int _dragOffsetY = 0;
  int _mouseDownX = 0;
  int _mouseDownY = 0;
  int _moveFromX = 0;
  int _moveFromY = 0;
  int _moveToX = 0;
  int _moveToY = 0;
  std::vector<PrecisionPt> _movePoints;
  unsigned int _moveDuration = 0;
  unsigned int _moveToStartTime = 0;
  int _blinkState = 0;
  int _nextBlinkState = 0;
  int _prevBlinkState = 0;
  double _blinkByScaling = 1.0;
  int _blinkDelay = 0;
  unsigned int _blinkChangeTime = 0;
  int _blinksDone = 0;
  int _blinkTimes = 1;
  bool _hideAfterBlink = false;
  int _blinkOnTime = 400;
  int _blinkOffTime = 100;
  int _state = 0;
  int _nextState = 0;
  int _prevState = 0;
  int _stateDelay = 1;
  unsigned int _stateChangeTime = 0;
  bool _stateLock = false;
  DraggingListener* _draggingListener = nullptr;
  CueListener* _cueListener = nullptr;
  bool _moveCue = false;
  bool _blinkCue = false;
  unsigned int _timeCueStart = 0;
  int _timeCueDelay = 0;
  int _timeCueValue = 0;
  bool _moveDone = false;
  CueListener* _fadeListener = nullptr;
  int _fadeFrom = 255;
  int _alpha = 255;
  int _fadeTo = 255;
  unsigned int _fadeDuration = 0;
  bool _hideAfterFade = false;
  bool _fadingIn = false;
  bool _fadingOut = false;
  bool _transparentBackground = false;
  Color _shadowColor{0, 0, 0, 255};
  int _shadowAlpha = 128;
  ConfigFile* _tooltipCfg = nullptr;
  HoverTooltip* _tooltip = nullptr;
  bool _tooltipFadingOut = false;
  bool _scaling = false;
  float _scaleTargetX = 1.0f;
  float _scaleTargetY = 1.0f;
  int _scaleDuration = 0;
  CueListener* _scaleListener = nullptr;
  float _scaleStartX = 1.0f;
  float _scaleStartY = 1.0f;
  unsigned int _scaleStartTime = 0;
  bool _rotating = false;
  float _rotationTarget = 0.0f;
  float _rotationIncrement = 0.0f;
  int _rotationMills = 0;
  CueListener* _rotationListener = nullptr;
  float _rotationStart = 0.0f;
  unsigned int _rotationStartTime = 0;
  bool _rotatingContinuous = false;
  bool _rotationStopAtZero = false;
  bool _perPixelAccuracy = true;
  bool _deleteOnRemovedFromCast = false;
  RemoveListener* _removeListener = nullptr;
  bool _moveBackOnNoReceiver = false;
  Color* _transparentColor = nullptr;
  bool _allowMouseMoves = true;
  bool _pauseable = true;
  bool _hideOnPause = false;
  bool _hiddenByPause = false;
  int _number = 0;
  bool _highestPriorityOnDrag = true;
  bool _restorePriorityAfterMove = false;
  bool _hiddenByCast = false;
  int _rememberedAlpha = 255;
  int _mouseDownAdjustX = 0;
  int _mouseDownAdjustY = 0;
  std::u16string _clickSound;
  std::u16string _mouseOverSound;
  std::u16string _mouseDownSound;
  std::u16string _mouseUpSound;
};
