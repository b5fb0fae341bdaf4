#pragma once
// The owner of smart objects and smart screens: told of their events, and
// the factory of nested screens, game pieces and objects of the game's own
// kinds. Every default does nothing or makes nothing.
#include <SDL.h>

#include <string>

class CastMemberImage;
struct ScreenObject;

class Parent {
 public:
  virtual ~Parent() = default;

  // An event of a smart object: value is the mouse button, the new state or
  // 0 / -1; kind a smart-notify kind; action the object's action or 0. False
  // when the event was not used.
  virtual bool Notify(ScreenObject* object, int value, int kind, int action) { return false; }
  // A smart screen has loaded its last object.
  virtual void ScreenLoadComplete() {}
  // Once for every loaded object with a whoAmI name.
  virtual void Engage(ScreenObject* object) {}
  virtual bool IsParentSmartScreen() { return false; }
  virtual void ChildGivingUpKeyboard(CastMemberImage* child) {}
  // Factories: null means no object. By default a nested screen is a
  // SmartScreen of that layout (from set 0, loaded at once) and a game piece
  // a SmartImage.
  virtual CastMemberImage* InstantiateScreen(std::u16string configName, Parent* parent, std::u16string whoAmI);
  virtual CastMemberImage* CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                            Parent* parent);
  virtual CastMemberImage* CreateUserDefinedAny(std::u16string section, Parent* parent) { return nullptr; }
  // For the game's own level-choosing panel; never called by the library.
  virtual void LevelSelected(int level) {}
  virtual void EndChooseLevel() {}
  virtual void EndChooseLevelResume() {}
};
