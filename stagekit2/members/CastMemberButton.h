#pragma once
// A push button: an image member showing one of four frames of its sheet
// (0 normal, 1 pressed, 2 hover, 3 disabled) as the pointer comes and goes,
// telling a ButtonListener of clicks, releases and hovering. It can pass every
// event on to a buddy button first, blink, show a hover box (a picture that
// rises into place beside it after the pointer rested 300 ms on it), and hand
// its visual states to an animation configuration (super-button mode, the
// states below).
#include <string>

#include "stagekit2/members/CastMemberImage.h"

class ButtonListener;
class Image;
class ImageResource;
class MemberCast;

class CastMemberButton : public CastMemberImage {
 public:
  static constexpr int kTypeCode = 2;
  static constexpr int kFrameNormal = 0;
  static constexpr int kFramePressed = 1;
  static constexpr int kFrameHover = 2;
  static constexpr int kFrameDisabled = 3;
  // The states a super button's animation configuration has sections for;
  // the hover box also comes in its due state without super-button mode.
  enum SuperButtonState {
    kSuperNormal = 100,
    kSuperPressed = 200,
    kSuperHover = 300,
    kSuperClicked = 400,
    kSuperDisabled = 500,
    kSuperEnabled = 600,
    kHoverBoxDue = 700,
  };
  // How long the pointer rests before the hover box comes.
  static constexpr int kHoverBoxDelay = 300;
  // How far below its place the hover box starts and ends.
  static constexpr int kHoverBoxRise = 50;

  // Joins the default cast, without an image; id 0.
  CastMemberButton();
  CastMemberButton(MemberCast* cast, Image* image, int id, int x, int y, int priority);
  // Over the sprite sheet registered under key.
  CastMemberButton(MemberCast* cast, const std::u16string& key, int id, int x, int y, int priority);
  // Over the given sheet, frame 0 of row 0.
  CastMemberButton(MemberCast* cast, int id, int x, int y, int priority, ImageResource* sheet);
  // A member of an animation configuration; id 0.
  CastMemberButton(const std::u16string& name, ConfigFile* config, CueListener* owner, RemoveListener* removeListener);
  ~CastMemberButton() override;

  // Frame 0 (enabled) or 3 (disabled), whatever the button was.
  virtual void SetEnabled(bool enabled);
  // The named animation configuration drives the button's states from now on.
  virtual void SetSuperButton(std::u16string configName);
  // Blinking lights the hover frame instead of the pressed one.
  virtual void SetBlinkHover(bool on);
  // buddy hears every event of this button first.
  virtual void SetButtonBuddy(CastMemberButton* buddy);
  // The box shows frame at (dx, dy) from the button, gliding and fading over ms.
  virtual void SetHoverBox(CastMemberImage* box, int dx, int dy, int frame, int ms);
  // For the next ms of the stage's clock a press passes the button by: one
  // that has just come up under the pointer must not take the press the
  // player aimed at what stood there before.
  void RefusePressesFor(int ms);

  int GetClassMemberType() override;
  // Stores the listener only.
  void SetButtonListener(ButtonListener* listener) override;
  bool GetEnabled() override;
  bool Clicked(Receiver* receiver, int button) override;
  bool MouseDown(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseEnter(int x, int y) override;
  void OnMouseExit(int x, int y) override;
  void OnMouseOver(int x, int y, bool inside) override;
  void DoState(int state) override;
  void Blink() override;
  void Blink(int times) override;
  // ms is the blink period.
  void Blink(int times, int ms) override;
  void DoBlinkState(int state) override;

  ButtonListener* GetButtonListener() const { return _listener; }
  CastMemberButton* GetBuddy() const { return _buddy; }
  CastMemberButton* GetBuddyOf() const { return _buddyOf; }
  bool IsSuperButton() const { return _superButton; }
  bool MouseIsOver() const { return _mouseOver; }
  int GetBlinkPeriod() const { return _blinkPeriod; }

 protected:
  ImageResource* _imageResource = nullptr;

 private:
  // Which operation is passing an event to the buddy: buddies of each other
  // hand it back, and the round ends where it began.
  enum Pass : unsigned {
    kPassEnabled = 1u << 0,
    kPassBlinkHover = 1u << 1,
    kPassBlink = 1u << 2,
    kPassBlinkTimes = 1u << 3,
    kPassBlinkTimesMs = 1u << 4,
    kPassBlinkState = 1u << 5,
    kPassClicked = 1u << 6,
    kPassDown = 1u << 7,
    kPassUp = 1u << 8,
    kPassEnter = 1u << 9,
    kPassExit = 1u << 10,
    kPassOver = 1u << 11,
  };
  class PassGuard;

  void CommonInit();
  // Super-button mode: the state after 10 ms.
  void SuperState(int state);
  // The hover box sinks away as the button is pressed or released.
  void DismissHoverBox();
  // The hover box glides by dy from below its place (rising) or to below it.
  void HoverBoxTo(int dy);

  CastMemberButton* _buddy = nullptr;
  CastMemberButton* _buddyOf = nullptr;
  ButtonListener* _listener = nullptr;
  bool _enabled = true;
  bool _mouseOver = false;
  bool _superButton = false;
  bool _blinkHover = false;
  CastMemberImage* _hoverBox = nullptr;
  int _hoverBoxFrame = 0;
  int _hoverBoxTime = 0;
  int _hoverBoxOffsetX = 0;
  int _hoverBoxOffsetY = 0;
  int _blinkCount = 1;
  int _blinkPeriod = 100;
  int _blinkCounter = 0;
  unsigned _passing = 0;
  // The stage time from which presses are taken again.
  unsigned int _pressesFrom = 0;
};
