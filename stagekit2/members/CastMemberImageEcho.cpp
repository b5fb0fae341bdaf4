/*
 * Ties an image member to a second one and places it by offsets from that member. SetOriginal
 * links the two in both directions, resets the offsets and copies the followed frame into a
 * private image. GetMySurface lends out the followed member's surface where there is one, so
 * IsOriginalSurface and DeleteIfNotPrimarySurface keep the echo from freeing what it only
 * borrowed. Mirroring, the offset transform and the first alpha wait until Paint, which sets
 * _updating meanwhile so that SetDirtyRect ignores these changes.
 */
#include "stagekit2/members/CastMemberImageEcho.h"

#include <algorithm>

#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"

CastMemberImageEcho::CastMemberImageEcho() : CastMemberImage() { Defaults(); }

// A null original passes on a null cast and image, position 0, 0 and priority 1. SetOriginal then
// returns at once, since _original is null already, so such an echo is not hidden here.
CastMemberImageEcho::CastMemberImageEcho(CastMemberImage* original)
    : CastMemberImage(original ? original->GetMemberCast() : nullptr, original ? original->GetImage() : nullptr,
                      original ? original->GetX() : 0, original ? original->GetY() : 0,
                      original ? original->GetPriority() : 1, false) {
  Defaults();
  SetOriginal(original);
}

CastMemberImageEcho::~CastMemberImageEcho() {
  if (_original && _original->GetEcho() == this) _original->SetEcho(nullptr);
  _original = nullptr;
}

void CastMemberImageEcho::Defaults() { SetName(u"CastMemberImageEcho"); }

CastMemberImage* CastMemberImageEcho::GetOriginal() { return _original; }
void CastMemberImageEcho::HideOnNullOriginal(bool on) { _hideOnNullOriginal = on; }
bool CastMemberImageEcho::IsShowSynchedWithOriginal() { return _showSynchedWithOriginal; }
void CastMemberImageEcho::SetClipY(int y) { _clipY = y; }

void CastMemberImageEcho::SetOffsetTransform(int kind, float degree, int param) {
  _offsetTransformKind = kind;
  _offsetTransformDegree = degree;
  _offsetTransformParam = param;
}

void CastMemberImageEcho::SynchShowWithOriginal(bool on) {
  _showSynchedWithOriginal = on;
  if (_original && on) Show(_original->IsVisible());
}

// An offset of -100 asks for alpha 155, and 0 for 255. The offset is kept because the first paint
// applies it again.
void CastMemberImageEcho::SetOffsetAlpha(int alpha) {
  _offsetAlpha = alpha;
  SetAlpha(alpha + 255);
}

void CastMemberImageEcho::SetOffsetPosition(Pt offset) {
  _offsetX = offset.x;
  _offsetY = offset.y;
  if (_original) Move(_original->GetX() + _offsetX, _original->GetY() + _offsetY, true);
}

void CastMemberImageEcho::SetOffsetX(int x) { SetOffsetPosition(Pt(x, _offsetY)); }
void CastMemberImageEcho::SetOffsetY(int y) { SetOffsetPosition(Pt(_offsetX, y)); }

// The offset is not stored: it is added to the priority the followed member has at this call, and
// without a followed member nothing happens.
void CastMemberImageEcho::SetOffsetPriority(int offset) {
  if (_original) SetPriority(_original->GetPriority() + offset, false);
}

void CastMemberImageEcho::MirrorY(bool on) {
  _mirrorY = on;
  if (on && _original) {
    _mirrorOriginalY = _original->GetY();
    _mirrorEchoY = GetY();
  } else {
    _mirrorOriginalY = -1;
  }
}

bool CastMemberImageEcho::IsOriginalSurface(SDL_Surface* surface) {
  if (!_original || !surface) return false;
  if (surface == _original->GetScaledSurface()) return true;
  Image* image = _original->GetImage();
  return image && image->GetCanvas() && surface == image->GetCanvas()->GetSurface();
}

void CastMemberImageEcho::SetOriginal(CastMemberImage* original) {
  if (original == _original) return;
  if (_original) {
    // A scaled surface built from the member we leave may be one of its own
    // surfaces: it is that member's to free, and may be gone soon. Drop it
    // and draw from our own image again.
    if (IsOriginalSurface(_scaledSurface)) _scaledSurface = nullptr;
    CastMemberImage* old = _original;
    // From here on IsOriginalSurface answers false, so the test above has to come first. Otherwise
    // DeleteIfNotPrimarySurface below would take the left member's surface for one of ours and
    // free it.
    _original = nullptr;
    if (old->GetEcho() == this) old->SetEcho(nullptr);
    if (_scaledSurface) {
      DeleteIfNotPrimarySurface(_scaledSurface);
      _scaledSurface = nullptr;
    }
    if (_image && (!ScaleIsFullSize() || _imageTransform)) SetScale(GetScaleX(), GetScaleY());
    Repaint();
  }
  _original = original;
  if (!original) {
    if (_hideOnNullOriginal) Hide();
    return;
  }
  // A member tells only its one echo when it goes: an echo it had before
  // lets go of it now rather than follow a member that may vanish unseen.
  if (CastMemberImageEcho* earlier = original->GetEcho(); earlier && earlier != this) {
    DebugVar2(0, u"%ls already has an echo: the earlier echo stops following it", original->GetName().c_str());
    // This goes one level deep: with a null original the call ends in the branch above, which also
    // hides that echo if it is set to hide.
    earlier->SetOriginal(nullptr);
  }
  original->SetEcho(this);
  // The offsets start from zero with each new original, so a caller sets its own after attaching.
  SetOffsetAlpha(0);
  SetOffsetPosition(Pt(0, 0));
  SetOffsetPriority(0);
  if (IsShowSynchedWithOriginal()) Show(original->IsVisible());
  TakePrivateImage();
}

void CastMemberImageEcho::TakePrivateImage() {
  Image* image = _original->GetImage();
  Canvas* canvas = image ? image->GetCanvas() : nullptr;
  SDL_Surface* surface = canvas ? canvas->GetSurface() : nullptr;
  if (!surface) return;
  auto* sheet = new ImageResource(1, 1, surface->w, surface->h, surface->format, false);
  const bool keyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
  // Where the keyed blit below skips a pixel, the sheet keeps this fill, which turns transparent
  // once the same key is set on the new image.
  if (keyed) SDL_FillRect(sheet->GetSurface(), nullptr, surface->format->colorkey);
  // The followed member's canvas is only read: its frame is drawn into the sheet.
  image->Blit(sheet, 0, 0);
  sheet->InitResource(1, 1);
  const bool keep = _keepGivenImage;
  _keepGivenImage = true;
  SetImage(new Image(sheet, 0, 0, true, false));
  _keepGivenImage = keep;
  if (keyed && _image && _image->GetCanvas() && _image->GetCanvas()->GetSurface())
    SDL_SetColorKey(_image->GetCanvas()->GetSurface(), SDL_SRCCOLORKEY, surface->format->colorkey);
  Defaults();  // a new image renames the member after it
}

void CastMemberImageEcho::SetAlpha(int alpha) {
  CastMember::SetAlpha(alpha);
  if (_original) SetTransform(17, static_cast<float>(GetAlpha() + 1), -1);
  Repaint();
}

bool CastMemberImageEcho::ShowsNothing() {
  if (_mirrorY) return false;
  if (!_original) return OffStage();
  // The reach never drops below 1: an original at scale 0.5 is tested at 1, while one at 2 by 3
  // that is also turned is tested at 3 * 1.5 = 4.5.
  float reach = std::max({1.0f, _original->GetScaleX(), _original->GetScaleY()});
  if (_original->GetRotation() != 0.0f || _original->HasImageTransform()) reach *= 1.5f;
  return OffStage(reach);
}

void CastMemberImageEcho::SetDirtyRect() {
  if (!_updating) CastMember::SetDirtyRect();
}

SDL_Surface* CastMemberImageEcho::GetMySurface() {
  if (_original) {
    if (SDL_Surface* scaled = _original->GetScaledSurface()) return scaled;
    Image* image = _original->GetImage();
    if (image && image->GetCanvas() && image->GetCanvas()->GetSurface() && image->GetCanvas()->GetSurface()->format)
      return image->GetCanvas()->GetSurface();
  }
  return CastMemberImage::GetMySurface();
}

void CastMemberImageEcho::DeleteIfNotPrimarySurface(SDL_Surface* surface) {
  if (IsOriginalSurface(surface)) return;
  CastMemberImage::DeleteIfNotPrimarySurface(surface);
}

void CastMemberImageEcho::UpdateImageFromOriginal() {
  if (!_original) return;
  // Moves against the original from the rows MirrorY recorded. With the original at 100 and the
  // echo at 140, an original that rises to 90 puts the echo at 140 + (100 - 90) = 150.
  if (_mirrorY) Move(GetX(), _mirrorEchoY + (_mirrorOriginalY - _original->GetY()), true);
  if (_offsetTransformKind != 0) SetTransform(_offsetTransformKind, _offsetTransformDegree, _offsetTransformParam);
  if (!_alphaApplied) {
    SetAlpha(_offsetAlpha + 255);
    _alphaApplied = 1;
  }
}

void CastMemberImageEcho::Paint(Canvas* canvas, Rectangle* clip) {
  if (!canvas || !_image || !_image->GetCanvas()) return;
  _updating = 1;
  UpdateImageFromOriginal();
  _updating = 0;
  Rectangle cut = clip ? *clip : Rectangle(0, 0, static_cast<int16_t>(canvas->GetW()), static_cast<int16_t>(canvas->GetH()));
  // Shortens the clip from below. A clip from row 50 with height 100 and _clipY 120 keeps 70 rows;
  // with _clipY 40 the difference is -10, clamped to 0, and nothing is drawn.
  if (_clipY != -1) cut.h = static_cast<int16_t>(std::clamp(_clipY - cut.y, 0, static_cast<int>(cut.h)));
  if (cut.h <= 0) return;
  CastMemberImage::Paint(canvas, &cut);
}
