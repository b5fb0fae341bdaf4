#include "tanglor3/unbuilt/MemThreePiece.h"

#include "tanglor3/unbuilt/MemThreeGame.h"

MemThreePiece::MemThreePiece(MemThreeGame* owner, Cast* cast, ImageResource* sheet)
    : MemoryPiece(owner, cast, sheet, u"MemThreePiece") {}
