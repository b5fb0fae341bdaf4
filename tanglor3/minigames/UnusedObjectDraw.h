#pragma once
// The memory games' draw of a catalogue object that no box holds yet: a
// random object, drawn again while it is taken. The order of the draws is
// part of a seed's layout. With every object taken the draw would never
// end, so it is checked first: -1 then.
#include "stagekit2/core/RuntimeRandom.h"

template <class Taken>
int DrawUnusedObject(int catalogueSize, Taken taken) {
  int unused = 0;
  for (int i = 0; i < catalogueSize && unused == 0; ++i) unused += !taken(i);
  if (unused == 0) return -1;
  int id = RuntimeRandom::Next() % catalogueSize;
  while (taken(id)) id = RuntimeRandom::Next() % catalogueSize;
  return id;
}
