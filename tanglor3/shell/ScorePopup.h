#pragma once
// A number or bonus picture that flies from where points were scored toward
// the score, fading out over the second half of its flight, and then goes.
#include "stagekit2/members/CastMemberImage.h"

class Cast;

class ScorePopup : public CastMemberImage {
 public:
  static constexpr int kPriority = 2;
  static constexpr int kStartDelayMs = 10;

  enum PopupState { kFade = 1, kFly = 3 };

  // Frame of image at (x, y), flying 8/9 of the way toward (targetX, targetY)
  // (the target's y meaning the picture's middle) over duration.
  ScorePopup(Cast* cast, const std::u16string& image, int x, int y, int targetX, int targetY, int frame,
             int duration);

  // The flight ends with the picture's top no higher than y (a title
  // above stays clear).
  void StopAbove(int y);

  void DoState(int state) override;
  void MoveEnded() override;

  int GetDx() const { return dx; }
  int GetDy() const { return dy; }

 private:
  int dx;
  int dy;
  int duration;
};
