// The board of the ball puzzle made from the puzzle's seed: preset cells,
// random connected regions grown over the open cells, burned-in cells, one
// piece per region (small regions join their neighbours), the ghost balls,
// the colours of the style and the rack the pieces start in. The order of
// the draws is the layout: a stored seed gives the same board again.
#include <algorithm>
#include <iterator>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/minigames/BallGame.h"
#include "tanglor3/minigames/BallPiece.h"
#include "tanglor3/minigames/Sudoku.h"
#include "tanglor3/minigames/WaitingLayout.h"

namespace {

namespace ballgamebuild {

constexpr int kPiecePriority = 6000;
constexpr int kGhostAlpha = 96;
constexpr int kCoveredGhostAlpha = 128;

}  // namespace ballgamebuild

constexpr int kRegionTries = 100;
// From this try on the region's size is drawn again each time; from the
// last ones on any region is taken.
constexpr int kRedrawTry = 51;
constexpr int kTakeAnyTry = 90;
constexpr int kRegionPriorityStep = 100;
constexpr int kRackSlots = 50;
// The rack beside the board (two, either side of the sudoku's): its pieces
// lie at least this far apart, at most at this percent of their size (a
// sudoku ball larger, for its digit) and, where they are many, down to the
// least.
constexpr WaitingLayout::Area kBallRack[] = {{18, 102, 302, 650}};
constexpr WaitingLayout::Area kSudokuRack[] = {{14, 102, 260, 650}, {770, 102, 240, 650}};
constexpr int kRackGap = 10;
constexpr int kBallRackMostPercent = 60;
constexpr int kSudokuRackMostPercent = 80;
constexpr int kRackLeastPercent = 25;
// The sheet rows of the sudoku look: a cut-out cell, a preset whose digit
// may be hidden, a preset showing its digit.
constexpr int kCutOutLook = 20;
constexpr int kHiddenLook = 21;
constexpr int kPresetLook = 22;
// The middle of a nine-cell board, where the fixed patterns lie.
constexpr int kMiddleFirst = 3;
constexpr int kMiddleLast = 5;
constexpr int kMiddle = 4;

bool InMiddle(int col, int row) {
  return col >= kMiddleFirst && col <= kMiddleLast && row >= kMiddleFirst && row <= kMiddleLast;
}

}  // namespace

BallPiece* BallGame::MakeBallPiece(int col, int row) {
  auto* ball = new BallPiece(this);
  balls.push_back(ball);
  ball->SetFrame(3, 0);
  ball->AllowInput(true);
  ball->AllowTracking(!EditorMode());
  ball->homeCol = col;
  ball->homeRow = row;
  PlaceOnCell(ball, col, row, 1);
  ball->boardCol = ball->boardRow = -1;
  return ball;
}

// ---------------------------------------------------------------- presets

void BallGame::ShapeBoard() {
  regionCount = 0;
  ForEachCell([](BallCell& cell) { cell.value = BallCell::kOpen; });
  if (randomLoad > 0) {
    for (int n = 0; n < randomLoad; ++n) {
      std::vector<BallCell*> free;
      ForEachCell([&free](BallCell& cell) {
        if (cell.fixed == 0) free.push_back(&cell);
      });
      if (free.empty()) break;
      BallCell* cell = free[RuntimeRandom::Next() % free.size()];
      PresetCell(cell->col, cell->row);
      // The point mirror of a nine-cell board; off a larger board it is skipped.
      if (symetric != 0 && OnBoard(8 - cell->col, 8 - cell->row)) PresetCell(8 - cell->col, 8 - cell->row);
    }
    return;
  }
  if (preLoad == 0) return;
  const int n = boardCells;
  if (preLoad == 17 || preLoad == 21)
    for (int i = 0; i < n; ++i) {
      PresetCell(i, i);
      PresetCell(i, n - 1 - i);
    }
  if (preLoad == 16 || preLoad == 22)
    for (int i = 0; i < n; ++i) {
      PresetCell(kMiddle, i);
      PresetCell(i, kMiddle);
    }
  if (preLoad == 9 || preLoad == 21 || preLoad == 22)
    for (int col = kMiddleFirst; col <= kMiddleLast; ++col)
      for (int row = kMiddleFirst; row <= kMiddleLast; ++row) PresetCell(col, row);
}

void BallGame::PresetCell(int col, int row) {
  if (!OnBoard(col, row)) return;
  BallCell& cell = cells[col][row];
  cell.fixed = 1;
  if (singles == 1 || (singles == 2 && !InMiddle(col, row))) cell.single = 1;
  if (cover == 0) {
    cell.value = BallCell::kCutOut;
    cell.closed = 1;
  }
}

// ---------------------------------------------------------------- regions

void BallGame::GeneratePuzzle() {
  const int n = boardCells;
  if (squareCut != 0) {
    regionTarget = 1;
    for (int x0 : {0, 2})
      for (int y0 : {0, 2})
        for (int x : {x0, x0 + 5})
          for (int y : {y0, y0 + 5}) {
            for (int col = x; col <= x + 1; ++col)
              for (int row = y; row <= y + 1; ++row)
                if (OnBoard(col, row) && cells[col][row].value == BallCell::kOpen) cells[col][row].value = regionCount;
            ++regionCount;
          }
  }
  for (int col = 0; col < n; ++col)
    for (int row = 0; row < n; ++row) {
      const int starts[4][2] = {{col, row}, {n - 1 - col, n - 1 - row}, {n - 1 - col, row}, {col, n - 1 - row}};
      for (const auto& at : starts)
        if (cells[at[0]][at[1]].value == BallCell::kOpen) GrowRegion(at[0], at[1]);
    }

  // Burned-in cells: the ghosts a piece must land on.
  for (int b = 0; b < burnIns; ++b)
    for (int r = 0; r < regionCount; ++r) {
      int count = 0;
      std::vector<BallCell*> candidates;
      ForEachCell([&](BallCell& cell) {
        if (cell.value != r || !cell.ball) return;
        ++count;
        if (cell.fixed == 0) candidates.push_back(&cell);
      });
      if (count < shortLength || count <= b) continue;
      const int k = RuntimeRandom::Next() % (count - b);
      if (k < static_cast<int>(candidates.size())) candidates[k]->fixed = 1;
    }

  MakePieces(regionCount);
  if (cover == 0)
    ForEachCell([this](BallCell& cell) {
      if (!cell.IsCutOut()) return;
      cell.state = BallCell::kCovered;
      if (cell.ball) {
        std::erase(pieces, cell.ball);
        RemoveBall(cell.ball);
      }
    });
}

void BallGame::GrowRegion(int col, int row) {
  regionTarget = length + RuntimeRandom::Next() % (lengthVary + 1);
  if (descend != 0) {
    --length;
    if (length < shortLength) length = descend;
  }
  for (int t = 0; t < kRegionTries; ++t) {
    if (t >= kRedrawTry) regionTarget = RuntimeRandom::Next() % (lengthVary + 1) + length;
    FillRegion(col, row, regionCount);
    int size = 0, open = 0;
    ForEachCell([&](BallCell& cell) {
      size += cell.value == regionCount;
      open += cell.value == BallCell::kOpen;
    });
    if (size >= regionTarget || t >= kTakeAnyTry) {
      if (SmallestOpenArea() >= regionTarget || open <= 2 * regionTarget + 1 || t >= kTakeAnyTry) {
        ++regionCount;
        return;
      }
    }
    ForEachCell([this](BallCell& cell) {
      if (cell.value == regionCount) cell.value = BallCell::kOpen;
    });
  }
}

void BallGame::FillRegion(int col, int row, int region) {
  int size = 0;
  for (;;) {
    BallCell& current = cells[col][row];
    if (current.value == BallCell::kOpen) {
      current.value = region;
      ++size;
    }
    if (size >= regionTarget) return;
    // The open cells beside the region, marked in scan order.
    std::vector<BallCell*> frontier;
    ForEachCell([&](BallCell& cell) {
      if (cell.value != region) return;
      const int beside[4][2] = {{cell.col + 1, cell.row}, {cell.col - 1, cell.row}, {cell.col, cell.row + 1},
                                {cell.col, cell.row - 1}};
      for (const auto& at : beside)
        if (OnBoard(at[0], at[1]) && cells[at[0]][at[1]].value == BallCell::kOpen)
          cells[at[0]][at[1]].value = BallCell::kFrontier + 1;
    });
    ForEachCell([&frontier](BallCell& cell) {
      if (cell.value > BallCell::kFrontier) frontier.push_back(&cell);
    });
    if (frontier.empty()) return;
    BallCell* next = frontier[RuntimeRandom::Next() % frontier.size()];
    for (BallCell* cell : frontier) cell->value = BallCell::kOpen;
    col = next->col;
    row = next->row;
  }
}

int BallGame::SmallestOpenArea() {
  ForEachCell([](BallCell& cell) { cell.areaLabel = 0; });
  int smallest = kBlocked;
  int label = 0;
  std::vector<BallCell*> stack;
  ForEachCell([&](BallCell& start) {
    if (start.value != BallCell::kOpen || start.areaLabel != 0) return;
    ++label;
    int size = 0;
    start.areaLabel = label;
    stack.push_back(&start);
    while (!stack.empty()) {
      BallCell* cell = stack.back();
      stack.pop_back();
      ++size;
      const int beside[4][2] = {{cell->col + 1, cell->row}, {cell->col - 1, cell->row}, {cell->col, cell->row + 1},
                                {cell->col, cell->row - 1}};
      for (const auto& at : beside) {
        if (!OnBoard(at[0], at[1])) continue;
        BallCell& next = cells[at[0]][at[1]];
        if (next.value != BallCell::kOpen || next.areaLabel != 0) continue;
        next.areaLabel = label;
        stack.push_back(&next);
      }
    }
    smallest = std::min(smallest, size);
  });
  return smallest;
}

// ---------------------------------------------------------------- pieces and colours

int BallGame::NextColour() {
  if (random != 0) return RuntimeRandom::Next() % colors + 1;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kBagColours; ++i) {
      if (colourBag[i] == -1 || colourUsed[i]) continue;
      colourUsed[i] = 1;
      return colourBag[i];
    }
    std::fill(std::begin(colourUsed), std::end(colourUsed), 0);
  }
  return 1;
}

int BallGame::RandomBagColour() { return colourBag[RuntimeRandom::Next() % std::min(colors, kBagColours)]; }

void BallGame::MakePieces(int regions) {
  for (int i = 0; i < kBagColours; ++i) colourBag[i] = i + 1;
  for (int j = 0; j < kBagColours; ++j) {
    const int k = RuntimeRandom::Next() % kBagColours;
    if (k != j) std::swap(colourBag[j], colourBag[k]);
  }
  for (int i = std::max(colors, 0); i < kBagColours; ++i) colourBag[i] = -1;
  std::fill(std::begin(colourUsed), std::end(colourUsed), 0);
  if (IsSudoku()) sudoku->Generate();

  for (int r = 0; r < regions; ++r) {
    std::vector<BallCell*> own;
    ForEachCell([&own, r](BallCell& cell) {
      if (cell.value == r && cell.ball) own.push_back(&cell);
    });
    if (static_cast<int>(own.size()) < shortLength || own.empty()) continue;
    BallCell* home = own[RuntimeRandom::Next() % own.size()];
    BallPiece* master = home->ball;
    const int colour = NextColour();
    home->colour = colour;
    pieces.push_back(master);
    master->isPieceBall = 1;
    master->SetBallFrame(colour);
    home->ball = nullptr;
    for (BallCell* cell : own) {
      if (cell == home) continue;
      master->AddBall(cell->ball);
      cell->ball = nullptr;
      cell->colour = burnIns > 1 && style != u"solid" ? NextColour() : colour;
    }
    master->SetBallPriority(ballgamebuild::kPiecePriority + kRegionPriorityStep * r);
  }
  MergeSmallRegions(regions);
  LeaveLooseBalls();
  ForEachCell([this](BallCell& cell) {
    if (cell.fixed) MakeGhostBall(cell.col, cell.row, false);
  });

  for (int i = 0; i < kSudokuLooks; ++i) sudokuLooks[i] = i;
  for (int n = kSudokuLooks, p = 0; n >= 2; --n, ++p) {
    const int k = RuntimeRandom::Next() % n;
    if (k != 0) std::swap(sudokuLooks[p], sudokuLooks[p + k]);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    BallPiece* piece = pieces[i];
    if (IsSudoku())
      piece->SetSudokuLook(sudokuLooks[i % kSudokuLooks]);
    else if (style == u"whites")
      piece->SetWhiteOrRandom(false);
    else if (style == u"random")
      piece->SetWhiteOrRandom(true);
  }
  if (style == u"whites" && burnAll != 0)
    ForEachCell([this](BallCell& cell) {
      if (!cell.fixed) MakeGhostBall(cell.col, cell.row, true);
    });

  ForEachCell([](BallCell& cell) {
    if (cell.value == BallCell::kOpen) cell.state = BallCell::kCovered;
    if (!cell.IsCutOut()) cell.value = BallCell::kOpen;
  });
  SinkLoosePieces(nullptr);
  RackPieces();
}

void BallGame::MergeSmallRegions(int regions) {
  for (bool merged = true; merged;) {
    merged = false;
    for (int b = 0; b < regions; ++b) {
      std::vector<BallCell*> loose;
      ForEachCell([&loose, b](BallCell& cell) {
        if (cell.value == b && cell.ball && !cell.ball->isPieceBall) loose.push_back(&cell);
      });
      if (loose.empty() || static_cast<int>(loose.size()) >= shortLength) continue;
      for (BallCell* cell : loose) {
        BallPiece* best = nullptr;
        size_t bestSize = 0;
        const int beside[4][2] = {{cell->col, cell->row - 1}, {cell->col, cell->row + 1}, {cell->col - 1, cell->row},
                                  {cell->col + 1, cell->row}};
        for (const auto& at : beside) {
          if (!OnBoard(at[0], at[1])) continue;
          const BallCell& next = cells[at[0]][at[1]];
          if (next.closed || !next.occupant || !next.occupant->isPieceBall) continue;
          BallPiece* piece = next.occupant->Master();
          const size_t size = piece->children.size() + 1;
          if (!best || size < bestSize) best = piece, bestSize = size;
        }
        if (!best) continue;
        best->AddBall(cell->ball);
        cell->colour = best->colour;
        cell->ball = nullptr;
        merged = true;
      }
    }
  }
}

void BallGame::LeaveLooseBalls() {
  // A small region walled in where no piece reaches it would wait for a
  // ball that no piece can bring: its balls stay where they lie, fixed to
  // the board, and their cells need nothing more.
  ForEachCell([this](BallCell& cell) {
    BallPiece* ball = cell.ball;
    if (!ball || ball->isPieceBall) return;
    DebugVar2(0, u"Ball at %d, %d joins no piece: it stays on the board", cell.col, cell.row);
    if (IsSudoku()) {
      ball->look = kPresetLook;
      ball->SetBallFrame(SudokuDigit(cell.col, cell.row));
    }
    ball->AllowInput(false);
    ball->AllowTracking(false);
    cell.value = BallCell::kCutOut;
    cell.closed = 1;
    PlaceOnCell(ball, cell.col, cell.row, 0);
  });
}

void BallGame::MakeGhostBall(int col, int row, bool randomColour) {
  BallCell& cell = cells[col][row];
  auto* ghost = new BallPiece(this);
  balls.push_back(ghost);
  ghostBalls.push_back(ghost);
  ghost->AllowInput(false);
  ghost->AllowTracking(false);
  if (randomColour) cell.colour = RuntimeRandom::Next() % 120 % colors + 1;
  int alpha = ballgamebuild::kGhostAlpha;
  if (IsSudoku()) {
    ghost->homeCol = col;
    ghost->homeRow = row;
    ghost->look = cover == 0 ? kCutOutLook : cell.single ? kHiddenLook : kPresetLook;
    ghost->SetBallFrame(SudokuDigit(col, row));
    alpha = cover != 0 ? ballgamebuild::kCoveredGhostAlpha : 255;
  } else {
    ghost->SetBallFrame(cell.colour);
  }
  ghost->Move(CellX(col), CellY(row), true);
  ghost->SetAlpha(alpha);
  cell.ghost = ghost;
}

void BallGame::RackPieces() {
  for (BallPiece* piece : pieces) {
    piece->FindFrontBall();
    piece->racked = 0;
    piece->boardCol = piece->boardRow = -1;
  }
  std::vector<BallPiece*> order;
  for (;;) {
    BallPiece* chosen = nullptr;
    int bound = 99;
    for (BallPiece* piece : pieces) {
      if (piece->racked) continue;
      if (piece->rackKey < bound) {
        bound = piece->rackKey;
        chosen = piece;
      } else if (piece->rackKey == bound && chosen && RuntimeRandom::Next() % 2 == 1) {
        chosen = piece;
      }
    }
    if (!chosen) break;
    chosen->racked = 1;
    const int slot = static_cast<int>(order.size()) % kRackSlots;
    chosen->SetBallPriority((slot + 60) * 100);
    order.push_back(chosen);
  }
  if (solutionView) return;
  // Each piece whole in a place of its own: the largest size at which they
  // all lie apart in the rack.
  WaitingLayout::Set rack;
  if (IsSudoku())
    rack.areas.assign(std::begin(kSudokuRack), std::end(kSudokuRack));
  else
    rack.areas.assign(std::begin(kBallRack), std::end(kBallRack));
  for (BallPiece* piece : order) {
    piece->ComputeExtents();
    rack.boxes.push_back(
        {(piece->maxCol - piece->minCol + 1) * cellWidth, (piece->maxRow - piece->minRow + 1) * cellHeight});
  }
  // A piece's balls touch, and the rack sorts by colour: two pieces of one
  // colour closer than half a ball read as one. The gap grows with the size
  // the pieces wait at.
  WaitingLayout::Result laid;
  for (int percent = IsSudoku() ? kSudokuRackMostPercent : kBallRackMostPercent; percent >= kRackLeastPercent;
       --percent) {
    const int gap = std::max(kRackGap, cellWidth * percent / 200 + 1);
    laid = WaitingLayout(gap, 0).Lay({rack}, percent, percent);
    if (laid.fits) break;
  }
  if (!laid.fits)
    DebugVar2(0, u"%ls: %d pieces do not all fit in the rack at %d%%", puzzleSection.c_str(),
              static_cast<int>(order.size()), laid.percent);
  rackPercent = laid.percent;
  // A ball shrinks round its middle: the piece's box starts that far in
  // from the master's corner, less the balls left of and above the master.
  const int stepX = static_cast<int>(RackScale() * cellWidth), stepY = static_cast<int>(RackScale() * cellHeight);
  for (size_t k = 0; k < order.size(); ++k) {
    BallPiece* piece = order[k];
    const Pt spot = laid.spots[0][k];
    const int inX = (piece->GetW() - piece->GetW() * rackPercent / 100) / 2;
    const int inY = (piece->GetH() - piece->GetH() * rackPercent / 100) / 2;
    piece->rackX = spot.x - inX - piece->minCol * stepX;
    piece->rackY = spot.y - inY - piece->minRow * stepY;
    piece->ToRack();
  }
}
