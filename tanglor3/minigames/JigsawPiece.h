#pragma once
// One cell of the jigsaw's picture on the stage, framed by two outlines:
// it waits smaller in its waiting place, grows as it is carried over the
// board, and settles at home with a pulse, where its twin takes its place.
// Its timed states are the tile piece's: the two win animations, a shake,
// the drift of on-demand feeding and the settling pulse.
#include "tanglor3/minigames/TilePiece.h"

class JigsawGame;

class JigsawPiece : public TilePiece {
 public:
  // A carried piece grows once the pointer is over the board and shrinks
  // once it is this far off it.
  static constexpr int kDeadBand = 40;

  // The cells a group spans, as offsets from its leader's.
  struct Shape {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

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
  // A group hidden by the board map goes out of sight, one placed at the
  // start goes home; the loose ones wait for the game's layout.
  void PlaceInWaitingArea(int k, int total);
  Shape CellsSpanned() const;
  // The group, shown at percent, with the top left of the box of its cells at spot.
  void PlaceBoxAt(Pt spot, int percent);

 protected:
  Pt LimitMove(int x, int y) override;
  void ChooseScale(int x, int y) override;

 private:
  static constexpr int kPiecePriority = 15000;
  static constexpr unsigned int kWinDelayMs = 100;

  JigsawGame* game;
};
