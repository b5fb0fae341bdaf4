/*
 * Fixes the text's look in its constructor, then turns state changes and mouse-ups into Notify
 * calls on the parent, with the linked screen object, null until set, and the state or button as
 * value.
 */
#include "stagekit2/smart/SmartText.h"

#include "stagekit2/smart/Parent.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/stage/Cast.h"

SmartText::SmartText(Cast* cast, std::u16string text, int textSize, Font* font, Color color, Parent* parent)
    : CastMemberTextImage(cast, std::move(text), font, color, 0, 0, 0, textSize, 0), _parent(parent) {
  SetDropShadow(kShadowOffset, kShadowOffset, Color(0, 0, 0, 255), kShadowAlpha);
  Justify(kCentred, true);
  DeleteOnRemovedFromCast(true);
}

int SmartText::GetClassMemberType() { return kTypeCode; }

void SmartText::DoState(int state) {
  CastMemberImage::DoState(state);
  if (_parent) _parent->Notify(_screenObject, state, kSmartStateChanged, 0);
}

void SmartText::OnMouseUp(int, int, int button) {
  if (_parent) _parent->Notify(_screenObject, button, kSmartClicked, 0);
}
