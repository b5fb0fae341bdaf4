#pragma once
// An object of the pairs game: a catalogue picture in one of the twenty
// boxes, with its partner in another; a click on it turns it.
#include "tanglor3/minigames/MemoryPiece.h"

class MemThreeGame;

class MemThreePiece : public MemoryPiece {
 public:
  MemThreePiece(MemThreeGame* owner, Cast* cast, ImageResource* sheet);

  // Its partner's box; -1 before the deal.
  int partnerBox = -1;
  // Out of play: matched, or taken out by a mismatch.
  bool matched = false;
  bool hasCoin = false;
};
