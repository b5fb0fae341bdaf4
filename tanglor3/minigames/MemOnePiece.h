#pragma once
// An object of the memory game: a catalogue picture that stands in a box of
// the grid or in an answer box, where a click picks it.
#include "tanglor3/minigames/MemoryPiece.h"

class MemOneGame;

class MemOnePiece : public MemoryPiece {
 public:
  MemOnePiece(MemOneGame* owner, Cast* cast, ImageResource* sheet);
};
