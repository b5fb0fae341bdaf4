#pragma once
// A menu picture of the finale's gallery, with its badge drawn on. The
// finale owns it; one left without its finale deletes itself through its
// cast at its next move or state change.
#include "stagekit2/members/CastMemberImage.h"

class Cast;
class Finale;
class ImageResource;

class FinalePiece : public CastMemberImage {
 public:
  static constexpr int kPriority = 100;

  // The sheet goes with the piece.
  FinalePiece(Finale* owner, Cast* cast, ImageResource* sheet);

  void OnMove(int x, int y, bool animated) override;
  void DoState(int state) override;

 private:
  void LeaveWithoutOwner();

  Finale* owner;
};
