#pragma once
// The machinery of the games that drag picture pieces onto a grid of cells
// (the jigsaw, the packing puzzles): a fixed 80 x 80 grid, regions grown
// into groups of pieces, drops that snap home or weld to true neighbours,
// the solved test's core, the developer's dumps. A game owns one engine and
// plugs its own rules in through TileHost; its pieces derive TilePiece.
//
// Geometry: square cells, the top-left corner of cell (c, r) at
// (c x cellWidth + originX, r x cellHeight + originY); or offset rows
// (offsetRows), where tiles twice the cell size interlock: odd rows shift by
// half a tile and rows lie half a tile apart, corner x = originX +
// (r mod 2 + 2c) x cellWidth. Halvings of negative numbers round down.
//
// Shapes: a group's pieces keep their place in the group's shape as
// (baseColumn, baseRow); a member lies at its shape's offset from its
// leader's, on offset rows with odd row differences shifted half a tile
// toward the leader's parity.
#include <SDL.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/Debug.h"
#include "tanglor3/minigames/TileCell.h"

class Cast;
class ConfigFile;
class SmartScreen;
class TileHost;
class TilePiece;

class TileEngine : public Debug {
 public:
  static constexpr int kMaxCells = 80;
  // Every cell its own region at most.
  static constexpr int kMaxRegions = kMaxCells * kMaxCells;
  static constexpr int kSideSlots = 6;
  // A neighbour this far off (in x and in y, inclusive) still welds.
  static constexpr int kWeldDistance = 10;
  static constexpr int kBestStart = 1000;
  static constexpr int kKickMs = 500;
  // Priorities: the k-th region's leader, a released group, the rise of the others.
  static constexpr int kRegionPriority = 15000;
  static constexpr int kRegionPriorityStep = 100;
  static constexpr int kReleasedPriority = 5000;
  static constexpr int kRisePerRelease = 30;

  TileEngine(TileHost* host, Cast* cast);
  ~TileEngine() override;

  // ---- cells ----
  int CellX(int col, int row) const {
    return offsetRows ? originX + (row % 2 + 2 * col) * cellWidth : col * cellWidth + originX;
  }
  int CellY(int col, int row) const { return row * cellHeight + originY; }
  int CellCentreX(int x) const { return offsetRows ? x + cellWidth : x + cellWidth / 2; }
  int CellCentreY(int y) const { return offsetRows ? y + cellHeight : y + cellHeight / 2; }
  bool InGrid(int col, int row) const { return col >= 0 && col < columns && row >= 0 && row < rows; }
  TileCell* Cell(int col, int row) { return InGrid(col, row) ? &cells[col][row] : nullptr; }
  TilePiece* GetHomePiece(int col, int row);
  int GetCellValue(int col, int row);
  bool IsCellFree(int col, int row);
  bool CellAccepts(int col, int row, int group);
  // Every one of the 80 x 80 cells emptied.
  void ResetAllCells();
  int CountOpenCells() const;
  // Where a dropped piece lands: the settled or open cell whose corner lies
  // nearest (x, y), measured as x distance + y distance, the first in row
  // order on a tie; cell (-1, -1) at kBestStart when none is nearer.
  struct DropCell {
    Pt cell;
    int distance;
  };
  DropCell NearestDropCell(int x, int y) const;

  // ---- shapes ----
  // n / 2 rounded toward minus infinity.
  static int FloorHalf(int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }
  static bool OddRow(int row) { return row % 2 != 0; }
  // A member's pixel offset from its leader, shape differences (dc, dr) apart,
  // the leader's shape row leaderRow, one cell stepX by stepY on the screen.
  Pt ShapeOffset(int dc, int dr, int leaderRow, int stepX, int stepY) const;
  // The cell a member takes when its leader (shape at leaderCol, leaderRow)
  // lies in (col, row): on offset rows a leader moved by an odd number of
  // rows shifts its members of odd row difference by half a tile.
  Pt ShapeTarget(int leaderCol, int leaderRow, int memberCol, int memberRow, int col, int row) const;
  // One quarter turn of a shape offset: on the offset-row lattice (c, r)
  // becomes (floor(-r / 2), 2c + (r odd)); on square cells (-r, c).
  static void TurnOffset(int& c, int& r, bool lattice);

  // ---- building ----
  void GrowRegion(int col, int row, int n, int value);
  void ShuffleOrder(int n);
  // The regions 0 .. n - 1 become groups, each with its waiting place.
  void MakeGroups(int n);
  void MakeAllPieces();
  // The piece lying in the cell becomes a given, fixed at home.
  void FixCell(int col, int row);

  // ---- play ----
  // how: 1 builds (the cell opens and becomes the piece's home), 0 puts
  // down, 3 puts down and shows the twin in the piece's place.
  void PlacePiece(TilePiece* piece, int col, int row, int how);
  // (x, y): the piece's top-left corner.
  void DropPiece(TilePiece* piece, int x, int y);
  bool TrySnapNeighbour(TilePiece* s, int dc, int dr);
  bool TrySnapAround(TilePiece* s);
  void JoinGroups(TilePiece* a, TilePiece* b);
  void JoinAdjacentPair(int col, int row, int dc, int dr);
  void JoinAdjacentPieces();
  void RaisePriorities(TilePiece* piece);
  void PieceReleased(TilePiece* piece, int button);
  void SelectPiece(TilePiece* piece);
  void SetSelectedColour(int g);

  // ---- pieces ----
  void RemoveFromPieces(TilePiece* piece);
  void DeletePiece(TilePiece* piece);
  // Every cell of the grid in use emptied, every piece gone.
  void RemoveAllPieces();
  void PutInSideSlot(TilePiece* piece, int slot);
  void ReturnToSideColumn(TilePiece* piece);
  TilePiece* RandomPiece();
  void SetLockedAlpha();
  // Every group's pictures (or those which takes) painted as a guide into
  // the screen's background at its home cells.
  void PaintGuidesOn(SmartScreen* screen, const std::function<bool(const TilePiece*)>& which = {});
  void DumpCells();
  // The developer keys every tile game shares, at an access level above
  // Player: F2 .. F9 colour the selected piece (in the editor); beyond the
  // first level "," and "." step the editor's colour, "a" makes a piece of
  // every cell, Delete removes the selected piece. A game that keeps its
  // layouts adds "l" (the puzzle again), "t" (the coordinate table) and,
  // beyond the first level, "p" (the positions saved) and "u" (the puzzle's
  // keys saved). True when taken.
  bool DeveloperKey(SDLKey key, int accessLevel);
  // The console's codes every tile game shares: c the editor's colour, d the dump.
  bool CheatCode(char16_t letter, int number);
  // "pos" + i (from 1) of the section: where the i-th loose piece stands.
  void SavePositions(ConfigFile* config, const std::u16string& section);
  // The file written out now, though it normally waits.
  static void FlushNow(ConfigFile* config);
  // The developer's table of the offset-row coordinates for -5 .. 4 each way:
  // in, out, back in and the lattice's double column.
  void LogCoordinateTable();

  TileHost* host;
  Cast* cast;
  int columns = kMaxCells;
  int rows = kMaxCells;
  int cellWidth = 0;
  int cellHeight = 0;
  int originX = 0;
  int originY = 0;
  std::vector<TilePiece*> loosePieces;
  TilePiece* selectedPiece = nullptr;
  int editorColour = 0;
  int moveGrid = 0;
  // The interlocking offset-row geometry in place of square cells.
  bool offsetRows = false;
  std::array<TilePiece*, kSideSlots> sideSlots{};
  std::array<int, kMaxRegions> order{};

 private:
  // Indexed [column][row].
  TileCell cells[kMaxCells][kMaxCells];
};
