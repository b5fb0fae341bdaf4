/*
 * Runs the belt from one repeating timed state: DoState performs a Step in the current mode, then
 * books the next beat one period later. A step glides this member left, and OnMove lays the slices
 * out from its position and ticks the laps counter. Starting turns into running within one beat; a
 * flush runs until no slice is loaded, then makes a last move and stops. Pieces, laps and the
 * counter belong to the owner, which is called back for them. The slices and boxes live from the
 * constructor to RemoveAll, after which the belt must not be used.
 */
#include "tanglor3/shell/TreadMill.h"

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMillOwner.h"
#include "tanglor3/shell/TreadMillSlice.h"

namespace {

constexpr const char16_t* kSection = u"TreadMillSlice";
constexpr int kBackgroundLoops = 999;
constexpr int kBoxFirstMs = 10;
constexpr int kBoxEveryMs = 1000;
// A slice this far left is about to wrap round to the right end.
constexpr int kAboutToWrap = -100;
// The laps counter's pause after counting up: the blink, and its ends.
constexpr int kBlinkAt = -2;
constexpr int kPauseEndSlices = -20;
constexpr int kPauseEnd = -40;

}  // namespace

TreadMill::TreadMill(Cast* cast, TreadMillOwner* owner, ConfigFile* configFile)
    : CastMemberImage(cast), game(owner), config(configFile) {
  SetName(u"TreadMill");
  const int width = ConfigRange::Whole(config, kSection, u"width", 0);
  // The width must be above 0 because DropOnFreeSlice divides by it.
  if (!config || !config->ValueExists(kSection, u"width") || width <= 0) {
    DebugVar2(0, u"TreadMill: the slice width must be above 0 (read %d); 80 is used", width);
    sliceWidth = kDefaultWidth;
  } else {
    sliceWidth = width;
  }
  std::u16string sliceImage = u"0";
  std::u16string boxImage = u"0";
  if (config) {
    pos = ConfigRange::Position(config, kSection, u"pos", Pt(0, 0));
    boxPosUp = ConfigRange::Position(config, kSection, u"boxPosUp", Pt(0, 0));
    boxPosDown = ConfigRange::Position(config, kSection, u"boxPosDown", Pt(0, 0));
    sliceImage = ConfigRange::Text(config, kSection, u"imgName", ConfigFile::kNoDefault);
    boxImage = ConfigRange::Text(config, kSection, u"boxName", ConfigFile::kNoDefault);
  } else {
    DebugVar2(0, u"TreadMill: no configuration; the belt has no pictures");
  }
  for (int i = 0; i < kSlices; ++i) {
    slices[i] = new TreadMillSlice(cast, this, sliceImage);
    slices[i]->UseTransparency(false);
  }
  for (int j = 0; j < kBoxes; ++j) {
    boxes[j] = new Box(cast, this, boxImage, j);
    boxes[j]->UseTransparency(false);
    boxes[j]->Hide();
    // The gap splits the boxes into two groups of four: boxes 0 to 3 stand 0 to 225 pixels from
    // boxPosDown.x, boxes 4 to 7 stand 460 to 685 from it.
    const int x = boxPosDown.x + kBoxSpacing * j + (j >= kBoxes / 2 ? kBoxGap : 0);
    boxes[j]->Move(x, boxPosDown.y, false);
  }
  // The mode is still kStopped, so beats pass without effect until SetMode picks another one.
  ChangeState(kBeat, kFirstBeatMs);
}

// ---------------------------------------------------------------- the game's calls

void TreadMill::SetMode(int newMode, int newCountTarget) {
  mode = newMode;
  // Above 0 it makes TickCounter count the laps up, below 0 it times the pause after that, and at
  // 0 the belt's steps count laps again.
  countTarget = newCountTarget;
  // A flush waits for the beat already booked, so the glide under way keeps its full period.
  if (newMode != kFlushing) ChangeState(kBeat, kPausedRetryMs);
}

void TreadMill::Reset(int, int newPeriod) {
  ClearAll();
  mode = kStopped;
  Move(kResetX, pos.y, true);
  SetPeriod(newPeriod);
  // A grid puzzle before this one hid them.
  for (TreadMillSlice* slice : slices) slice->Show();
  const bool showBoxes = game && game->GetGameStyle() == GameStyle::kBoxes;
  for (Box* box : boxes) box->Show(showBoxes);
}

void TreadMill::SetPeriod(int ms) {
  if (ms < 1) DebugVar2(0, u"TreadMill: a step time of %d ms is raised to 1", ms);
  period = std::max(ms, 1);
}

void TreadMill::ClearAll() {
  for (TreadMillSlice* slice : slices) slice->Release();
  for (Box* box : boxes) {
    box->Detach();
    box->ChangeState(Box::kSink, kPausedRetryMs);
  }
}

void TreadMill::RemoveAll() {
  // Read before anything goes, since the belt itself is among the members that leave.
  Cast* owner = GetCast();
  auto leave = [owner](CastMember* member) {
    if (owner)
      owner->SafeDelete(member);
    else
      delete member;
  };
  for (TreadMillSlice*& slice : slices) {
    leave(slice);
    slice = nullptr;
  }
  for (Box*& box : boxes) {
    leave(box);
    box = nullptr;
  }
  // Last, because without a cast this deletes the belt at once; nothing may touch its fields
  // afterwards.
  leave(this);
}

void TreadMill::HideSlices() {
  for (TreadMillSlice* slice : slices) slice->Hide();
}

int TreadMill::CountLoadedSlices() {
  int n = 0;
  for (TreadMillSlice* slice : slices) n += slice->GetPiece() != nullptr;
  return n;
}

bool TreadMill::MatchOnSlices(TanglorPiece* piece) {
  if (!piece) return false;
  for (TreadMillSlice* slice : slices) {
    TanglorPiece* riding = slice->GetPiece();
    if (!riding || riding->MatchKey() != piece->MatchKey()) continue;
    // One call takes one piece: if slices 3 and 9 both match, slice 9 keeps its own.
    if (game) game->MatchSlicePiece(piece, riding);
    slice->Release();
    return true;
  }
  return false;
}

void TreadMill::PlaceOnSlice(TanglorPiece* piece, int index) {
  TreadMillSlice* slice = GetSlice(index);
  if (!slice || !piece) return;
  slice->Attach(piece, 0);
  if (game && game->BeltAnimated()) return;
  // A belt that stands still never moves the piece onto its slice: place it now.
  piece->ScaleToFit(TreadMillSlice::kPieceSize, 0);
  // Centres the piece on the slice, which is why it is fitted to its riding size first: a piece 60
  // wide on an 80 wide slice at 400 goes to 410, plus the offset.
  piece->Move(slice->GetX() + slice->GetW() / 2 - piece->GetW() / 2 + TreadMillSlice::kPieceOffsetX,
              slice->GetY() + slice->GetH() / 2 - piece->GetH() / 2, false);
}

void TreadMill::DropOnFreeSlice(TanglorPiece* piece, int flightTime) {
  if (!piece) return;
  piece->MoveTo(kWrapX, 0, kDropGlideMs);
  // Finds where to begin near the right end. With the belt at 200, (1040 - 200) / 80 gives 10, and
  // the first candidate is slice 9, standing at 920. At 1000 the result is 0, so the search begins
  // with slice 14, also at 920.
  int i = (kWrapX - std::min(GetX(), kWrapX)) / sliceWidth;
  if (i < 1 || i > kSlices - 1) i = kSlices;
  // Every slice is a candidate once, from the right end leftwards.
  for (int tries = 0; tries < kSlices; ++tries, --i) {
    // The second remainder keeps the index in range once i - 1 falls below 0: -1 becomes 14.
    const int candidate = ((i - 1) % kSlices + kSlices) % kSlices;
    if (slices[candidate]->GetPiece()) continue;
    slices[candidate]->Attach(piece, flightTime);
    return;
  }
  DebugVar2(0, u"TreadMill: every slice is loaded; the dropped piece goes back to the game");
  if (!game) return;
  // The last pair's piece would have asked for the solved check as it landed.
  const bool check = piece->checkOnLanding != 0;
  game->ReleasePiece(piece);
  if (check) game->CheckSolved();
}

void TreadMill::PutInBox(int index, TanglorPiece* piece) {
  Box* box = GetBox(index);
  if (!box) return;
  if (TanglorPiece* held = box->GetPiece(); held && game) game->ReleasePiece(held);
  box->Detach();
  box->Attach(piece);
}

void TreadMill::BoxReady(int index) {
  if (game) game->FillBox(index);
}

void TreadMill::ShuffleOne() {
  // Slices 7 to 11 lie under the middle of the board, out of the picture's way.
  auto draw = [] {
    // Ten draws for ten slices: 0 to 6 stand as they are, and 7, 8 and 9 become 12, 13 and 14.
    int n = RuntimeRandom::Next() % 10;
    if (n > 6) n += 5;
    return n;
  };
  const int a = draw();
  int b = draw();
  while (b == a) b = draw();
  if (slices[b]->GetPiece()) slices[b]->SwallowAtRandom();
  // The target slice is checked before a piece is asked for, so no piece is taken from the feed
  // without a place to go.
  if (slices[a]->GetPiece() || !game) return;
  if (TanglorPiece* piece = game->NextFeedPiece()) PlaceOnSlice(piece, a);
}

// Shortens the step by 100 ms down to a floor of 100: 250 becomes 150, then 100, and stays there.
void TreadMill::SpeedUp() { period = std::max(period - kSpeedUpMs, kFastestPeriod); }

// ---------------------------------------------------------------- the beat

void TreadMill::DoState(int state) {
  if (game && game->BeltPaused()) {
    // Asks again with the same state and leaves the mode alone, so the belt carries on where it
    // was when the pause ends.
    ChangeState(state, kPausedRetryMs);
    return;
  }
  if (state != kBeat) return;
  Step(mode);
  // Read after Step, which may have shortened the period: the next beat is then due just as the
  // glide that Step began ends.
  ChangeState(kBeat, period);
}

void TreadMill::Step(int stepMode) {
  switch (stepMode) {
    case kStarting:
      Sound::Play(u"TREADMILL_START");
      if (game && game->BeltSoundOn())
        backgroundChannel = Sound::Play(u"TREADMILL_BACKGROUND", kBackgroundLoops, nullptr, -1, 1);
      Step(kRunning);
      mode = kRunning;
      // The boxes fill one after another, a second apart: box 0 after 10 ms, box 7 after 7010 ms.
      if (game && game->GetGameStyle() == GameStyle::kBoxes)
        for (int k = 0; k < kBoxes; ++k) boxes[k]->ChangeState(Box::kFill, kBoxFirstMs + kBoxEveryMs * k);
      break;
    case kFlushing:
      SpeedUp();
      Step(kRunning);
      // The emptying beat still moves the belt; the next one makes the last move and the one after
      // plays the stop sound.
      if (CountLoadedSlices() == 0) mode = kLastFlush;
      break;
    case kLastFlush:
      SpeedUp();
      Move1();
      mode = kStopping;
      break;
    case kStopping:
      if (backgroundChannel >= 0) Channel::StopChannel(backgroundChannel);
      backgroundChannel = -1;
      Sound::Play(u"TREADMILL_STOP");
      mode = kStopped;
      break;
    case kRunning:
      Move1();
      break;
    default:
      break;
  }
}

void TreadMill::Move1() {
  // Takes one step left and snaps to multiples of 80 counted from -200: from 335 the belt goes to
  // 200, then to 120.
  int t = ((GetX() + 200 - sliceWidth) / kStep) * kStep - 200;
  if (t <= kLeftmost) {
    // From -120 the next stop would be -200, so the belt jumps to 1080 first. That is 15 slices of
    // 80 further right, so each slice keeps its place on the screen.
    Move(kJumpX, pos.y, true);
    t = kJumpTarget;
  }
  MoveTo(t, pos.y, period);
  // Laps are not counted down while the counter is still counting up or pausing.
  if (countTarget == 0 && game) game->LapStep();
  const bool animated = game && game->BeltAnimated();
  for (int i = 0; i < kSlices; ++i) {
    TreadMillSlice* slice = slices[i];
    // A slice standing at -120 slides to -159 and then reappears at 1040, so a piece given to it
    // here comes in from the right.
    if (slice->GetX() < kAboutToWrap) {
      if (animated) game->FeedPiece(i);
      slice->SetFrame(RuntimeRandom::Next() % 100 == 1 ? 1 : 0, 0);
    }
    // A belt without animation asks for a piece once a step, with -1 in place of a slice index.
    if (!animated && i == 0 && game) game->FeedPiece(-1);
  }
}

// ---------------------------------------------------------------- moving the slices

void TreadMill::OnMove(int x, int y, bool) {
  // placeAll starts at 1, so the slices are laid out once even when the belt is not animated.
  if ((game && game->BeltAnimated()) || placeAll) {
    for (int i = 0; i < kSlices; ++i) {
      int sx = x + i * sliceWidth;
      // One subtraction is enough: at 1080 slice 14 would stand at 2200 and comes to 1000.
      if (sx > kWrapX) sx -= kSlices * sliceWidth;
      slices[i]->Move(sx, y, true);
    }
  }
  placeAll = 0;
  TickCounter();
}

void TreadMill::TickCounter() {
  if (countTarget == 0 || !game) return;
  // Several moves within the same 25 ms count as one tick. Ticks come from OnMove, so the counter
  // waits while the belt stands still.
  const unsigned int tick = GetCurTime() / kTickMs;
  if (tick == lastTick) return;
  lastTick = tick;
  const GameStyle style = game->GetGameStyle();
  if (countTarget > 0) {
    const int step = 1 + RuntimeRandom::Next() % (style == GameStyle::kSlices ? 20 : 10);
    // The last step is cut to the target: with 95 laps, a step of 8 and a target of 100 the
    // counter shows 100, and -1 begins the pause.
    const int laps = std::min(game->GetLapsLeft() + step, countTarget);
    game->SetCountdown(laps);
    if (laps >= countTarget) countTarget = -1;
    return;
  }
  --countTarget;
  if (countTarget == kBlinkAt) game->BlinkCounter(kBlinks);
  // The pause lasts 19 ticks in the slices style and 39 in the others, roughly half a second and
  // one second while the belt keeps moving.
  if ((countTarget == kPauseEndSlices && style == GameStyle::kSlices) || countTarget == kPauseEnd) countTarget = 0;
}
