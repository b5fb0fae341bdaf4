/*
 * Runs the pop-in as a chain of states and cues. Show sets the start scale and a flag, the next
 * Animate enters the waiting state, DoState starts the growth once the delay is over, and Cue
 * answers the end of the growth with a hold or the settling. Show, Animate, DoState and Cue run
 * the base class's version as well.
 */
#include "stagekit2/dialogs/CastMemberPopupDialog.h"

#include <algorithm>

#include "stagekit2/stage/CueTypes.h"

namespace {

constexpr int kWaitingForDelay = 750;
constexpr int kGrowing = 751;
constexpr float kSmallestDrawn = 0.3f;

}  // namespace

CastMemberPopupDialog::CastMemberPopupDialog(Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialogImage(cast, dialogId, listener) {
  SetName(u"CastMemberPopupDialog");
  InitFade(200, 200, 255);
  SetDropShadow(7, 7, Color(0, 0, 0, 255), 64);
  AllowDragging(true);
}

void CastMemberPopupDialog::InitScaleToOnShow(float start, float peak, int growMs, int holdMs, int settleMs,
                                              int delayMs) {
  _startScale = start;
  _peakScale = peak;
  _growTime = std::max(growMs, 1);
  // No lower bound here: a hold of 1 or less, negative included, makes Cue settle at once.
  _holdTime = std::min(holdMs, 1000);
  _settleTime = std::max(settleMs, 1);
  _delay = std::clamp(delayMs, 1, 500);
}

void CastMemberPopupDialog::Show(int buttons, int timeoutMs, int x, int y, bool second) {
  CastMemberDialogImage::Show(buttons, timeoutMs, x, y, second, 200);
  SetScale(_startScale, 0.0f);
  _scalePending = true;
}

void CastMemberPopupDialog::Animate(unsigned int now) {
  CastMemberDialogImage::Animate(now);
  // The flag makes this one step per Show; without it each Animate would start the wait again.
  if (!_scalePending) return;
  _scalePending = false;
  ChangeState(kWaitingForDelay);
}

void CastMemberPopupDialog::DoState(int state) {
  CastMemberDialogImage::DoState(state);
  if (state == kWaitingForDelay) {
    ChangeState(kGrowing, _delay);
  } else if (state == kGrowing) {
    ScaleTo(_peakScale, _growTime, this, 0.0f);
    // The timeout counts from here.
    if (GetTimeout() > 0) ChangeState(1);
  }
}

void CastMemberPopupDialog::Cue(CastMember* member, int type, int value) {
  // At full size cues go to the base class alone, so the end of the settling starts nothing new.
  if (!ScaleIsFullSize()) {
    if (type == CUE_SCALE_ENDED) {
      if (_holdTime > 1) {
        SetTimeCue(_holdTime);
        SetCueListener(this);
      } else {
        ScaleTo(1.0f, _settleTime, nullptr, 0.0f);
      }
    } else if (type == CUE_TIME) {
      ScaleTo(1.0f, _settleTime, this, 0.0f);
    }
  }
  CastMemberDialogImage::Cue(member, type, value);
}

void CastMemberPopupDialog::Paint(Canvas* target, Rectangle* clip) {
  if (GetScaleX() < kSmallestDrawn || GetScaleY() < kSmallestDrawn) return;
  CastMemberDialogImage::Paint(target, clip);
}
