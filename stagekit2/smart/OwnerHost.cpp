#include "stagekit2/smart/OwnerHost.h"

#include "stagekit2/core/Text.h"
#include "stagekit2/platform/Paths.h"

namespace {

constexpr char16_t kImageDropFile[] = u"mapdrop.cfg";

}  // namespace

OwnerHost* OwnerHost::_running = nullptr;
KeyboardOwner* OwnerHost::_curKeyboardOwner = nullptr;
ImageDropOwner* OwnerHost::_curImageDropOwner = nullptr;

OwnerHost* OwnerHost::Get() { return _running; }

std::u16string OwnerHost::ImageDropPath() {
  // The file in the working folder, as it is (no application-data copy, no
  // scrambled copy): the drop that is tested, read and deleted is one file.
  return Text::Widen(Platform::WorkingFolder()) + kImageDropFile;
}
