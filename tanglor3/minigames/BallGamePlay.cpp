// Play on the ball board: where a ball lies, what a piece finds under it,
// drops and releases, the solved test with the sudoku's conflicts and
// hidden digits, the hint, and the developer's dumps and saves.
#include <algorithm>
#include <cstdlib>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/BallGame.h"
#include "tanglor3/minigames/BallPiece.h"
#include "tanglor3/shell/MiniScript.h"

namespace {

namespace ballgameplay {

constexpr int kFrontPriority = 5000;
constexpr int kRevealMs = 500;
constexpr unsigned int kOkShowMs = 1000;

}  // namespace ballgameplay

constexpr int kPlacedPriority = 12000;
constexpr int kSinkStep = 30;
constexpr int kConflictBlinks = 100;
constexpr int kRevealLook = 22;
constexpr int kRevealPriority = 5010;
constexpr int kHintsLeftToGive = 3;
// Far enough left that integer division rounds toward the nearest cell.
constexpr int kRoundingCells = 100;

}  // namespace

// ---------------------------------------------------------------- cells

void BallGame::PlaceOnCell(BallPiece* ball, int col, int row, int how) {
  if (!OnBoard(col, row)) return;
  if (how == 3) how = 0;
  BallCell& cell = cells[col][row];
  if (dropping && cell.ball && cell.ball != ball) cell.ball->Master()->bumped = 1;
  cell.ball = ball;
  cell.occupant = ball;
  cell.state = how + 1;
  ball->boardCol = col;
  ball->boardRow = row;
  if (how == 0 || EditorMode()) ball->Move(CellX(col), CellY(row), true);
  ball->SetPriority(kPlacedPriority, true);
}

int BallGame::CellUnderPoint(int x, int y, int& col, int& row) const {
  col = (x - originX + cellWidth / 2 + kRoundingCells * cellWidth) / cellWidth - kRoundingCells;
  row = (y - originY + cellHeight / 2 + kRoundingCells * cellHeight) / cellHeight - kRoundingCells;
  if (OnBoard(col, row)) return 1;
  col = row = -1;
  return 1000;
}

int BallGame::CellOccupant(int col, int row, int ownColour) const {
  if (!OnBoard(col, row)) return kBlocked;
  const BallCell& cell = cells[col][row];
  if (cell.closed) return kBlocked;
  if (!((dropping && !IsSudoku()) || cell.state == BallCell::kEmpty)) return kBlocked;
  if (dropping) return cell.ball ? cell.ball->colour : -1;
  return cell.value == BallCell::kOpen || cell.value == ownColour ? 0 : cell.value;
}

int BallGame::CellTarget(int col, int row) const {
  if (!OnBoard(col, row)) return kBlocked;
  const BallCell& cell = cells[col][row];
  if (!((dropping && !IsSudoku()) || cell.state == BallCell::kEmpty)) return kBlocked;
  if (!cell.ghost) return -1;
  // A hidden digit judges no ball: it would refuse every digit, so the
  // board could never be filled. It is judged once the board is full.
  if (IsSudoku()) return cover != 0 ? (cell.single ? -1 : SudokuDigit(col, row)) : kBlocked;
  return cell.ghost->colour;
}

// ---------------------------------------------------------------- the player's pieces

void BallGame::PieceDropped(BallPiece* piece, int x, int y, bool byPlayer) {
  int col, row;
  if (CellUnderPoint(x, y, col, row) != 1) {
    // Off the board a piece would lie at full size over the rack's others.
    if (byPlayer) piece->ToRack();
    return;
  }
  dropping = byPlayer;
  if (piece->CanPlaceAt(col, row, true)) {
    if (byPlayer) Sound::Play(u"COIN_PLACED");
    // A quest scores a piece's first placing by its speed (lifting it and
    // putting it down again earns nothing more).
    if (byPlayer && !piece->scored) {
      piece->scored = true;
      AddSpeedBonus();
    }
    piece->PlaceAt(col, row);
  } else if (byPlayer) {
    Sound::Play(u"COIN_LETGO");
    // Left lying there it would look placed.
    piece->ToRack();
  }
  dropping = false;
}

void BallGame::PieceReleased(BallPiece* piece) {
  if (inputLocked) return;
  playing = true;
  CountAction();
  if (EditorMode()) {
    selectedPiece = piece;
    piece->SetFrame(editorFrame, 0);
    return;
  }
  CheckSolved();
  SinkLoosePieces(nullptr);
  if (selectedPiece == piece) selectedPiece = nullptr;
}

void BallGame::HoverCheck(BallPiece* piece, int x, int y) {
  // Only the piece in the player's hand previews where it would fit.
  if (!piece->IsPressed()) return;
  int col, row;
  if (CellUnderPoint(x, y, col, row) == 1) piece->CanPlaceAt(col, row, false);
}

void BallGame::SelectPiece(BallPiece* piece) { selectedPiece = piece; }

void BallGame::SinkLoosePieces(BallPiece* front) {
  for (BallPiece* piece : pieces) {
    if (piece->LiesOnItsCell()) continue;
    if (piece == front)
      piece->SetBallPriority(ballgameplay::kFrontPriority);
    else
      piece->SetBallPriority(piece->GetBallPriority() + kSinkStep);
  }
}

void BallGame::LockAllPieces() {
  for (BallPiece* piece : pieces) piece->LockInput();
}

// ---------------------------------------------------------------- solved

void BallGame::CheckSolved() {
  inputLocked = false;
  if (solutionView || EditorMode()) return;
  // A piece the player let go where it did not fit is back in the rack
  // already: only the bumped pieces leave the board here.
  for (BallPiece* piece : pieces)
    if (piece->bumped) piece->ReturnToLoose();
  bool full = true;
  ForEachCell([&full](BallCell& cell) {
    if (cell.state == BallCell::kEmpty) full = false;
  });
  if (IsSudoku()) {
    if (!FindSudokuConflicts() || !full) return;
    if (singles != 0) {
      RevealSingles();
      return;
    }
  }
  if (full) BoardFull();
}

void BallGame::BoardFull() {
  EnableButtons(false);
  Sound::Play(u"COIN_SOLVED");
  playing = false;
  LockAllPieces();
  solvedShown = true;
  if (Hud().okButton) Hud().okButton->FadeShow(ballgameplay::kOkShowMs, 255, nullptr);
}

void BallGame::RevealSingles() {
  playing = false;
  LockAllPieces();
  ForEachCell([this](BallCell& cell) {
    if (!cell.single || !cell.ghost) return;
    BallPiece* ghost = cell.ghost;
    ghost->AllowInput(false);
    ghost->AllowTracking(false);
    // The hidden digit shows as a preset's does.
    ghost->look = kRevealLook;
    ghost->SetBallFrame(SudokuDigit(cell.col, cell.row));
    if (cell.col == cell.row)
      ghost->SetPriority(cell.col >= 3 && cell.col <= 5 ? ballgameplay::kFrontPriority : kRevealPriority, true);
  });
  singles = 0;
  miniScript->ChangeState(kCheckSolved, ballgameplay::kRevealMs);
}

bool BallGame::FindSudokuConflicts() {
  constexpr int n = 9;
  for (int col = 0; col < n; ++col)
    for (int row = 0; row < n; ++row) {
      BallCell& cell = cells[col][row];
      BallPiece* shown = cell.ghost ? cell.ghost : cell.ball;
      cell.digit = shown ? shown->GetFrame() % 10 : 0;
      if (cell.ghost) cell.ghost->StopBlinking();
      if (cell.ball) cell.ball->StopBlinking();
    }
  bool none = true;
  for (int col = 0; col < n; ++col)
    for (int row = 0; row < n; ++row) {
      const BallCell& cell = cells[col][row];
      if (!cell.ball || cell.single) continue;
      for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
          const BallCell& other = cells[c][r];
          if ((c == col && r == row) || other.single || other.digit != cell.digit) continue;
          const bool sameBox = c / 3 == col / 3 && r / 3 == row / 3;
          if (c != col && r != row && !sameBox) continue;
          for (const BallCell* blinking : {&cell, &other})
            if (BallPiece* shown = blinking->ghost ? blinking->ghost : blinking->ball) shown->Blink(kConflictBlinks);
          none = false;
        }
    }
  return none;
}

// ---------------------------------------------------------------- the hint

void BallGame::ShowHint(int value) {
  for (BallPiece* ball : balls) {
    if (ball->boardCol < 0) continue;
    ball->boardCol = ball->boardRow = -1;
    ball->coinDue = 0;
  }
  // A cut-out cell needs no ball, hint or not.
  ForEachCell([](BallCell& cell) {
    if (!cell.IsCutOut()) cell.state = BallCell::kEmpty;
    cell.ball = nullptr;
  });
  // Each piece back to its own place in the rack, the rack laid as before:
  // the player finds every waiting piece where it was.
  for (BallPiece* piece : pieces) {
    piece->boardCol = piece->boardRow = -1;
    if (!solutionView) piece->ToRack();
  }
  std::vector<BallPiece*> open;
  for (BallPiece* piece : pieces)
    if (!piece->hinted) open.push_back(piece);
  if (static_cast<int>(open.size()) >= kHintsLeftToGive) open[RuntimeRandom::Next() % open.size()]->hinted = 1;
  for (BallPiece* piece : pieces) {
    if (!piece->hinted) continue;
    piece->ShowAsHinted();
    piece->PlaceAt(piece->homeCol, piece->homeRow);
  }
}

// ---------------------------------------------------------------- developer dumps and saves

void BallGame::DumpPieces() {
  for (BallPiece* piece : pieces) piece->Dump();
  ForEachCell([this](BallCell& cell) { DebugVar2(0, u"Piece At %d, %d, %d", cell.col, cell.row, cell.state); });
}

void BallGame::DumpCellStates() {
  for (int col = 0; col < boardCells; ++col) {
    std::u16string line;
    for (int row = 0; row < boardCells; ++row) line += static_cast<char16_t>(u'A' + cells[col][row].state);
    DebugVar2(0, u"%ls", line.c_str());
  }
}

void BallGame::DumpCellValues() {
  for (int col = 0; col < boardCells; ++col) {
    std::u16string line;
    for (int row = 0; row < boardCells; ++row) {
      const int value = cells[col][row].value;
      line += value == BallCell::kOpen ? u'X' : static_cast<char16_t>(u'A' + value);
    }
    DebugVar2(0, u"%ls", line.c_str());
  }
}

void BallGame::DumpCellsInPuzzle() {
  ForEachCell([this](BallCell& cell) { DebugVar2(0, u"In Puzzle %d, %d, %d", cell.col, cell.row, cell.state); });
}

bool BallGame::MergePieces(BallPiece* a, BallPiece* b) {
  auto listed = [this](BallPiece* p) { return p && std::find(pieces.begin(), pieces.end(), p) != pieces.end(); };
  if (!listed(a) || !listed(b) || a == b || a->colour == b->colour) return false;
  std::vector<BallPiece*> from{b};
  from.insert(from.end(), b->children.begin(), b->children.end());
  std::vector<BallPiece*> into{a};
  into.insert(into.end(), a->children.begin(), a->children.end());
  bool beside = false;
  for (BallPiece* x : into)
    for (BallPiece* y : from)
      beside = beside || std::abs(x->homeCol - y->homeCol) + std::abs(x->homeRow - y->homeRow) == 1;
  if (!beside || into.size() + from.size() > BallPiece::kMaxChildren + 1) return false;
  b->children.clear();
  for (BallPiece* ball : from) {
    ball->parent = nullptr;
    a->AddBall(ball);
  }
  pieces.erase(std::find(pieces.begin(), pieces.end(), b));
  if (selectedPiece == b) selectedPiece = a;
  // The extents are worked out again on the next move.
  a->maxCol = -1;
  a->SetBallPriority(a->GetBallPriority());
  a->Move(a->GetX(), a->GetY(), true);
  return true;
}

BallPiece* BallGame::RandomPiece() {
  if (pieces.empty()) return nullptr;
  return pieces[RuntimeRandom::Next() % pieces.size()];
}

void BallGame::SavePiecePositions() {
  if (!gameConfig) return;
  for (size_t i = 0; i < pieces.size(); ++i)
    gameConfig->Write(puzzleSection, SPN(u"pos", static_cast<int>(i) + 1), Pt(pieces[i]->GetX(), pieces[i]->GetY()));
  gameConfig->AllowFlushes(true);
  gameConfig->Flush();
  gameConfig->AllowFlushes(false);
}

void BallGame::SaveCells() {
  if (!gameConfig) return;
  int k = 0;
  ForEachCell([this, &k](BallCell& cell) {
    if (cell.ball) gameConfig->Write(puzzleSection, SPN(u"p", ++k), cell.ball->colour);
  });
  SaveSeed();
}
