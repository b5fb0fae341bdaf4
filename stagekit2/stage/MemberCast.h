#pragma once
// What a member needs of the cast it belongs to. The cast implements it; a
// member holds only this view, so members can be built and tested apart from
// the stage that will carry them.
#include <string>

#include "stagekit2/base/Rectangle.h"

class Cast;
class CastMember;
class MemberStage;
class Receiver;

class MemberCast {
 public:
  virtual ~MemberCast() = default;

  // The cast itself; null for a stand-in that is not a Cast.
  virtual Cast* AsCast() = 0;
  // The stage this cast was made for (null when there is none).
  virtual MemberStage* GetMemberStage() = 0;

  // Puts the member at its place in the order (smaller priority in front).
  virtual void Add(CastMember* member) = 0;
  virtual void Remove(CastMember* member, bool toAnotherCast, bool markDirty) = 0;
  // Takes the member out now and deletes it at the end of the frame.
  virtual void SafeDelete(CastMember* member) = 0;

  // True: the cast keeps the rectangle. False: it stays the caller's.
  virtual bool AddDirtyRect(Rectangle* rect, bool force) = 0;
  // A copy of rect, added unforced; what the cast does not keep is deleted.
  virtual void OfferDirtyRect(const Rectangle& rect) {
    auto* copy = new Rectangle(rect);
    if (!AddDirtyRect(copy, false)) delete copy;
  }

  // The member being dragged or tracked; null ends it.
  virtual void Dragging(CastMember* member) = 0;
  virtual void Tracking(CastMember* member) = 0;
  virtual CastMember* GetDragObj() = 0;
  virtual bool ModalDialogUp() = 0;

  // The first registered receiver that accepts the member, or null.
  virtual Receiver* DetermineReceiverOnClick(CastMember* member) = 0;
  virtual Receiver* DetermineReceiverOnDrag(CastMember* member) = 0;
  // Whether the point is on the member and not covered by another one.
  virtual bool ClickableSpot(CastMember* member, int x, int y) = 0;

  virtual void BroadcastToMembers(CastMember* from, const std::u16string& name, char* args) = 0;
  // While set, velocity motions stand still.
  virtual bool VelocityPaused() = 0;
};
