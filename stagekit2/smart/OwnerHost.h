#pragma once
// Who keeps the chains of keyboard and image-drop owners: the running
// application (Framework, a layer above, implements it and hands the frame's
// keys and the dropped pictures to the current owners). Declared here, beside
// the owners, so that they reach it without including the application.
#include <string>

class ImageDropOwner;
class KeyboardOwner;

class OwnerHost {
 public:
  // The running application's, or null when there is none.
  static OwnerHost* Get();

  // The owner becomes current, the old current its prior; a release lets the
  // prior take over again (or unlinks an owner deeper down).
  virtual void GetKeyboard(KeyboardOwner* owner) = 0;
  virtual void ReleaseKeyboard(KeyboardOwner* owner) = 0;
  virtual void GetImageDrop(ImageDropOwner* owner) = 0;
  virtual void ReleaseImageDrop(ImageDropOwner* owner) = 0;

  static KeyboardOwner* GetCurKeyboardOwner() { return _curKeyboardOwner; }
  static ImageDropOwner* GetCurImageDropOwner() { return _curImageDropOwner; }
  // The developer tool's image-drop file ("mapdrop.cfg" in the working folder).
  static std::u16string ImageDropPath();

 protected:
  OwnerHost() = default;
  virtual ~OwnerHost() = default;
  OwnerHost(const OwnerHost&) = delete;
  OwnerHost& operator=(const OwnerHost&) = delete;
  // The application registers itself while it lives.
  static void SetRunning(OwnerHost* host) { _running = host; }

  static KeyboardOwner* _curKeyboardOwner;
  static ImageDropOwner* _curImageDropOwner;

 private:
  static OwnerHost* _running;
};
