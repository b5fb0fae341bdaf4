// The cell grid: sizes, the cells' pixel places in both geometries, layouts
// read from a configuration and centred on their cells, and the scan.
#include "tanglor3/minigames/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Gives each test plain-text configurations read from local files. The local-files setting and the
// registered configurations outlive a single board, so both are put back or dropped after each
// test.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigFile::TurnEncryption(false);
    // Read before the next line overwrites it, since TearDown restores this value.
    localFiles = Debug::GetForceLocalFiles();
    Debug::ForceLocalFiles(1);
  }
  void TearDown() override {
    Resources::DestroyCfgs();
    Debug::ForceLocalFiles(localFiles);
  }

  // A board on a configuration holding the given layout sections.
  std::unique_ptr<Board> BoardOn(const std::string& cfgText) {
    // Tests call this repeatedly with the same name and file, so the earlier registration is
    // dropped before the new text is written and registered.
    Resources::DestroyCfgs();
    sktest::WriteText("board.cfg", cfgText);
    Resources::RegisterCfgName(u"CFG_BOARD", u"board.cfg");
    return std::make_unique<Board>(u"CFG_BOARD");
  }

  int localFiles = 0;
};

// Writes one section with keys numbered from p1 without gaps, because a board stops reading at the
// first missing key. Layout(1, {{0, 0}}) gives "[Board1]" and "p1=0,0"; no cells gives the bare
// heading.
std::string Layout(int n, const Cells& cells) {
  std::string text = "[Board" + std::to_string(n) + "]\n";
  for (size_t k = 0; k < cells.size(); ++k)
    text += "p" + std::to_string(k + 1) + "=" + std::to_string(cells[k].first) + "," +
            std::to_string(cells[k].second) + "\n";
  return text;
}

// Asks the board to work out the cell's pixel place, which also stores it in the cell. A cell
// outside the grid yields a far-off point, so a comparison fails instead of reading through null.
Pt PositionOf(Board& board, int col, int row) {
  const BoardCell* cell = board.GetCellPosition(col, row);
  return cell ? Pt(cell->x, cell->y) : Pt(-99999, -99999);
}

TEST_F(BoardTest, OffsetRowPositions) {
  // One cell at (0, 0) measures 80 x 60: centring on (140, 230) puts the
  // origin at (100, 200).
  auto board = BoardOn(Layout(1, {{0, 0}}));
  ASSERT_TRUE(board->SetSize(7, 8));
  board->LoadLayout(1, 80, 60);
  board->CenterOn(140, 230);
  ASSERT_EQ(board->GetOrigin(), Pt(100, 200));
  // Each row lies half a cell, 30 px, below the one before, and odd rows shift 40 px right. Cell
  // (2, 3) is at 100 + 2 * 80 + 40 = 300 and 200 + 3 * 30 = 290.
  const std::vector<std::pair<Pt, Pt>> places = {
      {{0, 0}, {100, 200}}, {{0, 1}, {140, 230}}, {{2, 3}, {300, 290}}, {{1, 2}, {180, 260}}, {{6, 7}, {620, 410}},
  };
  for (const auto& [cell, place] : places) {
    EXPECT_EQ(PositionOf(*board, cell.x, cell.y), place) << cell.x << "," << cell.y;
    EXPECT_EQ(board->GetCell(cell.x, cell.y)->x, place.x) << "kept in the cell";
  }
  EXPECT_EQ(board->GetCellPosition(7, 0), nullptr);
  EXPECT_EQ(board->GetCellPosition(0, -1), nullptr);
}

TEST_F(BoardTest, CellOffsetsOfBothGeometries) {
  struct Case {
    int type, col, row, w, h;
    Pt offset;
  };
  // Row -1 shifts half a cell left, not right. An odd height rounds its half step up: 61 gives 31,
  // so row 2 lies at 62. The unknown type 7 is laid out like square cells.
  const std::vector<Case> cases = {
      {Board::kOffsetRows, 2, 3, 80, 60, {200, 90}}, {Board::kOffsetRows, 0, -1, 80, 60, {-40, -30}},
      {Board::kOffsetRows, 1, 2, 81, 61, {81, 62}},  {Board::kSquare, 2, 3, 80, 60, {160, 180}},
      {Board::kSquare, -1, 0, 50, 50, {-50, 0}},     {7, 2, 3, 80, 60, {160, 180}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Board::CellOffset(c.type, c.col, c.row, c.w, c.h), c.offset)
        << c.type << ": " << c.col << "," << c.row;
}

TEST_F(BoardTest, LayoutsMeasuredAndCentredOnTheirCells) {
  struct Case {
    const char* name;
    Cells cells;
    int w, h;
    int width, height;
  };
  // The empty margin before the cells is counted twice, so half the size falls on their middle.
  // Shifted by a column, the cells span 80 to 240; adding the left 80 again gives 320, and its
  // half, 160, is their centre. A layout without cells measures 10000 each way.
  const std::vector<Case> cases = {
      {"empty", {}, 80, 60, 10000, 10000},
      {"from (0, 0): the occupied extent", {{0, 0}, {1, 0}, {0, 1}}, 80, 60, 160, 90},
      {"shifted right by a column", {{1, 0}, {2, 0}, {1, 1}}, 80, 60, 320, 90},
      {"shifted down by two rows", {{0, 2}, {1, 2}, {0, 3}}, 80, 60, 160, 210},
      {"odd height measured as drawn", {{0, 0}, {0, 2}}, 80, 61, 80, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = BoardOn(Layout(4, c.cells));
    // Measuring works from the layout's points alone, but the positions read below need a grid
    // that contains those cells.
    board->SetSize(7, 8);
    board->LoadLayout(4, c.w, c.h);
    EXPECT_EQ(board->GetSectionName(), u"Board4");
    EXPECT_EQ(board->GetLayoutWidth(), c.width);
    EXPECT_EQ(board->GetLayoutHeight(), c.height);
    board->CenterOn(512, 406);
    if (c.cells.empty()) {
      EXPECT_EQ(board->GetOrigin(), Pt(512 - 5000, 406 - 5000));
      // Without cells the extremes below would keep their starting values and have no middle to
      // compare.
      continue;
    }
    // The middle of the cells as drawn lies on the point.
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    for (const auto& [col, row] : c.cells) {
      const Pt at = PositionOf(*board, col, row);
      left = std::min(left, at.x);
      top = std::min(top, at.y);
      right = std::max(right, at.x + c.w);
      bottom = std::max(bottom, at.y + c.h);
    }
    // Half a pixel is allowed because halving an odd size drops the remainder: a height of 123
    // puts the top at 406 - 61 = 345 and the bottom at 468, with the middle at 406.5.
    EXPECT_NEAR((left + right) / 2.0, 512, 0.5);
    EXPECT_NEAR((top + bottom) / 2.0, 406, 0.5);
  }

  // Square cells measure side by side.
  auto square = BoardOn(Layout(2, {{1, 1}, {2, 1}, {1, 2}}));
  square->LoadLayout(2, 50, 40);
  // Replaces the offset-row measure made by LoadLayout. The cells end at column 3 * 50 = 150 and
  // row 3 * 40 = 120, and the margin of one cell is added again on each axis.
  square->MeasureSquareLayout();
  EXPECT_EQ(square->GetLayoutWidth(), 150 + 50);
  EXPECT_EQ(square->GetLayoutHeight(), 120 + 40);
}

TEST_F(BoardTest, LayoutPointsEndAtTheFirstGap) {
  struct Case {
    const char* name;
    std::string section;
    int points;
  };
  // Valid points after the break are ignored, even when their keys are well formed. Column -1
  // doubles as the end mark, so it stops the list whatever its row is.
  const std::vector<Case> cases = {
      {"three points", "p1=0,0\np2=1,0\np3=2,0\n", 3},
      {"a missing key ends the list", "p1=0,0\np2=1,0\np4=2,0\n", 2},
      {"column -1 ends the list", "p1=0,0\np2=-1,5\np3=2,0\n", 1},
      {"a value that is not a point ends it", "p1=0,0\np2=1;0\np3=2,0\n", 1},
      {"three numbers are not a point", "p1=1,2,3\np2=2,0\n", 0},
      {"no first key", "p2=1,0\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = BoardOn("[Board3]\n" + c.section);
    board->LoadLayout(3, 10, 10);
    int count = 0;
    while (board->GetLayoutPoint(count + 1).x != -1) ++count;
    EXPECT_EQ(count, c.points);
    // The measure stops at the same place: each point widens it by a cell.
    EXPECT_EQ(board->GetLayoutWidth(), c.points == 0 ? 10000 : 10 * c.points);
  }
  auto board = BoardOn("[Board3]\np1=4,7\n");
  board->LoadLayout(3, 10, 10);
  EXPECT_EQ(board->GetLayoutPoint(1), Pt(4, 7));
  EXPECT_EQ(board->GetLayoutPoint(2), Pt(-1, -1));
}

TEST_F(BoardTest, HugePointsStopAtTheIntLimits) {
  auto board = BoardOn("[Board1]\np1=2000000000,2000000000\n");
  board->SetSize(3, 3);
  // The extent would be about 2,000,000,000 * 100,000 px, far beyond an int, so both measures are
  // held at the largest int instead of wrapping round.
  board->LoadLayout(1, 100000, 100000);
  EXPECT_EQ(board->GetLayoutWidth(), 2147483647);
  EXPECT_EQ(board->GetLayoutHeight(), 2147483647);
  board->CenterOn(-2000000000, 2000000000);
  // Half the width is 1073741823. Taking it from -2000000000 passes the smallest int, so x is held
  // there, while y still fits and is exact. The limit is written as a subtraction because
  // 2147483648 is not an int literal.
  EXPECT_EQ(board->GetOrigin(), Pt(-2147483647 - 1, 2000000000 - 1073741823));
  EXPECT_EQ(PositionOf(*board, 0, 0), board->GetOrigin());
  EXPECT_EQ(PositionOf(*board, 2, 0).x, -2147483647 - 1 + 200000);
  EXPECT_EQ(Board::CellOffset(Board::kSquare, 2000000000, 0, 100000, 1).x, 2147483647);
}

TEST_F(BoardTest, UnregisteredConfigurationReadsEmptyLayouts) {
  Resources::DestroyCfgs();
  Board board(u"CFG_NOWHERE");
  EXPECT_EQ(board.GetConfig(), nullptr);
  // Loading with no configuration behind the board is allowed and behaves like an empty section:
  // no points and the 10000 default size.
  board.LoadLayout(1, 80, 60);
  EXPECT_EQ(board.GetLayoutPoint(1), Pt(-1, -1));
  EXPECT_EQ(board.GetLayoutWidth(), 10000);
  EXPECT_NE(sktest::LogText().find("Board: no configuration named CFG_NOWHERE"), std::string::npos);
}

TEST_F(BoardTest, SizesPiecesAndBounds) {
  auto board = BoardOn("");
  EXPECT_EQ(board->GetColumns(), -1);
  EXPECT_EQ(board->GetLayoutType(), Board::kOffsetRows);
  EXPECT_EQ(board->GetCell(0, 0), nullptr) << "no size yet";

  // 100 is the largest size accepted on either axis, so 99 is the last index.
  ASSERT_TRUE(board->SetSize(100, 100));
  EXPECT_NE(board->GetCell(99, 99), nullptr);
  EXPECT_EQ(board->GetCell(100, 0), nullptr);
  EXPECT_FALSE(board->SetSize(101, 5));
  EXPECT_FALSE(board->SetSize(5, 101));
  EXPECT_EQ(board->GetColumns(), 100) << "a refused size keeps the old one";

  ASSERT_TRUE(board->SetSize(3, 2));
  CastMemberImage member;
  CastMemberImage* piece = &member;
  // Returns the address of the cell's own slot, or null when the cell is outside the grid.
  CastMemberImage** slot = board->SetPiece(2, 1, piece);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(*slot, piece);
  EXPECT_EQ(board->GetPiece(2, 1), piece);
  EXPECT_EQ(board->SetPiece(3, 1, piece), nullptr);
  EXPECT_EQ(board->SetPiece(-1, 0, piece), nullptr);
  EXPECT_EQ(board->GetPiece(0, 2), nullptr);
  // Stores a position in the cell, so that the -1 checks after the resize have something to see
  // cleared.
  PositionOf(*board, 2, 1);

  // A new size empties every cell and forgets its position.
  ASSERT_TRUE(board->SetSize(3, 2));
  const BoardCell* cell = board->GetCell(2, 1);
  EXPECT_EQ(cell->piece, nullptr);
  EXPECT_EQ(cell->column, 2);
  EXPECT_EQ(cell->row, 1);
  EXPECT_EQ(cell->x, -1);
  EXPECT_EQ(cell->y, -1);

  // Zero and negative sizes are accepted, unlike those over 100, and leave a grid without cells.
  ASSERT_TRUE(board->SetSize(0, -4));
  EXPECT_EQ(board->GetCell(0, 0), nullptr);
}

TEST_F(BoardTest, ScanVisitsColumnByColumn) {
  auto board = BoardOn("");
  board->SetSize(7, 8);
  std::vector<std::pair<int, int>> visited;
  CastMemberImage member;
  CastMemberImage* marker = &member;
  board->SetPiece(1, 3, marker);
  int markedAt = -1;
  board->StartScan(0, 0);
  // StartScan already stands on the first cell, so validity is tested before the first step;
  // NextCell then advances and reports whether a cell is left.
  for (bool valid = board->ScanValid(); valid; valid = board->NextCell()) {
    CastMemberImage** slot = board->CurrentSlot();
    ASSERT_NE(slot, nullptr);
    // The visited list has not grown yet, so its size is the index of the current cell.
    if (board->CurrentPiece() == marker) markedAt = static_cast<int>(visited.size());
    const int n = static_cast<int>(visited.size());
    // Rows run fastest and there are 8 to a column, so visit 11 is column 1, row 3.
    BoardCell* cell = board->GetCell(n / 8, n % 8);
    EXPECT_EQ(slot, &cell->piece);
    visited.emplace_back(cell->column, cell->row);
  }
  ASSERT_EQ(visited.size(), 56u);
  EXPECT_EQ(visited[1], std::make_pair(0, 1));
  EXPECT_EQ(visited[8], std::make_pair(1, 0));
  EXPECT_EQ(visited[55], std::make_pair(6, 7));
  EXPECT_EQ(markedAt, 8 + 3);
  // Once past the last cell the scan stays invalid, and both accessors give null rather than the
  // last cell.
  EXPECT_FALSE(board->ScanValid());
  EXPECT_EQ(board->CurrentPiece(), nullptr);
  EXPECT_EQ(board->CurrentSlot(), nullptr);
}

}  // namespace
