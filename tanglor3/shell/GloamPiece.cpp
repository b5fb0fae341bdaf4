/*
 * Resizes a menu picture as the mouse comes and goes, with sizes given for the design width
 * converted to the picture's own. The press, release and growth all wait on Interactive, which
 * asks the owner and answers false without one. A change of state is passed on to the parent and
 * has no other effect here.
 */
#include "tanglor3/shell/GloamPiece.h"

#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/shell/MyScript.h"

GloamPiece::GloamPiece(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent,
                       MyScript* owner)
    : SmartImage(std::move(image), frames, format, fromSet, parent), owner(owner) {
  SetName(u"GloamPiece");
  DeleteOnRemovedFromCast(true);
}

bool GloamPiece::Interactive() const { return owner && owner->IsMenuInteractive(); }

float GloamPiece::DesignScale(float scale) {
  // At scale 0.45 a picture 150 wide gets 0.45 * 300 / 150 = 0.9. A width of 0 would divide by
  // zero, so the scale then stays as given.
  const int width = GetW();
  return width > 0 ? scale * kDesignWidth / width : scale;
}

void GloamPiece::ScaleToDesign(float scale, int ms) { ScaleTo(DesignScale(scale), ms, nullptr); }

void GloamPiece::WearBadge(Image* badge) {
  BlitInto(badge, kBellyX, kBellyY);
  Image* picture = GetImage();
  ImageResource* sheet = picture ? picture->GetImageResource() : nullptr;
  // When the sheet is itself the canvas just painted, a second blit would lay the badge over
  // itself.
  if (sheet && static_cast<Canvas*>(sheet) != picture->GetCanvas()) sheet->BlitInto(badge, kBellyX, kBellyY);
}

void GloamPiece::StartFlip() {
  SetTransform(kFlipTransform, 10.0f, -1);
  TransformSetLimits(kFlipTransform, 7200.0f, -7200.0f, true, true);
  Transform(kFlipTransform, -20.0f, 80, -1);
}

void GloamPiece::StopFlip() { StopTransform(kFlipTransform, true); }

bool GloamPiece::MouseDown(int x, int y, int button) {
  if (!Interactive()) return false;
  grabX = x - GetX();
  grabY = y - GetY();
  return CastMember::MouseDown(x, y, button);
}

void GloamPiece::OnMouseDown(int x, int y, int button) {
  if (Interactive()) SmartImage::OnMouseDown(x, y, button);
}

void GloamPiece::OnMouseUp(int x, int y, int button) {
  if (!Interactive()) return;
  SmartImage::OnMouseUp(x, y, button);
  ScaleToDesign(kRestScale, kHoverMs);
}

void GloamPiece::OnMouseOver(int x, int y, bool inside) {
  // The base class hears of the pointer even while the menu is not interactive; just the resizing
  // is held back.
  SmartImage::OnMouseOver(x, y, inside);
  if (Interactive()) ScaleToDesign(inside ? kOverScale : kRestScale, kHoverMs);
}

void GloamPiece::DoState(int state) {
  if (Parent* parent = GetParent()) parent->Notify(GetScreenObject(), state, kSmartStateChanged, 0);
}
