#pragma once
// The main puzzle's play area: the rectangle within the margins where pieces
// are laid at random, and the grid of cells that the singles take (over the
// area) or, in the grid layout, every piece (the board picture's sockets).
#include <array>

#include "stagekit2/base/Pt.h"

class PlayArea {
 public:
  // The grid layout's board picture, 1000 x 600 at (0, 90).
  static constexpr int kBoardX = 0;
  static constexpr int kBoardY = 90;
  static constexpr int kBoardW = 1000;
  static constexpr int kBoardH = 600;

  // The area within the margins, below the top panel; lowered: a row of
  // gloam targets or tiles stands under the panel; upTop a little lower
  // still; spread reaches higher.
  void Compute(int marginX, int marginY, bool lowered, bool upTop, bool spread);
  // The grid of columns x rows: over the area for the singles, or on the
  // board picture's sockets (sockets).
  void FitGrid(bool sockets, int columns, int rows, int marginX, int marginY);
  // Every cell free; lockBottom: every other cell of the last row taken.
  void ClearCells(bool lockBottom);
  int FreeCells() const;
  // A free cell's centre, at random (the cell becomes taken, and cell names
  // it); false when none is free.
  bool TakeCell(Pt* centre, Pt* cell);
  // The cell free again (any other is passed over).
  void FreeCell(Pt cell);
  // A random point of the area, or of side's half of it (-1: anywhere).
  Pt RandomPoint(int side) const;

  int Left() const { return left; }
  int Top() const { return top; }
  int Width() const { return width; }
  int Height() const { return height; }
  // The first cell's centre.
  Pt GridOrigin() const { return origin; }

 private:
  static constexpr int kMostColumns = 11;
  static constexpr int kMostRows = 10;

  int left = 0, top = 0, width = 0, height = 0;
  int columns = 11, rows = 7;
  std::array<std::array<int, kMostRows>, kMostColumns> cells{};
  double stepX = 0, stepY = 0;
  // The first cell's centre, and the socket column the first cell takes.
  Pt origin;
  int columnShift = 0;
};
