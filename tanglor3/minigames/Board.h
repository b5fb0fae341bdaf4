#pragma once
// A grid of at most 100 x 100 cells onto which a tile game puts its pieces,
// with the layout of a puzzle read from a configuration section "Board<n>":
// keys "p1", "p2" ... each a cell "column,row", ended by the first key that
// is missing, not a point, or has column -1.
//
// Geometry: in offset rows (type 1) odd rows are shifted right by half a
// cell and rows lie half a cell height apart, so cells of adjacent rows
// interlock like diamonds; square cells (type 2) lie side by side.
#include <string>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/Debug.h"
#include "tanglor3/minigames/BoardCell.h"

class CastMemberImage;
class ConfigFile;

class Board : public Debug {
 public:
  static constexpr int kMaxCells = 100;
  static constexpr int kOffsetRows = 1;
  static constexpr int kSquare = 2;

  // The layout configuration is looked up by its registered name.
  explicit Board(const std::u16string& cfgName);
  ~Board() override;
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // False, with nothing changed, above 100 in either direction; otherwise
  // every cell in use is emptied.
  bool SetSize(int cols, int rows);
  // Reads the extent of layout n for cells of cellW x cellH pixels.
  void LoadLayout(int n, int cellW, int cellH);
  // Whether layout n has a first point (a layout without one lays no cell).
  bool HasLayout(int n) const;
  // Point k of the layout; (-1, -1) when there is none.
  Pt GetLayoutPoint(int k);
  // Puts the middle of the layout's cells at (x, y).
  void CenterOn(int x, int y);
  // Extent of the layout's cells: its width and height are twice the middle
  // of the cells (the far edge plus the near edge), so that centring puts
  // the cells' middle, not the grid's, on the point.
  void MeasureOffsetLayout();
  void MeasureSquareLayout();

  // Null outside the grid in use.
  BoardCell* GetCellPosition(int col, int row);
  BoardCell* GetCell(int col, int row);
  CastMemberImage* GetPiece(int col, int row);
  // The cell's piece field, now holding piece.
  CastMemberImage** SetPiece(int col, int row, CastMemberImage* piece);

  // A walk over every cell, column by column, each column from row 0 down.
  void StartScan(int col, int row);
  bool ScanValid() const;
  bool NextCell();
  CastMemberImage* CurrentPiece();
  CastMemberImage** CurrentSlot();

  // Top-left corner of cell (col, row) relative to cell (0, 0), in either
  // geometry; other grids of these kinds share it.
  static Pt CellOffset(int layoutType, int col, int row, int cellW, int cellH);

  int GetColumns() const { return columns; }
  int GetRows() const { return rows; }
  int GetCellWidth() const { return cellWidth; }
  int GetCellHeight() const { return cellHeight; }
  int GetLayoutWidth() const { return layoutWidth; }
  int GetLayoutHeight() const { return layoutHeight; }
  int GetBoardNumber() const { return boardNumber; }
  const std::u16string& GetSectionName() const { return sectionName; }
  int GetLayoutType() const { return layoutType; }
  Pt GetOrigin() const { return Pt(originX, originY); }
  ConfigFile* GetConfig() const { return config; }

 private:
  void MeasureLayout(int type);
  bool InGrid(int col, int row) const { return col >= 0 && col < columns && row >= 0 && row < rows; }

  ConfigFile* config;
  int columns = -1;
  int rows = -1;
  int scanColumn = 0;
  int scanRow = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int layoutWidth = 0;
  int layoutHeight = 0;
  int boardNumber = 0;
  std::u16string sectionName;
  int layoutType = kOffsetRows;
  int originX = 0;
  int originY = 0;
  // Indexed [column][row].
  BoardCell cells[kMaxCells][kMaxCells];
};
