#pragma once
// A tile of the sliding tiles: the clock's disc with a number that can be
// turned in steps. It remembers where inside it the last press fell, and a
// release on its edge still counts as a click. A tile is home when it stands
// in the cell of its number with its number upright.
#include "tanglor3/unbuilt/ClockPiece.h"

class FifteenPiece : public ClockPiece {
 public:
  static constexpr int kBlank = 16;
  static constexpr int kHomeFrame = 1;

  FifteenPiece(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent, Owner* owner);

  // Id n; the number shows frame n - 1, hidden for the blank.
  void SetNumber(int n);
  // The number one step further round (the blank never turns); the turn
  // wraps to upright at steps.
  void TurnStep(int steps);
  // The number turned to show its steps; true when the tile is home in cell n.
  bool CheckTile(int n, int steps, int kindFrame);
  int GetTurns() const { return turns; }
  void SetTurns(int t) { turns = t; }
  int GetPressOffsetX() const { return pressOffsetX; }
  int GetPressOffsetY() const { return pressOffsetY; }

  bool MouseDown(int x, int y, int button) override;

 protected:
  bool ReleaseInside(int x, int y) override;

 private:
  int turns = 0;
  int pressOffsetX = 0;
  int pressOffsetY = 0;
};
