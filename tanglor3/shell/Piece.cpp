/*
 * Drives a reward piece as a chain of timed states, in which DoState performs one step and
 * schedules the next through ChangeState. Entering kFlight picks one of two paths: the flight ends
 * by handing the piece to the game's AddCoin, the fall by handing it to RemovePiece. A separate
 * warp chain reports nothing to the game when it ends.
 */
#include "tanglor3/shell/Piece.h"

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyScript.h"

namespace {

// Image transforms: a perspective flip while flying, a centre warp on call.
constexpr int kFlip = 4;
constexpr int kWarp = 6;
constexpr float kFlipStart = 5.0f;
constexpr int kFlipPeriodMs = 30;
constexpr int kFlipSettleMs = 200;
constexpr float kFlightScale = 0.25f;
constexpr unsigned int kFlightFadeMs = 1500;
constexpr float kWarpStep = 3.0f;
constexpr int kWarpPeriodMs = 20;
constexpr int kWarpMs = 3000;
constexpr int kWarpHoldMs = 500;

// A fall lands left or right of the middle, off the bottom of the screen.
constexpr int kLeftLanding = 256;
constexpr int kRightLanding = 768;
constexpr int kFallBottom = 768;
constexpr int kFallPriority = 2;
constexpr float kFallScale = 0.5f;

}  // namespace

// The game is read from the script once, here, so the piece reports to the game current at its
// creation even if the script moves on.
Piece::Piece(MyScript* script, Cast* cast, ImageResource* picture, bool ownsPicture)
    : CastMemberImage(cast, new Image(picture, 0, 0, ownsPicture, false), 0, 0, kPriority, true),
      script(script),
      game(script ? script->GetCurrentGame() : nullptr) {
  SetName(u"Piece");
  DeleteOnRemovedFromCast(true);
}

void Piece::DoState(int state) {
  switch (state) {
    case kFlight:
      // The flag is read only as this state runs, so SetFall must come before it.
      if (fall)
        Fall();
      else
        Fly();
      break;
    case kReachMeter:
      // The turn back takes 200 ms, but the states don't wait for it: the coin counts 20 ms from
      // here.
      TransformTo(kFlip, 0.0f, kFlipSettleMs, nullptr, -1);
      ChangeState(kSettle, kStepMs);
      break;
    case kSettle:
      ChangeState(kAddToMeter, kStepMs);
      break;
    case kAddToMeter:
      if (game) game->AddCoin(this);
      break;
    case kWarp:
      Transform(kWarp, kWarpStep, kWarpPeriodMs, -1);
      ChangeState(kWarpHold, kWarpMs);
      break;
    // The warp keeps running through the hold and stops at kWarpEnd, 3500 ms after it began.
    case kWarpHold:
      ChangeState(kWarpEnd, kWarpHoldMs);
      break;
    case kWarpEnd:
      StopTransform(kWarp, true);
      SetTransform(kWarp, 0.0f, -1);
      break;
    case kFallen:
      if (game) game->RemovePiece(this);
      break;
    default:
      break;
  }
}

void Piece::Fly() {
  Sound::Play(u"COIN_START");
  MoveTo(kMeterX, kMeterY, kFlightMs, TT_LINEAR, 1.0f, 100);
  ScaleTo(kFlightScale, kFlightMs, nullptr);
  FadeHide(kFlightFadeMs, nullptr);
  SetTransform(kFlip, kFlipStart, -1);
  Transform(kFlip, kFlipStep, kFlipPeriodMs, -1);
  // Fires 50 ms before the 1200 ms move ends and 350 ms before the fade does.
  ChangeState(kReachMeter, kFlightEndMs);
  // In front of the meter as it arrives.
  if (game) LockPriority(game->GetCoinMeterPriority() - 1);
}

void Piece::Fall() {
  // Half the width is taken off so the middle meets the landing point: a piece 64 wide goes to x
  // 224 or 736.
  const int x = (RuntimeRandom::Next() % 2 == 0 ? kLeftLanding : kRightLanding) - GetW() / 2;
  SetPriority(kFallPriority, false);
  SetPriority(kFallPriority, false);
  MoveTo(x, kFallBottom, kFallMs, Pt(x, 0), TT_LINEAR, 1.0f, 100);
  ScaleTo(kFallScale, kFallMs, nullptr);
  ChangeState(kFallen, kFallMs);
}
