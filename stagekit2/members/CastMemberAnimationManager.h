#pragma once
// An image member that owns a second, nested stage: its own AnimationManager
// and Cast, painting into a surface that the member shows as its picture.
// Members put into the nested cast move and animate inside the member's
// rectangle; the nested stage moves, fades, scales and turns with the
// member, takes the pointer mapped into its own coordinates, and starts on
// the host stage's fourth frame.
//
// The render surface has one owner: the nested stage (a canvas over it)
// frees it. The member's picture is only a view of that stage.
#include <string>

#include "stagekit2/base/Dimension.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/StageHost.h"

class AnimationManager;
class AppStages;

class CastMemberAnimationManager : public CastMemberImage, public StageHost {
 public:
  static constexpr int kTypeCode = 12;

  // The nested stage's background is the registered sheet of that key.
  CastMemberAnimationManager(AppStages* stages, Cast* cast, const std::u16string& imageKey, int x, int y, int priority,
                             bool start);
  // ... the given image (taken, not copied).
  CastMemberAnimationManager(AppStages* stages, Cast* cast, Image* image, int x, int y, int priority, bool start);
  // ... a canvas of that size in colour (1, 2, 3), keyed out.
  CastMemberAnimationManager(AppStages* stages, Cast* cast, Dimension size, int x, int y, int priority, bool start);
  ~CastMemberAnimationManager() override;
  // Its stage redraws the picture every frame: never taken for clear, only
  // for off its stage (the nested stage runs on by itself).
  bool ShowsNothing() override { return OffStage(); }

  // Runs (stops) the nested stage's frames with the application's.
  virtual void StartAnimationManager();
  virtual void StopAnimationManager();
  virtual Color GetBackgroundColor();
  // format Canvas::kOwnPixelFormat: 32-bit with alpha; null: the member's software format.
  virtual SDL_Surface* CreateSurface(int w, int h, SDL_PixelFormat* format);
  // Null for a member that has nothing to show (no image and no size).
  virtual AnimationManager* GetSecondaryAnim();
  virtual void CheckScaleNow();
  // The cast of the outermost stage this member lies on.
  virtual Cast* GetTopmostCast();
  virtual bool Active();

  // ---- StageHost: what the nested stage asks of its member ----
  void SceneRendered() override;
  void TransmogrifyCoordinates(int& x, int& y) override;
  bool MouseEventFilter(Event* event) override;
  bool JoystickEventFilter(Event* event) override;

  int GetClassMemberType() override;
  // An event of a kind the nested cast is handing out at that moment is
  // swallowed: the member does not handle it a second time.
  bool MouseDown(int x, int y, int button) override;
  bool MouseUp(int x, int y, int button) override;
  bool MouseDrag(int x, int y) override;
  bool MouseMove(int x, int y, bool inside) override;
  void OnPause() override;
  void OnResume() override;
  void Move(int x, int y, bool notify) override;
  void Animate(unsigned int time) override;
  void SetAlpha(int alpha) override;
  bool ForceOnScreen(bool force) override;
  // Only the first image reaches the member; later ones are ignored.
  void SetImage(Image* image) override;

  bool IsStarted() const { return _started; }

 protected:
  // The member's own set-up. It hides the text set-up of a picture member,
  // which means nothing for a nested stage.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  virtual void Init();
#pragma GCC diagnostic pop

 private:
  const Cast* NestedCast() const;
  AppStages* _stages;
  std::u16string _imageKey;
  Dimension _canvasSize{0, 0};
  bool _autoStart;
  AnimationManager* _nestedManager = nullptr;
  Image* _sourceImage = nullptr;
  Image* _givenImage = nullptr;
  bool _sourceHasAlpha = false;
  bool _ownsSourceImage = false;
  bool _imageTaken = false;
  bool _started = false;
};
