#pragma once
// An image dialog that pops in: shown at a small scale, it waits a moment,
// grows past full size, may hold there, and settles back to full size. It
// takes no presses or keys until it is at full size, and is not drawn while
// it is smaller than 0.3.
#include "stagekit2/dialogs/CastMemberDialogImage.h"

class CastMemberPopupDialog : public CastMemberDialogImage {
 public:
  CastMemberPopupDialog(Cast* cast, int dialogId, DialogListener* listener);

  void Show(int buttons, int timeoutMs, int x, int y, bool second) override;
  using CastMemberDialogImage::Show;
  void Animate(unsigned int now) override;
  void Paint(Canvas* target, Rectangle* clip) override;
  void DoState(int state) override;
  void Cue(CastMember* member, int type, int value) override;

  // Grow and settle times below 1 become 1, a hold above 1000 becomes 1000,
  // the delay is kept within 1 to 500.
  void InitScaleToOnShow(float start, float peak, int growMs, int holdMs, int settleMs, int delayMs);

 private:
  bool _scalePending = false;
  float _startScale = 0.1f;
  float _peakScale = 1.1f;
  int _growTime = 200;
  int _holdTime = 0;
  int _settleTime = 150;
  int _delay = 1;
};
