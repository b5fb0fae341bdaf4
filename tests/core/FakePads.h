#pragma once
// Game pads that a test sets by hand, on a clock the test steps.
#include <optional>

#include "stagekit2/platform/GamePad.h"

class FakePads : public GamePadBackend {
 public:
  bool openResult = true;
  uint32_t now = 5000;
  std::optional<GamePadState> pads[4];
  GamePadVibration sent;
  int setStateCalls = 0;

  bool Open() override { return openResult; }
  void Close() override {}
  long GetState(int index, GamePadState& state) override {
    if (index < 0 || index > 3 || !pads[index]) return kNotConnected;
    state = *pads[index];
    return 0;
  }
  long SetState(int, const GamePadVibration& v) override {
    sent = v;
    ++setStateCalls;
    return 0;
  }
  uint32_t Ticks() override { return now; }

  // Changes what the pad reports, with a new packet number as a real pad would.
  void Set(int index, GamePadState s) {
    s.packetNumber = pads[index] ? pads[index]->packetNumber : 0;
    const GamePadState old = pads[index].value_or(GamePadState{});
    const bool same = s.buttons == old.buttons && s.leftTrigger == old.leftTrigger &&
                      s.rightTrigger == old.rightTrigger && s.thumbLX == old.thumbLX && s.thumbLY == old.thumbLY &&
                      s.thumbRX == old.thumbRX && s.thumbRY == old.thumbRY;
    if (!same) ++s.packetNumber;
    pads[index] = s;
  }
};
