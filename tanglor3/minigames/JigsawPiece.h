#pragma once
// One cell of the jigsaw's picture on the stage, framed by two outlines:
// it waits at half size in its waiting place, grows as it is carried over
// the board, and settles at home with a pulse, where its twin takes its
// place. Its timed states are the tile piece's: the two win animations, a
// shake, the drift of on-demand feeding and the settling pulse.
#include "tanglor3/minigames/TilePiece.h"

class JigsawGame;

class JigsawPiece : public TilePiece {
 public:
  // Dead band round the size switch while the piece is carried.
  static constexpr int kDeadBand = 20;

  JigsawPiece(MemberCast* cast, JigsawGame* game, Image* image, int isMember);
  // A piece on the game's tile-set sheet, looked up by name.
  JigsawPiece(MemberCast* cast, JigsawGame* game, int isMember);

  // The outline colour: the group, or in colour mode one of colourCount
  // colours (frames from 2, or from 1 in full mode).
  int ComputeColour();
  void ApplyComputedColour();
  void StartWinState();
  // The group painted into the game screen's background at (x, y): its
  // picture as a guide, or its colour blocks.
  void PaintOnBoard(int x, int y, bool colourMode);
  // The k-th of total waiting groups takes its place.
  void PlaceInWaitingArea(int k, int total);

 protected:
  Pt LimitMove(int x, int y) override;
  void ChooseScale(int x, int y) override;

 private:
  JigsawGame* game;
};
