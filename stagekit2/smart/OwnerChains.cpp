#include "stagekit2/smart/OwnerChains.h"

#include "stagekit2/core/Text.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/smart/ImageDropOwner.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/OwnerChain.h"
#include "stagekit2/stage/AppServices.h"

namespace {

constexpr char16_t kImageDropFile[] = u"mapdrop.cfg";

}  // namespace

KeyboardOwner* OwnerChains::_curKeyboardOwner = nullptr;
ImageDropOwner* OwnerChains::_curImageDropOwner = nullptr;

void OwnerChains::GetKeyboard(KeyboardOwner* owner) {
  if (AppServices::Get()) OwnerChain<KeyboardOwner>::Take(_curKeyboardOwner, owner);
}

void OwnerChains::ReleaseKeyboard(KeyboardOwner* owner) {
  if (AppServices::Get()) OwnerChain<KeyboardOwner>::Release(_curKeyboardOwner, owner);
}

void OwnerChains::GetImageDrop(ImageDropOwner* owner) {
  if (AppServices::Get()) OwnerChain<ImageDropOwner>::Take(_curImageDropOwner, owner);
}

void OwnerChains::ReleaseImageDrop(ImageDropOwner* owner) {
  if (AppServices::Get()) OwnerChain<ImageDropOwner>::Release(_curImageDropOwner, owner);
}

void OwnerChains::Clear() {
  _curKeyboardOwner = nullptr;
  _curImageDropOwner = nullptr;
}

std::u16string OwnerChains::ImageDropPath() {
  // The file in the working folder, as it is (no application-data copy, no
  // scrambled copy): the drop that is tested, read and deleted is one file.
  return Text::Widen(Platform::WorkingFolder()) + kImageDropFile;
}
