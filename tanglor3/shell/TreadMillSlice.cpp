/*
 * Carries one piece along the belt. Attach starts the flight, and progress then happens inside
 * OnMove: while phase is not 0 it steers the piece toward the slice and times the landing, and at
 * phase 0 it keeps the piece on the slice. Passing the left end, or being given another piece,
 * swallows the one it holds and leaves the slice empty.
 */
#include "tanglor3/shell/TreadMillSlice.h"

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillOwner.h"

namespace {

constexpr int kOffStage = -200;
constexpr int kParked = -300;
constexpr int kGiveUpDelayMs = 10;
constexpr int kSuckSounds = 4;
// Near the belt's left end a riding piece may jitter; off its end it is swallowed.
constexpr int kJitterFrom = 1;
constexpr int kJitterTo = 29;
constexpr int kStillLeft = 0;
constexpr int kStillRight = 30;
constexpr int kSwallowFrom = -99;
constexpr int kSwallowTo = -1;
constexpr int kJitterChance = 100;

}  // namespace

TreadMillSlice::TreadMillSlice(Cast* cast, TreadMill* owner, const std::u16string& image)
    : CastMemberImage(cast, image, kOffStage, kOffStage, kPriority, false), treadMill(owner) {
  SetName(u"TreadMillSlice");
}

int TreadMillSlice::PieceX(int x) {
  return x + GetW() / 2 - piece->GetW() / 2 + kPieceOffsetX;
}

int TreadMillSlice::PieceY(int y) {
  return y + GetH() / 2 - piece->GetH() / 2;
}

void TreadMillSlice::Attach(TanglorPiece* newPiece, int time) {
  if (!newPiece) return;
  if (piece) Swallow();
  piece = newPiece;
  flightTime = time;
  phase = 1;
  flightStart = GetCurTime();
  piece->onSlice = 1;
  piece->SetPriority(GetPriority() - 2, false);
  piece->ScaleToFit(kPieceSize, time);
  if (time != 0) return;
  piece->placedAtOnce = 1;
  phase = 0;
  piece->Move(kParked, kParked, false);
}

void TreadMillSlice::Swallow() { GiveUp(TanglorPiece::kSwallowed); }
void TreadMillSlice::SwallowAtRandom() { GiveUp(TanglorPiece::kSwallowedAtRandom); }

void TreadMillSlice::GiveUp(int pieceState) {
  if (!piece) return;
  Sound::Play(Text::Format(u"TREADMILL_SUCK_IN%d", 1 + RuntimeRandom::Next() % kSuckSounds));
  piece->ChangeState(pieceState, kGiveUpDelayMs);
  piece->swallowed = 1;
  piece = nullptr;
}

void TreadMillSlice::OnMove(int x, int y, bool) {
  if (!piece) return;
  if (phase != 0) {
    const unsigned int elapsed = GetCurTime() - flightStart;
    // A flight shorter than 200 ms lands without this sound. Phase -1 keeps it from playing twice.
    if (phase == 1 && flightTime >= kAttachSoundLeadMs &&
        elapsed >= static_cast<unsigned int>(flightTime - kAttachSoundLeadMs)) {
      Sound::Play(u"TREADMILL_ATTACH");
      phase = -1;
    }
    if (elapsed >= static_cast<unsigned int>(flightTime)) {
      phase = 0;
      if (piece->checkOnLanding && treadMill->GetOwner()) treadMill->GetOwner()->CheckSolved();
      return;
    }
    // The aim point starts to the right and closes in: with 500 ms left the piece heads 100 pixels
    // right of its place, in a move of 250 ms.
    const int r = flightTime - static_cast<int>(elapsed);
    piece->MoveTo(PieceX(x) + r / 5, PieceY(y), r / 2);
    return;
  }
  if (x > kStillRight || x < kStillLeft) jitter = 0;
  // At a period of 1000 a move has a 100 in 1000 chance of a new offset from -3 to 3; otherwise
  // the last one is kept.
  if (x >= kJitterFrom && x <= kJitterTo && RuntimeRandom::Next() % treadMill->GetPeriod() < kJitterChance)
    jitter = RuntimeRandom::Next() % 7 - 3;
  piece->Move(PieceX(x), PieceY(y) + jitter, false);
  if (x >= kSwallowFrom && x <= kSwallowTo) Swallow();
}
