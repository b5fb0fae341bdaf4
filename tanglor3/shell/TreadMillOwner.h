#pragma once
// What the main puzzle's conveyor asks of the game that owns it. The belt
// feeds, matches and counts laps through these calls; the game answers what
// the belt reads of it (its style, its laps, whether the belt animates).
class TanglorPiece;

// What the player matches a board piece with: another board piece, the piece
// a belt box holds, or the pieces riding the belt's slices. The numbers are
// the puzzle files' "gameStyle".
enum class GameStyle { kPairs = 0, kBoxes = 1, kSlices = 2 };

class TreadMillOwner {
 public:
  virtual ~TreadMillOwner() = default;

  // A slice may take a new piece (-1: the once-per-step call of a belt
  // that does not animate).
  virtual void FeedPiece(int slice) = 0;
  // The next board object's copy for the belt, or none.
  virtual TanglorPiece* NextFeedPiece() = 0;
  // Box index may take a piece.
  virtual void FillBox(int box) = 0;
  // A piece the belt lets go of for good.
  virtual void ReleasePiece(TanglorPiece* piece) = 0;
  // The clicked board piece matched the piece riding a slice.
  virtual void MatchSlicePiece(TanglorPiece* picked, TanglorPiece* riding) = 0;
  // One step of the belt: one lap off the countdown.
  virtual void LapStep() = 0;
  // The countdown shows this many laps left.
  virtual void SetCountdown(int lapsLeft) = 0;
  virtual void BlinkCounter(int times) = 0;
  // A piece that landed asks for the solved check.
  virtual void CheckSolved() = 0;

  // True while the game is paused: the belt holds still.
  virtual bool BeltPaused() = 0;
  // The player's option that the belt carries matched objects away (the
  // slices move and wrap with it).
  virtual bool BeltAnimated() = 0;
  // The belt's background loop plays while it runs.
  virtual bool BeltSoundOn() = 0;
  virtual int GetLapsLeft() = 0;
  virtual GameStyle GetGameStyle() = 0;
};
