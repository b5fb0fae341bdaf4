#pragma once
// A button of a smart screen: reports its clicks and, when asked, its state
// changes to its Parent. It is a keyboard owner and a parent too, with their
// default operations, so the game can give it nested objects or keys.
#include <SDL.h>

#include <string>

#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/Parent.h"

class Cast;

class SmartButton : public CastMemberButton, public KeyboardOwner, public Parent {
 public:
  static constexpr int kTypeCode = 100;

  // The picture file cut into frames columns (normal, pressed, hover,
  // disabled), in format, keyed, on cast at (0, 0).
  SmartButton(Cast* cast, std::u16string image, SDL_PixelFormat* format, Parent* parent, int frames);

  Parent* GetParent() const { return _parent; }
  void SetParent(Parent* parent) { _parent = parent; }
  ScreenObject* GetScreenObject() const { return _screenObject; }
  void SetScreenObject(ScreenObject* object) { _screenObject = object; }
  // The parent hears the button's state changes.
  void SetReportStates(bool on) { _reportStates = on; }

  int GetClassMemberType() override;
  // An enabled button tells its parent before its own click handling.
  bool Clicked(Receiver* receiver, int button) override;
  void DoState(int state) override;
  // The pressed frame stays until the pointer moves; clicks arrive through Clicked.
  void OnMouseUp(int x, int y, int button) override;

 protected:
  bool _reportStates = false;
  Parent* _parent;
  ScreenObject* _screenObject = nullptr;
};
