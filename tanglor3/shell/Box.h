#pragma once
// One of the eight boxes of the treadmill's boxes style: it asks the game for
// a piece, rises with it above the belt and sinks again.
#include "stagekit2/members/CastMemberImage.h"

class Cast;
class TanglorPiece;
class TreadMill;

class Box : public CastMemberImage {
 public:
  static constexpr int kPriority = 9;
  static constexpr int kPieceSize = 72;
  static constexpr int kMoveMs = 1000;
  static constexpr int kRefillMs = 1500;

  enum BoxState {
    kFill = 1,   // the game may put a piece in; a filled box rises
    kRise = 2,
    kSink = 3,
    kSinkAndRefill = 4,
  };

  Box(Cast* cast, TreadMill* treadMill, const std::u16string& image, int index);

  // Holds the piece, fitted to 72 pixels and centred, just in front of the box.
  void Attach(TanglorPiece* newPiece);
  // Forgets the piece (the piece itself is left alone).
  void Detach() { piece = nullptr; }

  void OnMove(int x, int y, bool animated) override;
  void DoState(int state) override;

  TanglorPiece* GetPiece() const { return piece; }
  int GetIndex() const { return index; }
  // The stage time of the last rise; the game finds the oldest raised box by it.
  unsigned int GetRaisedAt() const { return raisedAt; }

 private:
  void Sink();

  TreadMill* treadMill;
  TanglorPiece* piece = nullptr;
  int index;
  unsigned int raisedAt = 0;
};
