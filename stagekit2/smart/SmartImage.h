#pragma once
// A picture of a smart screen (and the base of the game's pieces): an image
// member that reports clicks, drag steps, state changes and, when asked, the
// pointer coming onto it to its Parent, and sparkles with a highlight while
// the pointer rests on it.
#include <SDL.h>

#include <string>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/DraggingListener.h"

class Parent;
struct ScreenObject;

class SmartImage : public CastMemberImage, public DraggingListener {
 public:
  static constexpr int kTypeCode = 101;
  // The animation configuration of the sparkles.
  static constexpr const char16_t* kHighlightCfg = u"CFG_HIGHLIGHT";

  // The picture file in format (null: the display's; Canvas::kOwnPixelFormat:
  // with its own alpha), cut into frames columns.
  SmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent);

  // False once the member is hidden.
  bool IsHighlightOn();
  void SetIsHighlightOn(bool on) { _highlightOn = on; }
  void SetUseHighlight(bool on) { _useHighlight = on; }
  bool UseHighlight() const { return _useHighlight; }
  Parent* GetParent() const { return _parent; }
  void SetParent(Parent* parent) { _parent = parent; }
  ScreenObject* GetScreenObject() const { return _screenObject; }
  void SetScreenObject(ScreenObject* object) { _screenObject = object; }
  // Non-zero: the parent hears when the pointer comes onto the member.
  void SetReportMouseOver(int on) { _reportMouseOver = on; }
  int GetFromSet() const { return _fromSet; }
  int GetDragSteps() const { return _dragSteps; }
  // Once a frame: a burst of sparkles round the edges every few frames
  // while the highlight is on.
  virtual void HandleHighlight();

  int GetClassMemberType() override;
  void DoState(int state) override;
  void DoScript() override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  bool MouseDrag(int x, int y) override;
  void OnMouseOver(int x, int y, bool inside) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseHoverEnded() override;

  // The member's own drag start stays in view beside the listener's.
  using CastMemberImage::StartDragging;
  void StartDragging(CastMember* member) override;
  void OnDrag(CastMember* member) override;
  void EndDragging(CastMember* member, bool refused) override;

 protected:
  void Report(int value, int kind);
  // The sparkles' priority: in front of the screen's objects.
  int SparklePriority(ConfigFile* config);
  void Sparkle(ConfigFile* config, int state, int x, int y, int priority);

  Parent* _parent;
  ScreenObject* _screenObject = nullptr;
  bool _highlightOn = false;
  bool _useHighlight = false;
  int _fromSet;
  int _highlightCountdown = 0;
  int _dragSteps = 0;
  int _grabX = 0;
  int _grabY = 0;
  int _reportMouseOver = 0;
};
