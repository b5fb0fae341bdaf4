#pragma once
// The chains of keyboard and image-drop owners: the current owner of each
// kind, the ones before it linked as priors. Taking again an owner that is
// already in the chain moves it to the top (never a ring). An owner joins
// only while an application runs; the application hands the frame's keys
// and the dropped pictures to the current owners.
#include <string>

class ImageDropOwner;
class KeyboardOwner;

class OwnerChains {
 public:
  // The owner becomes current, the old current its prior; a release lets the
  // prior take over again (or unlinks an owner deeper down).
  static void GetKeyboard(KeyboardOwner* owner);
  static void ReleaseKeyboard(KeyboardOwner* owner);
  static void GetImageDrop(ImageDropOwner* owner);
  static void ReleaseImageDrop(ImageDropOwner* owner);

  static KeyboardOwner* GetCurKeyboardOwner() { return _curKeyboardOwner; }
  static ImageDropOwner* GetCurImageDropOwner() { return _curImageDropOwner; }
  // The owners are borrowed: the application forgets them as it goes.
  static void Clear();
  // The developer tool's image-drop file ("mapdrop.cfg" in the working folder).
  static std::u16string ImageDropPath();

 private:
  static KeyboardOwner* _curKeyboardOwner;
  static ImageDropOwner* _curImageDropOwner;
};
