/*
 * Puts a button on the cast from a sheet cut into columns and forwards its clicks and state
 * changes to the parent, naming the object by the record that the screen attaches after
 * construction.
 */
#include "stagekit2/smart/SmartButton.h"

#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/ImageResource.h"

namespace {

ImageResource* ButtonSheet(const std::u16string& image, SDL_PixelFormat* format, int frames) {
  return new ImageResource(image, frames, 1, format, true, false);
}

}  // namespace

SmartButton::SmartButton(Cast* cast, std::u16string image, SDL_PixelFormat* format, Parent* parent, int frames)
    : CastMemberButton(cast, 1, 0, 0, 0, ButtonSheet(image, format, frames)), _parent(parent) {
  DeleteOnRemovedFromCast(true);
}

int SmartButton::GetClassMemberType() { return kTypeCode; }

bool SmartButton::Clicked(Receiver* receiver, int button) {
  // The parent hears first, and its answer is ignored: the button's own handling follows either
  // way.
  if (GetEnabled() && _parent) _parent->Notify(_screenObject, button, kSmartClicked, 0);
  return CastMemberButton::Clicked(receiver, button);
}

void SmartButton::DoState(int state) {
  CastMemberButton::DoState(state);
  if (_reportStates && _parent) _parent->Notify(_screenObject, state, kSmartStateChanged, 0);
}

void SmartButton::OnMouseUp(int, int, int) {}
