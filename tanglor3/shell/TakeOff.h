#pragma once
// A game's member taken off the stage: a member in a cast leaves it (the
// cast deletes the members made to go with their removal as the frame ends);
// one that never joined a cast is deleted at once.
#include "stagekit2/stage/CastMember.h"

inline void TakeOff(CastMember* member) {
  if (!member) return;
  if (member->GetCast())
    member->SetCast(nullptr);
  else
    delete member;
}
