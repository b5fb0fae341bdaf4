/*
 * Turns a configured list of cells into pixel positions and keeps track of which piece stands
 * where. SetSize opens the grid, LoadLayout measures the listed cells, and CenterOn derives the
 * origin from that measure, so they are called in this order. GetCellPosition then adds the origin
 * to a cell's corner on request. Pieces are held by plain pointer and the scan walks the same
 * cells.
 */
#include "tanglor3/minigames/Board.h"

#include <algorithm>
#include <climits>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/stage/Resources.h"

namespace {

// Layout points are designers' data: the pixel arithmetic is done wide and
// stops at the int limits rather than overflowing.
int ToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

struct Corner {
  long long x;
  long long y;
};

// One formula for drawing and measuring: with an odd cell height, rows lie
// h - h / 2 apart in both, so a layout is centred on the cells as drawn.
Corner CornerOf(int layoutType, long long col, long long row, long long w, long long h) {
  // For cells of 40 x 21, cell (2, 3) lies at x = 80 + 20 = 100 and y = 3 * 11 = 33.
  if (layoutType == Board::kOffsetRows) return {col * w + (w / 2) * (row % 2), row * (h - h / 2)};
  return {col * w, row * h};
}

}  // namespace

Board::Board(const std::u16string& cfgName) : config(Resources::GetCfg(cfgName)) {
  SetName(u"Board");
  if (!config) DebugVar2(0, u"Board: no configuration named %ls; its layouts read empty", cfgName.c_str());
}

Board::~Board() = default;

// Pieces still standing in the cells are forgotten, not deleted.
bool Board::SetSize(int cols, int newRows) {
  if (cols > kMaxCells || newRows > kMaxCells) return false;
  columns = cols;
  rows = newRows;
  for (int col = 0; col < columns; ++col)
    for (int row = 0; row < rows; ++row) cells[col][row].Reset(col, row);
  return true;
}

void Board::LoadLayout(int n, int cellW, int cellH) {
  cellWidth = cellW;
  cellHeight = cellH;
  boardNumber = n;
  // The section name and cell size must be set before measuring, which reads both.
  sectionName = SPN(u"Board", n);
  if (layoutType == kOffsetRows)
    MeasureOffsetLayout();
  else if (layoutType == kSquare)
    MeasureSquareLayout();
}

bool Board::HasLayout(int n) const {
  return config && ConfigRange::Position(config, SPN(u"Board", n), u"p1", Pt(-1, -1)).x != -1;
}

Pt Board::GetLayoutPoint(int k) {
  if (!config) return Pt(-1, -1);
  return ConfigRange::Position(config, sectionName, SPN(u"p", k), Pt(-1, -1));
}

void Board::MeasureOffsetLayout() { MeasureLayout(kOffsetRows); }

void Board::MeasureSquareLayout() { MeasureLayout(kSquare); }

void Board::MeasureLayout(int type) {
  long long minX = 10000, minY = 10000, maxX = 0, maxY = 0;
  for (int k = 1;; ++k) {
    const Pt point = GetLayoutPoint(k);
    if (point.x == -1) break;
    const Corner corner = CornerOf(type, point.x, point.y, cellWidth, cellHeight);
    minX = std::min(minX, corner.x);
    minY = std::min(minY, corner.y);
    maxX = std::max(maxX, corner.x + cellWidth);
    maxY = std::max(maxY, corner.y + cellHeight);
  }
  // Near plus far edge is twice the middle: square cells 50 wide in columns 1 to 3 span 50 to 200,
  // giving 250, and half of that is 125.
  layoutWidth = ToInt(maxX + minX);
  layoutHeight = ToInt(maxY + minY);
}

// With a layout width of 250 and x = 400 the origin is 275, so cells spanning 50 to 200 land on
// 325 to 475, around 400.
void Board::CenterOn(int x, int y) {
  originX = ToInt(static_cast<long long>(x) - layoutWidth / 2);
  originY = ToInt(static_cast<long long>(y) - layoutHeight / 2);
}

Pt Board::CellOffset(int layoutType, int col, int row, int cellW, int cellH) {
  const Corner corner = CornerOf(layoutType, col, row, cellW, cellH);
  return Pt(ToInt(corner.x), ToInt(corner.y));
}

// Recomputes the position on each call, so it follows a later CenterOn; GetCell returns whatever
// was last stored, -1 after a reset.
BoardCell* Board::GetCellPosition(int col, int row) {
  if (!InGrid(col, row)) return nullptr;
  BoardCell& cell = cells[col][row];
  const Corner corner = CornerOf(layoutType, col, row, cellWidth, cellHeight);
  cell.x = ToInt(originX + corner.x);
  cell.y = ToInt(originY + corner.y);
  return &cell;
}

BoardCell* Board::GetCell(int col, int row) { return InGrid(col, row) ? &cells[col][row] : nullptr; }

CastMemberImage* Board::GetPiece(int col, int row) { return InGrid(col, row) ? cells[col][row].piece : nullptr; }

// The returned address points into the board's own array, so it must not outlive the board.
CastMemberImage** Board::SetPiece(int col, int row, CastMemberImage* piece) {
  if (!InGrid(col, row)) return nullptr;
  cells[col][row].piece = piece;
  return &cells[col][row].piece;
}

void Board::StartScan(int col, int row) {
  scanColumn = col;
  scanRow = row;
}

bool Board::ScanValid() const { return InGrid(scanColumn, scanRow); }

// With three rows, (0, 2) is followed by (1, 0); stepping past the last column returns false.
bool Board::NextCell() {
  if (++scanRow >= rows) {
    scanRow = 0;
    ++scanColumn;
  }
  return ScanValid();
}

// Null means either an empty cell or a finished walk; ScanValid tells them apart.
CastMemberImage* Board::CurrentPiece() { return GetPiece(scanColumn, scanRow); }

CastMemberImage** Board::CurrentSlot() { return ScanValid() ? &cells[scanColumn][scanRow].piece : nullptr; }
