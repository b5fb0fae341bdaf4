// Reward pieces: coins that fly from a target to the HUD's coin meter (five
// make a hint) or fall off the screen, the time bonus that turns the
// countdown's last seconds into coins, and the snapshot piece.
#include <algorithm>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/Piece.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TakeOff.h"

namespace {

// Picture numbers from here on name picture (number - 10001), unscaled.
constexpr int kPlainPicture = 10000;
constexpr int kPlainPictureBase = 10001;
constexpr float kInTargetScale = 0.3395349f;
constexpr float kOnTargetScale = 0.2f;
constexpr unsigned int kPopInMs = 200;
constexpr int kCoinsPerHint = 5;

// The time bonus's banner, pulses and coins.
constexpr int kBannerDrop = 135;
constexpr unsigned int kBannerFadeMs = 500;
constexpr double kBannerPulse = 2.5;
constexpr double kCountdownPulse = 2.0;
constexpr int kBonusCoinDrop = 75;
constexpr float kBonusCoinScale = 0.3f;
constexpr int kBonusStepMs = 100;
constexpr int kBonusEndMs = 1000;
constexpr int kTimerBonusFadeMs = 500;

// The snapshot: a square this big, this far left of and above its point.
constexpr int kSnapshotSize = 100;
constexpr int kSnapshotLeft = 60;
constexpr int kSnapshotUp = 150;

// member's centre on other's.
void CentreOn(CastMember* member, CastMember* other) {
  member->Move(other->GetX() + (other->GetW() - member->GetW()) / 2,
               other->GetY() + (other->GetH() - member->GetH()) / 2, true);
}

// A piece let go past the right or bottom edge comes back this far inside.
constexpr int kBackInside = 50;

}  // namespace

// Pulls a piece's position back when it is too far off the screen. On the left and top, half the
// piece may hang outside: with w = 40, an x of -30 becomes -20.
Pt MiniGame::KeepOnScreen(int x, int y, int w, int h) {
  x = std::max(x, -w / 2);
  y = std::max(y, -h / 2);
  // The test looks at the piece's left edge, so a piece that only overlaps the right border keeps
  // its place, and so does one exactly at kScreenW.
  if (x > MyFramework::kScreenW) x = MyFramework::kScreenW - kBackInside;
  if (y > MyFramework::kScreenH) y = MyFramework::kScreenH - kBackInside;
  return Pt(x, y);
}

// Short form for the usual coin: it may fall, and it starts at the default scale.
Piece* MiniGame::SpawnPiece(CastMember* target, int picture, int delay, bool inTarget) {
  return SpawnPiece(target, picture, delay, inTarget, true, kCoinScaleTenths);
}

// Starts a piece in one of three ways: inside its target, over it after a delay, or at once in its
// place. The new piece joins the pieces list, which RemovePiece and RemoveAllPieces work from.
// Without a target nothing is made and the result is null.
Piece* MiniGame::SpawnPiece(CastMember* target, int picture, int delay, bool inTarget, bool fall, int scaleTenths) {
  if (!target) return nullptr;
  // Only a delayed piece outside its target leaves the target showing, since the piece fades in
  // over it.
  if (delay == 0 || inTarget) target->Hide();
  // Picture 10003 is plain and asks GetCoinImage for picture 2; a number below 10000 is passed on
  // as it is.
  const bool plain = picture >= kPlainPicture;
  auto* piece = new Piece(myScript, cast, myScript->GetCoinImage(plain ? picture - kPlainPictureBase : picture));
  piece->SetFall(fall);
  pieces.push_back(piece);
  if (inTarget) {
    CentreOn(piece, target);
    piece->LockPriority(target->GetPriority() + 1);
    piece->SetScale(kInTargetScale, 0);
    if (delay != 0)
      piece->ChangeState(Piece::kFlight, delay);
    else
      piece->DoState(Piece::kFlight);
  } else if (delay != 0) {
    CentreOn(piece, target);
    // The scale comes in tenths, so 3 gives 0.3.
    piece->SetScale(scaleTenths * 0.1f, 0);
    // Hidden first, so that FadeShow brings the piece in from nothing.
    piece->Hide();
    piece->FadeShow(kPopInMs, 255, nullptr);
    piece->LockPriority(target->GetPriority() + 1);
    piece->ChangeState(Piece::kFlight, delay);
  } else {
    if (plain) {
      // A plain piece takes over the target's top left corner and keeps its own size.
      piece->Move(target->GetX(), target->GetY(), true);
    } else {
      CentreOn(piece, target);
      piece->SetScale(kOnTargetScale, 0);
    }
    piece->DoState(Piece::kFlight);
  }
  return piece;
}

// Counts a coin that reached the meter. With posHints at 3 the meter stops at 4; with 4 the fifth
// coin adds a hint and the count returns to 0. Without playerStats each coin counts as the first.
void MiniGame::AddCoin(Piece* piece) {
  Sound::Play(u"ONE_COIN");
  int coins = (playerStats ? playerStats->posHints : 0) + 1;
  if (coins >= kCoinsPerHint) {
    // The meter empties as its coins turn into a hint.
    if (hud.coinTop) {
      hud.coinTop->NewFrameSequence(u"5-5,4,3,2,1,0");
      hud.coinTop->Loop(10, 1, 0, 0);
    }
    SetHints(clocks.hints + 1);
    Sound::Play(u"COIN_DUMP");
    coins = 0;
  } else if (hud.coinTop) {
    hud.coinTop->StopLooping(coins);
  }
  if (playerStats) {
    playerStats->posHints = coins;
    // Saved only when a hint was made, and only now: SetHints has already put the new count in
    // curHints and posHints is back at 0.
    if (coins == 0) playerStats->SaveHints();
  }
  RemovePiece(piece);
}

void MiniGame::RemovePiece(Piece* piece) {
  auto it = std::find(pieces.begin(), pieces.end(), piece);
  // A piece that is not in the list is left alone, so a second call for the same piece does
  // nothing.
  if (it == pieces.end()) return;
  pieces.erase(it);
  TakeOff(piece);
}

void MiniGame::RemoveAllPieces() {
  std::vector<Piece*> leaving;
  // The list is emptied before the first TakeOff, so a RemovePiece call made meanwhile finds
  // nothing and cannot disturb the loop.
  leaving.swap(pieces);
  for (Piece* piece : leaving) TakeOff(piece);
  // The snapshot is never put in pieces, so it has to be taken off separately.
  if (rewards.snapshot) TakeOff(rewards.snapshot);
  rewards.snapshot = nullptr;
}

int MiniGame::GetCoinMeterPriority() { return hud.coinTop ? hud.coinTop->GetPriority() : 0; }

// Copies a 100 by 100 square of the canvas into an image of its own. A snapshotPoint of (200, 300)
// copies from (140, 150).
Piece* MiniGame::TakeSnapshot(Canvas* canvas) {
  if (!canvas) return nullptr;
  auto* copy = new ImageResource(1, 1, kSnapshotSize, kSnapshotSize, Canvas::kOwnPixelFormat, false);
  Rectangle from(static_cast<short>(rewards.snapshotPoint.x - kSnapshotLeft),
                 static_cast<short>(rewards.snapshotPoint.y - kSnapshotUp), kSnapshotSize, kSnapshotSize);
  Rectangle to(0, 0, kSnapshotSize, kSnapshotSize);
  copy->RawBlit(to, *canvas, from);
  copy->RebuildAllFrames();
  // One snapshot is kept at a time; the earlier one leaves before its pointer is replaced.
  if (rewards.snapshot) TakeOff(rewards.snapshot);
  rewards.snapshot = new Piece(myScript, cast, copy, true);
  return rewards.snapshot;
}

// ---------------------------------------------------------------- the time bonus

void MiniGame::AwardTimeBonusStep() {
  // Each call puts out one coin, then asks miniScript for kTimeBonus again, or for kTimeBonusEnd
  // once n coins are out. Returning here schedules neither.
  if (!rules.countdownEnabled || !hud.line1) return;
  const int k = rewards.bonusAwarded;
  const int n = rewards.bonusPieces;
  if (k == 1 && hud.timerBonus) {
    CentreOn(hud.timerBonus, hud.line1);
    hud.timerBonus->MoveRel(0, kBannerDrop);
    hud.timerBonus->FadeShow(kBannerFadeMs, 255, nullptr);
    hud.timerBonus->SetBlinkByScaling(kBannerPulse);
    hud.timerBonus->Blink(2, 500);
    hud.line1->SetBlinkByScaling(kCountdownPulse);
    hud.line1->Blink(n / 2 + 1, 200);
  }
  auto* coin = new Piece(myScript, cast, myScript->GetCoinImage(k));
  pieces.push_back(coin);
  coin->SetFall(false);
  coin->SetScale(kBonusCoinScale, 0);
  CentreOn(coin, hud.line1);
  // Spreads the coins evenly about the countdown's centre: with n = 5, k from 0 to 4 gives -40,
  // -20, 0, 20 and 40.
  coin->MoveRel(20 * k - (10 * n - 10), kBonusCoinDrop);
  coin->LockPriority(hud.line1->GetPriority() - 1);
  // Later coins wait less, so the last one out leaves first: with n = 5, coin 0 waits 2850 ms and
  // coin 4 waits 650 ms.
  coin->ChangeState(Piece::kFlight, (n - k) * 550 + 100);
  rewards.bonusAwarded = k + 1;
  // Ten seconds go with each coin: with n = 5 the countdown reads 40 after coin 0 and 0 after coin
  // 4.
  SetTimeLeft(10 * (n - rewards.bonusAwarded));
  if (rewards.bonusAwarded < n)
    miniScript->ChangeState(kTimeBonus, kBonusStepMs);
  else
    miniScript->ChangeState(kTimeBonusEnd, kBonusEndMs);
}

void MiniGame::FadeOutTimerBonus() {
  if (hud.timerBonus) hud.timerBonus->FadeOut(0, kTimerBonusFadeMs, nullptr);
}
