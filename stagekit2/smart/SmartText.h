#pragma once
// A text of a smart screen: a text image, centred, with a soft drop shadow,
// that reports mouse-ups and state changes to its Parent.
#include <string>

#include "stagekit2/members/CastMemberTextImage.h"

class Cast;
class Font;
class Parent;
struct ScreenObject;

class SmartText : public CastMemberTextImage {
 public:
  static constexpr int kTypeCode = 104;

  // textSize is the text image's width (0: as wide as the text).
  SmartText(Cast* cast, std::u16string text, int textSize, Font* font, Color color, Parent* parent);

  Parent* GetParent() const { return _parent; }
  void SetParent(Parent* parent) { _parent = parent; }
  ScreenObject* GetScreenObject() const { return _screenObject; }
  void SetScreenObject(ScreenObject* object) { _screenObject = object; }

  int GetClassMemberType() override;
  void DoState(int state) override;
  void OnMouseUp(int x, int y, int button) override;

 protected:
  Parent* _parent;
  ScreenObject* _screenObject = nullptr;

 private:
  static constexpr int kCentred = 2;
  static constexpr int kShadowOffset = 2;
  static constexpr int kShadowAlpha = 128;
};
