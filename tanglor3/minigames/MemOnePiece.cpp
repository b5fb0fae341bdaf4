/*
 * Hands its arguments to MemoryPiece, which supplies the behaviour.
 */
#include "tanglor3/minigames/MemOnePiece.h"

#include "tanglor3/minigames/MemOneGame.h"

MemOnePiece::MemOnePiece(MemOneGame* owner, Cast* cast, ImageResource* sheet)
    : MemoryPiece(owner, cast, sheet, u"MemOnePiece") {}
