/*
 * Moves a group of balls as one piece: a master ball holds its children, and every step of a drag,
 * fit test, placing or win runs on the master, which carries the rest along. Children keep no
 * positions of their own; each lies at its home cell's offset from the master's home cell. A press
 * lifts the piece and frees its cells, dragging moves it and previews the fit through the game,
 * and a release asks the game to place it or send it back to the rack. The game's cell table is
 * shared state, so board coordinates here and cell entries there must change together.
 */
#include "tanglor3/minigames/BallPiece.h"

#include <algorithm>
#include <cstdint>

#include "stagekit2/app/Framework.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "tanglor3/minigames/BallGame.h"

namespace {

// The rack's blinking preview and a drop's answer.
constexpr int kPreviewBlinks = 50;
constexpr int kDropBlinks = 2;
constexpr int kHoverHold = 2;
// FindFrontBall counts the lowest number as the front, so a lifted piece at 3010 comes before
// loose ones at 5000.
constexpr int kLiftedPriority = 3010;
constexpr int kLoosePriority = 5000;
constexpr float kHintScale = 0.8f;

}  // namespace

BallPiece::BallPiece(BallGame* owner)
    : CastMemberImage(owner->GetGameCast(), 0, 0, owner->GameScreenPriority(10000) - 50, owner->ImageName(), 0, 0),
      game(owner) {
  SetName(u"BallPiece");
  DeleteOnRemovedFromCast(true);
}

BallPiece::~BallPiece() = default;

// ---------------------------------------------------------------- looks

double BallPiece::ShownScale() const { return waiting ? game->RackScale() : 1.0; }

// Only the sizes change here. The children's spacing follows on the next Move of the master, so a
// caller has to move the piece afterwards.
void BallPiece::ShowAtScale(double s) {
  const auto scale = static_cast<float>(s);
  SetScale(scale, scale);
  for (BallPiece* child : children) child->SetScale(scale, scale);
}

// The number is both the frame and the colour the fit test compares. A negative look means none
// was set and uses 0.
void BallPiece::SetBallFrame(int n) {
  colour = n;
  SetFrame(n, look < 0 ? 0 : look);
  Show();
  SetAlpha(255);
}

void BallPiece::SetColour(int n) {
  SetBallFrame(n);
  for (BallPiece* child : children) child->SetBallFrame(n);
}

void BallPiece::SetSudokuLook(int newLook) {
  // Looks wrap at 23: 22 stays 22, while 23 becomes 0. Each ball then shows the digit of its own
  // home cell, so one piece can hold several digits.
  look = newLook % 23;
  SetBallFrame(game->SudokuDigit(homeCol, homeRow));
  for (BallPiece* child : children) {
    child->look = look;
    child->SetBallFrame(game->SudokuDigit(child->homeCol, child->homeRow));
  }
}

void BallPiece::SetWhiteOrRandom(bool random) {
  auto paint = [this, random](BallPiece* ball) {
    const BallCell& home = game->cells[ball->homeCol][ball->homeRow];
    // A fixed home cell keeps its colour whatever the mode. Other balls become white (0) or each
    // draw their own colour from the bag.
    ball->SetBallFrame(home.fixed ? home.colour : random ? game->RandomBagColour() : 0);
  };
  paint(this);
  for (BallPiece* child : children) paint(child);
}

// Children are numbered upward from the master: with p = 5000 the first two get 5001 and 5002.
// White balls are shifted by a further offset, which basePriority leaves out, so setting it again
// never adds the offset twice.
void BallPiece::SetBallPriority(int p) {
  basePriority = p;
  SetPriority(p + (colour == 0 ? kWhiteOffset : 0), true);
  for (size_t i = 0; i < children.size(); ++i) {
    BallPiece* child = children[i];
    child->basePriority = p + static_cast<int>(i) + 1;
    child->SetPriority(child->basePriority + (child->colour == 0 ? kWhiteOffset : 0), true);
  }
}

void BallPiece::AddBall(BallPiece* ball) {
  BallPiece* master = Master();
  // A full piece leaves the ball unattached and reports nothing, so callers check the count first,
  // as MergePieces does.
  if (static_cast<int>(master->children.size()) >= kMaxChildren) return;
  master->children.push_back(ball);
  ball->parent = master;
  ball->isPieceBall = 1;
  // The look must be copied before SetBallFrame, which reads it to choose the image.
  ball->look = master->look;
  ball->SetBallFrame(master->colour);
  ball->AllowInput(true);
  ball->AllowTracking(!game->EditorMode());
}

void BallPiece::FindFrontBall() {
  BallPiece* front = this;
  int best = 999999;
  frontBall = 0;
  if (GetPriority() < best) best = GetPriority();
  for (BallPiece* child : children) {
    child->frontBall = 0;
    // The comparison is strict, so on a tie the master or the earlier child stays in front.
    if (child->GetPriority() < best) best = child->GetPriority(), front = child;
  }
  front->frontBall = 1;
  rackKey = front->colour;
}

void BallPiece::StopPieceBlinking() {
  StopBlinking();
  for (BallPiece* child : children) child->StopBlinking();
}

void BallPiece::LockInput() {
  AllowInput(false);
  AllowTracking(false);
  for (BallPiece* child : children) {
    child->AllowInput(false);
    child->AllowTracking(false);
  }
}

// Clearing waiting also keeps the later PlaceAt from setting the scale back to 1.0 and undoing the
// hint's smaller size.
void BallPiece::ShowAsHinted() {
  // It leaves the rack smaller still, for the board.
  waiting = false;
  // Every ball's cell is closed, the master's too: another piece dropped
  // there would bump a piece that can no longer be moved.
  auto hint = [this](BallPiece* ball) {
    ball->AllowInput(false);
    ball->AllowTracking(false);
    ball->SetScale(kHintScale, kHintScale);
    ball->hinted = 1;
    ball->coinDue = 0;
    // CellOccupant reports a closed cell as blocked. PlaceAt does not ask it, so the hinted piece
    // itself can still be put there.
    game->cells[ball->homeCol][ball->homeRow].closed = 1;
  };
  hint(this);
  for (BallPiece* child : children) hint(child);
}

// ---------------------------------------------------------------- moving

void BallPiece::Move(int x, int y, bool notify) {
  CastMemberImage::Move(x, y, notify);
  // Only a master previews its fit and lays out its children.
  if (parent || !isPieceBall) return;
  // The fit is previewed before the animating test, and the children are laid out after it. During
  // the win each ball flies by itself, and laying them out would pull the children back into
  // formation.
  game->HoverCheck(this, x, y);
  if (animating) return;
  const double s = ShownScale();
  // The step is cut to whole pixels before it is multiplied, so gaps stay even: at scale 0.5 a 45
  // pixel cell gives 22, and a child three columns away lies 66 pixels off.
  const int stepX = static_cast<int>(s * game->cellWidth);
  const int stepY = static_cast<int>(s * game->cellHeight);
  for (BallPiece* child : children)
    child->Move(x + (child->homeCol - homeCol) * stepX, y + (child->homeRow - homeRow) * stepY, notify);
}

bool BallPiece::LiesOnItsCell() const {
  if (boardCol < 0 || boardRow < 0) return false;
  // Having board coordinates is not enough: a piece dropped on top takes over the cell's entry
  // while the bumped ball still remembers its place.
  return game->cells[boardCol][boardRow].ball == this;
}

void BallPiece::FreeCells() {
  auto free = [this](BallPiece* ball) {
    // Only a cell still held by this ball is emptied. Otherwise a bumped piece leaving the board
    // would wipe out the ball that replaced it.
    if (ball->LiesOnItsCell()) {
      BallCell& cell = game->cells[ball->boardCol][ball->boardRow];
      cell.ball = nullptr;
      cell.state = BallCell::kEmpty;
    }
    ball->boardCol = ball->boardRow = -1;
  };
  free(this);
  for (BallPiece* child : children) free(child);
}

void BallPiece::LiftFromBoard() {
  game->SelectPiece(this);
  SetBallPriority(kLiftedPriority);
  FreeCells();
}

// CheckSolved calls this for bumped pieces before it looks for empty cells, so the cells freed
// here count as empty in that test.
void BallPiece::ReturnToLoose() {
  SetBallPriority(kLoosePriority);
  bumped = 0;
  FreeCells();
  ToRack();
}

void BallPiece::ToRack() {
  // The flag and scale come before Move, which spaces the children by the rack's scale only while
  // waiting is set.
  waiting = true;
  ShowAtScale(game->RackScale());
  Move(rackX, rackY, true);
}

// Nothing is tested here, so a player's drop must pass CanPlaceAt first. With the master's home at
// (3,6) and a child's at (4,6), placing at (0,2) puts the child on (1,2).
void BallPiece::PlaceAt(int col, int row) {
  matches.clear();
  StopPieceBlinking();
  if (waiting) {
    waiting = false;
    ShowAtScale(1.0);
  }
  game->PlaceOnCell(this, col, row, 3);
  for (BallPiece* child : children)
    game->PlaceOnCell(child, col + child->homeCol - homeCol, row + child->homeRow - homeRow, 3);
}

// ---------------------------------------------------------------- the fit

bool BallPiece::NoFit() {
  matches.clear();
  StopPieceBlinking();
  return false;
}

// Tests the piece with its master at the given cell, changing no cell. While the game is not
// handling a drop, filled cells count as blocked, so a preview refuses places where a drop could
// still bump a piece away.
bool BallPiece::CanPlaceAt(int col, int row, bool isDrop) {
  const int own = game->CellOccupant(col, row, colour);
  if (own == BallGame::kBlocked) return NoFit();
  previousMatches = matches;
  matches.clear();
  matchCount = 0;
  bool mismatch = false;
  // A target of -1 or a blocked one is neutral. A different colour is a mismatch, except under a
  // white ball when burnAll is set.
  auto judge = [&](BallPiece* ball, int c, int r) {
    const int target = game->CellTarget(c, r);
    if (target == ball->colour) {
      ++matchCount;
      // The list stops at its slot limit and serves only the blinking; matchCount goes on counting
      // and decides the fit.
      if (static_cast<int>(matches.size()) < kMatchSlots) matches.push_back(ball);
    } else if (target != BallGame::kBlocked && target != -1 && (ball->colour != 0 || game->burnAll == 0)) {
      mismatch = true;
    }
  };
  judge(this, col, row);
  // Whatever lies under the piece must be of one colour: it is bumped away.
  int under = own;
  for (BallPiece* child : children) {
    const int c = col + child->homeCol - homeCol;
    const int r = row + child->homeRow - homeRow;
    const int occupant = game->CellOccupant(c, r, child->colour);
    if (occupant == BallGame::kBlocked) return NoFit();
    // Empty cells do not count against the rule. Finding -1, 3, -1, 3 passes with 3 as the colour
    // underneath, while 3 followed by 5 fails.
    if (occupant != -1) {
      if (under == -1)
        under = occupant;
      else if (occupant != under)
        return NoFit();
    }
    judge(child, c, r);
  }
  // Outside sudoku the number of matches must equal burnIns exactly: with burnIns at 1, a piece
  // matching two targets is refused just like one matching none.
  const bool fits = !mismatch && (game->IsSudoku() || matchCount == game->burnIns);
  if (!fits) return NoFit();

  if (matches != previousMatches) StopPieceBlinking();
  if (isDrop) {
    for (BallPiece* ball : matches) ball->Blink(kDropBlinks);
    blinkHold = kHoverHold;
    return true;
  }
  // After a successful drop the next two fitting previews start no blinking, each using up one
  // step of the hold.
  if (blinkHold > 0) {
    --blinkHold;
    return true;
  }
  for (size_t i = 0; i < matches.size(); ++i)
    if (i >= previousMatches.size() || previousMatches[i] != matches[i]) matches[i]->Blink(kPreviewBlinks);
  return true;
}

// ---------------------------------------------------------------- the player's hand

bool BallPiece::PreventInput() { return !AllowInput() || CheckInputOverride(); }

void BallPiece::OnMouseDown(int x, int y, int button) {
  if (game->IsInputLocked() || game->EditorMode()) return;
  if (parent) {
    parent->Press(this, x, y);
    return;
  }
  Press(nullptr, x, y);
}

void BallPiece::ComputeExtents() {
  maxCol = minCol = maxRow = minRow = 0;
  // The master itself counts as offset 0, so the minimums are never above 0 and the maximums never
  // below it. That leaves -1 in maxCol free to mean not yet worked out.
  for (BallPiece* child : children) {
    maxCol = std::max(maxCol, child->homeCol - homeCol);
    minCol = std::min(minCol, child->homeCol - homeCol);
    maxRow = std::max(maxRow, child->homeRow - homeRow);
    minRow = std::min(minRow, child->homeRow - homeRow);
  }
}

void BallPiece::Press(BallPiece* grabbed, int x, int y) {
  if (maxCol == -1) ComputeExtents();
  if (Framework* app = Framework::GetApp()) app->SetMouseRestrictMember(this);
  grabbedChild = grabbed;
  // The grab point is the pressed ball's centre, at its place in the whole piece.
  BallPiece* at = grabbed ? grabbed : this;
  // The offset is in full-size cells even for a piece taken from the rack, since it grows to that
  // size before it is moved.
  grabX = (at->homeCol - homeCol) * game->cellWidth;
  grabY = (at->homeRow - homeRow) * game->cellHeight;
  pressed = true;
  LiftFromBoard();
  if (waiting) {
    // Taken from the rack, the piece grows to its full size round the ball
    // the player took, which stays under the pointer.
    waiting = false;
    ShowAtScale(1.0);
    Move(DragX(x), DragY(y), true);
  }
  // The place is recorded even without a drag, so a plain click drops the piece where it now lies.
  dragPosX = GetX();
  dragPosY = GetY();
}

// For a 40 pixel ball grabbed one 40 pixel column right of the master, pointer 300 gives 300 - (20
// + 40) = 240. The child then lies at 280, centred on 300.
int BallPiece::DragX(int x) { return static_cast<int>(x - (GetW() / 2 + grabX)); }
int BallPiece::DragY(int y) { return static_cast<int>(y - (GetH() / 2 + grabY)); }

bool BallPiece::MouseDrag(int x, int y) {
  if (parent) return parent->MouseDrag(x, y);
  if (game->IsInputLocked() || !pressed || game->EditorMode()) return true;
  dragging = true;
  Move(DragX(x), DragY(y), true);
  dragPosX = GetX();
  dragPosY = GetY();
  return true;
}

bool BallPiece::MasterMouseRestrict(int x, int y) {
  if (!pressed) return false;
  const int wantX = DragX(x);
  const int wantY = DragY(y);
  int atX = std::max(wantX, kLeftBound);
  // Rows above the master need room too: with minRow at -1 the master stops one cell height below
  // the top bound.
  int atY = std::max(wantY, kTopBound - game->cellHeight * minRow);
  atX = std::min(atX, kRightBound - GetW() - game->cellWidth * maxCol);
  atY = std::min(atY, kBottomBound - GetH() - game->cellHeight * maxRow);
  if (atX == wantX && atY == wantY) return false;
  // The piece takes the clamped place even where the pointer cannot be
  // warped (no window): the motion that follows the warp then agrees.
  dragging = true;
  Move(atX, atY, true);
  dragPosX = GetX();
  dragPosY = GetY();
  if (Framework* app = Framework::GetApp())
    app->ForceMousePosition(static_cast<int>(atX + GetW() / 2 + grabX), static_cast<int>(atY + GetH() / 2 + grabY));
  return true;
}

void BallPiece::EndPress() {
  BallPiece* master = Master();
  if (master->pressed)
    if (Framework* app = Framework::GetApp()) app->SetMouseRestrictMember(nullptr);
  master->pressed = false;
  master->dragging = false;
  master->grabbedChild = nullptr;
}

void BallPiece::OnMouseUp(int x, int y, int button) {
  // The stage let go of the press (the piece left the cast), or input was
  // locked meanwhile: no drop, and a piece in the hand waits again.
  if (x == kCancelX || game->IsInputLocked()) {
    BallPiece* master = Master();
    // This has to be read before EndPress, which clears pressed.
    const bool held = master->pressed && !master->LiesOnItsCell();
    EndPress();
    if (held && !game->EditorMode()) master->ToRack();
    return;
  }
  BallPiece* master = Master();
  if (!master->pressed && !game->EditorMode()) return;
  master->StopPieceBlinking();
  EndPress();
  master->ChangeState(0);
  if (!game->EditorMode()) {
    // The drop is judged from the last recorded drag place, not from the coordinates of the
    // release.
    master->Move(master->dragPosX, master->dragPosY, true);
    game->PieceDropped(master, master->GetX(), master->GetY(), true);
  }
  // This comes after the drop so that CheckSolved sees the new cells and the pieces it bumped.
  game->PieceReleased(master);
}

// ---------------------------------------------------------------- the win

void BallPiece::StartWin(int index) {
  winIndex = index;
  animating = true;
  ChangeState(kWinFlight, kWinStartMs);
}

void BallPiece::DoState(int state) {
  switch (state) {
    case kWinFlight: {
      const int x = game->centreX - GetW() - 2;
      // Every ball heads for the same point, and only the master's state leads on to the next
      // stage.
      const int y = game->centreY - GetH() - 4;
      for (BallPiece* child : children) {
        child->ChangeState(0);
        child->MoveTo(x, y, kWinFlightMs, TT_LINEAR, 1.0f, 100);
        child->RotateTo(kWinTurn, kWinFlightMs, nullptr);
      }
      SetPriority(0, true);
      MoveTo(x, y, kWinFlightMs, TT_LINEAR, 1.0f, 100);
      RotateTo(kWinTurn, kWinFlightMs, nullptr);
      ChangeState(kWinGather, kWinFlightMs);
      break;
    }
    case kWinGather: {
      // The balls now lie on one another, so the master alone can stand for the piece. In the
      // whites style a white master borrows the first coloured child's colour; if all are white it
      // stays white.
      for (BallPiece* child : children) child->Hide();
      if (game->style == u"whites" && colour == 0) {
        auto coloured = std::find_if(children.begin(), children.end(), [](BallPiece* b) { return b->colour != 0; });
        if (coloured != children.end()) SetBallFrame((*coloured)->colour);
      }
      SetRotation(0.0f);
      // Pieces leave one after another by index; index 0 waits just 10 ms.
      ChangeState(kWinLeave, winIndex * kWinStepMs + 10);
      break;
    }
    case kWinLeave: {
      FadeHide(kWinLeaveMs, nullptr);
      MoveToRel(kWinDrift, kWinDrift, kWinLeaveMs);
      auto fadeGhost = [this](BallPiece* ball) {
        if (ball->boardCol < 0 || ball->boardRow < 0) return;
        if (BallPiece* ghost = game->cells[ball->boardCol][ball->boardRow].ghost) ghost->FadeOut(0, kWinLeaveMs, nullptr);
      };
      fadeGhost(this);
      for (BallPiece* child : children) fadeGhost(child);
      // Hinted pieces had coinDue cleared, so they spawn nothing here.
      if (coinDue) game->SpawnPiece(this, winIndex, kCoinDelay, false, false, MiniGame::kSmallCoinScaleTenths);
      break;
    }
    default:
      break;
  }
}

void BallPiece::Dump() {
  // The last number is the parent's address cut to an int: 0 for a master, otherwise useful only
  // for telling which lines belong together.
  auto line = [this](BallPiece* ball) {
    DebugVar2(0, u"Dump All %d, %d, %d, %d, %d, %d, %d, %d, %d", ball->frontBall, ball->rackKey, ball->GetX(),
              ball->GetY(), ball->colour, ball->GetPriority(), ball->GetAlpha(), ball->IsVisible() ? 1 : 0,
              static_cast<int>(reinterpret_cast<intptr_t>(ball->parent)));
  };
  line(this);
  for (BallPiece* child : children) line(child);
}
