#pragma once
// One segment of the main puzzle's conveyor. The belt moves it; a piece that
// rides on it flies in, lands (with a sound 200 ms before), jitters now and
// then near the belt's left end and is swallowed when the slice wraps round.
#include "stagekit2/members/CastMemberImage.h"

class Cast;
class TanglorPiece;
class TreadMill;

class TreadMillSlice : public CastMemberImage {
 public:
  static constexpr int kPriority = 7;
  // A riding piece is fitted to this size, and lies this far right of the slice's centre.
  static constexpr int kPieceSize = 72;
  static constexpr int kPieceOffsetX = 14;
  // The landing sound plays this long before the flight ends.
  static constexpr int kAttachSoundLeadMs = 200;

  // On the belt, showing image (two frames: plain and marked), off the stage at first.
  TreadMillSlice(Cast* cast, TreadMill* treadMill, const std::u16string& image);

  // Takes the piece: it flies in over flightTime, or (0) is placed at the
  // slice's next move. A piece already riding is swallowed first.
  void Attach(TanglorPiece* newPiece, int flightTime);
  // Forgets the piece (the piece itself is left alone).
  void Release() { piece = nullptr; }
  // Gives the piece up: at the belt's end, or at random (the belt standing still).
  void Swallow();
  void SwallowAtRandom();

  void OnMove(int x, int y, bool animated) override;
  // Runs no configured animation.
  void DoState(int state) override {}

  TanglorPiece* GetPiece() const { return piece; }
  int GetPhase() const { return phase; }
  int GetJitter() const { return jitter; }
  int GetFlightTime() const { return flightTime; }

 private:
  void GiveUp(int pieceState);
  // Where the piece's top-left lies on this slice at (x, y).
  int PieceX(int x);
  int PieceY(int y);

  TreadMill* treadMill;
  TanglorPiece* piece = nullptr;
  int flightTime = 0;
  unsigned int flightStart = 0;
  int jitter = 0;
  // 1 flying (the landing sound still to play), -1 flying (played), 0 riding.
  int phase = 0;
};
