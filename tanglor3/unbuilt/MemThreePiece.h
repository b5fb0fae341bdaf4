#pragma once
// An object of the pairs game: a catalogue picture in one of the twenty
// boxes, with its partner in another. A click on it turns it when the game
// takes input. It is deleted when it leaves its cast.
#include "stagekit2/members/CastMemberImage.h"

class Cast;
class ImageResource;
class MemThreeGame;

class MemThreePiece : public CastMemberImage {
 public:
  // Its own timed state: fade out and shrink away.
  static constexpr int kVanish = 1;
  static constexpr int kVanishMs = 1000;

  MemThreePiece(MemThreeGame* owner, Cast* cast, ImageResource* sheet);

  bool MouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override {}
  void OnMouseOver(int x, int y, bool inside) override {}
  void OnMove(int x, int y, bool animated) override {}
  void DoState(int state) override;

  int objectId = -1;
  // The box it stands in (0 to 19) and its partner's; -1 before the deal.
  int boxIndex = -1;
  int partnerBox = -1;
  // Out of play: matched, or taken out by a mismatch.
  bool matched = false;
  bool hasCoin = false;

 private:
  MemThreeGame* owner;
};
