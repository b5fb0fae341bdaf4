#pragma once
// The shake of a tile game's piece: a glide of up to 4 pixels each way round
// where it stood, drawn from the C runtime's generator (the vertical draw
// first where the game draws it first, as stored seeds replay it).
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/CastMember.h"

inline void ShakeAround(CastMember* piece, int x, int y, bool verticalFirst, unsigned int ms) {
  const int first = RuntimeRandom::Next() % 9 - 4;
  const int second = RuntimeRandom::Next() % 9 - 4;
  piece->MoveTo(x + (verticalFirst ? second : first), y + (verticalFirst ? first : second), ms);
}
