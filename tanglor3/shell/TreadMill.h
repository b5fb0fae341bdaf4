#pragma once
// The main puzzle's conveyor below the play area: an invisible member that
// glides left one step at a time and drags fifteen visible slices with it,
// wrapping them round at the screen's edge so the belt looks endless. Pieces
// ride the slices (the slices style) or sit in eight boxes that rise from
// below the belt and sink again (the boxes style). At a puzzle's end the belt
// speeds up until it is empty, then stops; while laps are handed back it
// counts the lap counter up.
//
// The belt lives on its game's cast from the game's construction until the
// game clears its pieces for good (RemoveAll), and calls the game back
// through TreadMillOwner.
#include <array>
#include <string>

#include "stagekit2/base/Pt.h"
#include "stagekit2/members/CastMemberImage.h"

class Box;
class Cast;
class ConfigFile;
class TanglorPiece;
class TreadMillOwner;
class TreadMillSlice;

class TreadMill : public CastMemberImage {
 public:
  static constexpr int kSlices = 15;
  static constexpr int kBoxes = 8;
  // The step arithmetic's slice width (only a width of 80 wraps seamlessly).
  static constexpr int kStep = 80;
  static constexpr int kDefaultWidth = 80;
  static constexpr int kResetX = 335;
  // The belt jumps back here when a step would take it past kLeftmost.
  static constexpr int kJumpX = 1080;
  static constexpr int kJumpTarget = 1000;
  static constexpr int kLeftmost = -200;
  // A slice beyond kWrapX goes round to the left end.
  static constexpr int kWrapX = 1040;
  static constexpr int kFirstBeatMs = 800;
  static constexpr int kPausedRetryMs = 10;
  static constexpr int kFastestPeriod = 100;
  static constexpr int kSpeedUpMs = 100;
  // Box j stands at boxPosDown.x + 75 j, the right four kBoxGap further.
  static constexpr int kBoxSpacing = 75;
  static constexpr int kBoxGap = 160;
  // A piece dropped onto the belt first heads for the belt's right end.
  static constexpr int kDropGlideMs = 924;
  // The laps counter moves at most once per this many ms.
  static constexpr int kTickMs = 25;

  enum Mode { kStopped = 0, kRunning = 1, kFlushing = 2, kLastFlush = 3, kStopping = 4, kStarting = 5 };
  enum BeltState { kBeat = 10 };

  // Reads section "TreadMillSlice" of config; builds the slices and the boxes.
  TreadMill(Cast* cast, TreadMillOwner* game, ConfigFile* config);

  // ---- what the game calls ----
  // Stores both; every mode but the flush beats again in 10 ms.
  void SetMode(int newMode, int newCountTarget);
  // Empty, stopped, back at x 335, stepping every period ms; boxes shown in the boxes style.
  void Reset(int ignored, int newPeriod);
  // Slices and boxes forget their pieces (the boxes sink); the pieces stay the game's.
  void ClearAll();
  // The slices, the boxes and the belt itself leave the stage for good.
  void RemoveAll();
  void HideSlices();
  int CountLoadedSlices();
  // The first slice (by index) whose piece matches: the game is told, the
  // slice forgets its piece.
  bool MatchOnSlices(TanglorPiece* piece);
  // Slice index takes the piece without a flight.
  void PlaceOnSlice(TanglorPiece* piece, int index);
  // The piece rides away on a free slice near the belt's right end; with
  // every slice loaded it goes back to the game.
  void DropOnFreeSlice(TanglorPiece* piece, int flightTime);
  // Box index takes the piece (the game releases one it held before).
  void PutInBox(int index, TanglorPiece* piece);
  void BoxReady(int index);
  // Without belt animation: one slice gives its piece up, another may take one.
  void ShuffleOne();
  void SpeedUp();
  // One beat of the state machine in the given mode.
  void Step(int stepMode);
  // The step time; never below 1 ms.
  void SetPeriod(int ms);

  // ---- the member ----
  void DoState(int state) override;
  void OnMove(int x, int y, bool animated) override;

  // ---- what the slices, the boxes and tests read ----
  TreadMillOwner* GetOwner() const { return game; }
  TreadMillSlice* GetSlice(int i) const { return i >= 0 && i < kSlices ? slices[i] : nullptr; }
  Box* GetBox(int i) const { return i >= 0 && i < kBoxes ? boxes[i] : nullptr; }
  int GetMode() const { return mode; }
  int GetPeriod() const { return period; }
  int GetCountTarget() const { return countTarget; }
  int GetSliceWidth() const { return sliceWidth; }
  int GetBeltY() const { return pos.y; }
  Pt GetBoxPosUp() const { return boxPosUp; }
  Pt GetBoxPosDown() const { return boxPosDown; }
  int GetBackgroundChannel() const { return backgroundChannel; }

 private:
  // The laps counter blinks this often in its pause after counting up.
  static constexpr int kBlinks = 3;

  // One move step of the belt.
  void Move1();
  // The laps counter's animation, at most once per tick.
  void TickCounter();

  TreadMillOwner* game;
  ConfigFile* config;
  int backgroundChannel = -1;
  int placeAll = 1;
  std::array<TreadMillSlice*, kSlices> slices{};
  std::array<Box*, kBoxes> boxes{};
  unsigned int lastTick = 0;
  int sliceWidth = kDefaultWidth;
  Pt pos;
  Pt boxPosUp;
  Pt boxPosDown;
  int mode = kStopped;
  int period = kFirstBeatMs;
  int countTarget = 0;
};
