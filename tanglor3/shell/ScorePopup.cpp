/*
 * Flies a score picture most of the way to its target, then takes it off the cast. The offset
 * fixed at construction is read when the delayed fly state begins, so StopAbove must be called
 * before that.
 */
#include "tanglor3/shell/ScorePopup.h"

#include <algorithm>

#include "stagekit2/stage/Cast.h"

ScorePopup::ScorePopup(Cast* cast, const std::u16string& image, int x, int y, int targetX, int targetY, int frame,
                       int ms)
    : CastMemberImage(cast, image, x, y, kPriority, false), duration(ms) {
  SetName(u"ScorePopup");
  SetFrame(frame, 0);
  AllowDragging(false);
  AllowInput(false);
  dx = ((targetX - x) * 8) / 9;
  dy = ((targetY - GetH() / 2 - y) * 8) / 9;
  // It goes when its flight ends: off the cast, and deleted with the frame.
  DeleteOnRemovedFromCast(true);
  Hide();
  ChangeState(kFly, kStartDelayMs);
}

// y grows downward: from 300 with dy -280, a limit of 40 raises dy to -260.
void ScorePopup::StopAbove(int y) { dy = std::max(dy, y - GetY()); }

void ScorePopup::DoState(int state) {
  if (state == kFly) {
    Show();
    MoveTo(GetX() + dx, GetY() + dy, duration);
    ChangeState(kFade, duration / 2);
  } else if (state == kFade) {
    FadeOut(0, duration / 2, nullptr);
  }
}

void ScorePopup::MoveEnded() {
  CastMemberImage::MoveEnded();
  SetCast(nullptr);
}
