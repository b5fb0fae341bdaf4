#pragma once
// A reward piece: a coin that pops up over a target on the screen, flies to
// the HUD's coin meter with a turn and a fade, and adds itself to the meter;
// or, with its fall flag, a plain reward that drops off the bottom of the
// screen. The game that spawned it keeps it in its list until the piece
// reports its end; the piece is deleted once it has left its cast.
#include "stagekit2/members/CastMemberImage.h"

class Cast;
class ImageResource;
class MiniGame;
class MyScript;

class Piece : public CastMemberImage {
 public:
  // The piece's timed states.
  enum PieceState {
    kReachMeter = 102,
    kSettle = 103,
    kAddToMeter = 104,
    kFlight = 105,
    kWarp = 1001,
    kWarpHold = 1002,
    kWarpEnd = 1003,
    kFallen = 3000,
  };
  static constexpr int kPriority = 10;
  // Where a coin flies: the meter's corner of the screen.
  static constexpr int kMeterX = 160;
  static constexpr int kMeterY = -90;
  static constexpr int kFlightMs = 1200;
  static constexpr int kFlightEndMs = 1150;
  static constexpr int kFallMs = 1000;

  // Frame (0, 0) of picture at (0, 0) on cast, for MyScript's current game.
  // With ownsPicture the picture goes with the piece.
  Piece(MyScript* script, Cast* cast, ImageResource* picture, bool ownsPicture = false);

  void DoState(int state) override;

  void SetFall(bool on) { fall = on; }
  bool GetFall() const { return fall; }

 private:
  // The flight's perspective flip turns by this each period; the meter's
  // steps follow each other this fast.
  static constexpr float kFlipStep = -10.0f;
  static constexpr int kStepMs = 10;

  void Fly();
  void Fall();

  MyScript* script;
  MiniGame* game;
  bool fall = false;
};
