/*
 * Flies crosses onto their boxes and off again. Fly places a cross and sets kGlide; the cross's
 * states must then be passed to Step, which sends it to its box and, on kLand, hides it and gives
 * the box its struck frame. Clear shows the crosses again, glides them away and makes the boxes
 * plain.
 */
#include "tanglor3/minigames/StrikeMarks.h"

#include "stagekit2/members/CastMemberImage.h"

void StrikeMarks::Clear(int glideX, int glideStep) {
  for (int k = 0; k < kStrikes; ++k) {
    if (CastMemberImage* cross = crosses[k]) {
      cross->Show();
      cross->MoveToRel(glideX + glideStep * k, -20, kCrossMs);
      cross->SetRotation(kCrossTurn);
      cross->RotateTo(0.0f, kCrossMs, nullptr);
    }
    if (boxes[k]) boxes[k]->SetFrame(kPlain, 0);
  }
}

void StrikeMarks::Fly(int k, CastMemberImage* over, int priority, int shiftX, int shiftY) {
  if (k < 0 || k >= kStrikes || !crosses[k]) return;
  CastMemberImage* cross = crosses[k];
  if (over) cross->CenterAt(over, false);
  if (shiftX != 0 || shiftY != 0) cross->MoveRel(shiftX, shiftY);
  cross->SetPriority(priority, false);
  cross->SetRotation(0.0f);
  cross->Show();
  cross->ChangeState(kGlide, kCrossMs);
}

bool StrikeMarks::Step(CastMemberImage* member, int state) {
  for (int k = 0; k < kStrikes; ++k) {
    CastMemberImage* cross = crosses[k];
    if (!cross || member != cross) continue;
    if (state == kGlide) {
      // Without a box the cross moves only kCrossOffset from where it stands, and still lands.
      const int x = boxes[k] ? boxes[k]->GetX() : cross->GetX();
      const int y = boxes[k] ? boxes[k]->GetY() : cross->GetY();
      cross->MoveTo(x + kCrossOffset, y + kCrossOffset, kCrossMs);
      cross->RotateTo(kCrossTurn, kCrossMs, nullptr);
      cross->ChangeState(kLand, kCrossMs);
    } else if (state == kLand) {
      cross->Hide();
      if (boxes[k]) boxes[k]->SetFrame(kStruck, 0);
      // True comes back only on a landing.
      return true;
    }
  }
  return false;
}
