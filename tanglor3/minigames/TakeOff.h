#pragma once
// A game's member taken off the stage: a member in a cast leaves it (which
// deletes the members made to go with their removal); one in no cast is
// deleted here.
#include "stagekit2/stage/CastMember.h"

inline void TakeOff(CastMember* member) {
  if (!member) return;
  if (member->GetCast())
    member->SetCast(nullptr);
  else
    delete member;
}
