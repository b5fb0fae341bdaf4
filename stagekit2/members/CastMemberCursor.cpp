#include "stagekit2/members/CastMemberCursor.h"

#include <algorithm>

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/MemberCast.h"

namespace {
// A loop that never ends in practice.
constexpr int kForever = 999999999;
}  // namespace

CastMemberCursor::CastMemberCursor(MemberCast* cast, Image* image1, Pt hotSpot1, Image* image2, Pt hotSpot2,
                                   Image* image3, Pt hotSpot3, int endDelay1, int endDelay2, int endDelay3,
                                   int frameTime1, int frameTime2, int frameTime3)
    : CastMemberImage(cast, image1, kStartPosition, kStartPosition, 1, false) {
  SetName(u"CastMemberCursor");
  _cursorImage = {image1, image2, image3, nullptr};
  _cursorHotSpot = {hotSpot1, hotSpot2, hotSpot3, Pt(0, 0)};
  _cursorEndDelay = {endDelay1, endDelay2, endDelay3, 0};
  _cursorFrameTime = {frameTime1, frameTime2, frameTime3, 0};
  _cursorNumber = kArrow;
  _hotSpot = hotSpot1;
  // The base joined the cast as a plain image member; joining again as what
  // it is now makes it the cast's pointer.
  SetPriority(kPriority, true);
  AllowInput(false);
  AllowDragging(false);
  SetHighestPriorityOnDrag(false);
  Show();
}

CastMemberCursor::~CastMemberCursor() {
  if (Cast* cast = GetCast(); cast && cast->GetCursor() == this) cast->SetCursor(nullptr);
  DeleteImage();
  for (int i = 0; i < 3; ++i) delete _cursorImage[i];
}

int CastMemberCursor::GetClassMemberType() { return kTypeCode; }

void CastMemberCursor::SetCursor(int n) {
  int k = kArrow;
  if (n == kHand || n == kWait || (n == kCustom && _cursorImage[Slot(kCustom)])) k = n;
  _cursorNumber = k;
  _hotSpot = _cursorHotSpot[Slot(k)];
  SetImage(_cursorImage[Slot(k)]);
  const int frameTime = _cursorFrameTime[Slot(k)];
  if (frameTime > 0)
    Loop(frameTime, kForever, 0, _cursorEndDelay[Slot(k)]);
  else if (GetLooping())
    StopLooping(GetFrame());  // the previous pointer's loop ends here
}

int CastMemberCursor::GetCursor() { return _cursorNumber; }

void CastMemberCursor::InitCustomCursor(Image* image, Pt hotSpot, int) {
  _cursorImage[Slot(kCustom)] = image;
  _cursorHotSpot[Slot(kCustom)] = hotSpot;
  _cursorEndDelay[Slot(kCustom)] = 0;
  _cursorFrameTime[Slot(kCustom)] = 0;
}

void CastMemberCursor::SetOriginToScale(Pt pt) {
  _hotSpot = Pt(static_cast<int>(GetScaleX() * pt.x), static_cast<int>(GetScaleY() * pt.y));
}

void CastMemberCursor::SetScale(float) {}

void CastMemberCursor::SetCursorRect(SDL_Rect* rect) {
  if (!rect) {
    _restricted = false;
    return;
  }
  _restricted = true;
  _cursorRect.left = rect->x;
  _cursorRect.top = rect->y;
  // A hot spot larger than the rectangle must not turn the limit round to a
  // huge value: the pointer then stays at the left or top limit.
  _cursorRect.right = std::max(_cursorRect.left, static_cast<int>(rect->w) - _hotSpot.x);
  _cursorRect.bottom = std::max(_cursorRect.top, static_cast<int>(rect->h) - _hotSpot.y);
}

void CastMemberCursor::Move(int x, int y, bool) {
  if (GetX() == kStartPosition) GetRect().SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
  if (_restricted) {
    x = std::clamp(x, _cursorRect.left, _cursorRect.right);
    y = std::clamp(y, _cursorRect.top, _cursorRect.bottom);
  }
  x = std::max(x, _hotSpot.x);
  y = std::max(y, _hotSpot.y);
  CastMember::Move(x - _hotSpot.x, y - _hotSpot.y, false);
}

void CastMemberCursor::SetPriority(int, bool) {
  CastMember::SetPriority(kPriority, true);
  SetPrevPri(kPriority);
  if (MemberCast* cast = GetMemberCast()) {
    cast->Remove(this, true, false);
    cast->Add(this);
  }
  Repaint();
}

void CastMemberCursor::UseTransparentBackground() {
  CastMemberImage::UseTransparentBackground();
  for (Image* image : _cursorImage)
    if (image) image->UseTransparency(true, false);
}

void CastMemberCursor::Animate(unsigned int ms) {
  CastMemberImage::Animate(ms);
  SetOriginToScale(UnscaledHotSpot());
  Repaint();
}

// The member's position is already the picture's top-left (the pointer less
// the scaled hot spot), scaled or not.
int CastMemberCursor::GetScaledX() { return GetX(); }
int CastMemberCursor::GetScaledY() { return GetY(); }

void CastMemberCursor::SetDirtyRect() {}
