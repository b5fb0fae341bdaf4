/*
 * Carries a pawn through press, drag, drop and its timed animations, acting on the leader and
 * passing each step on to its members. A press measures the shape's extent and claims the pointer
 * restriction, and the bounds used during the drag depend on that extent and on the current
 * spread. The drop and the release go to the game, which places pieces and answers what lies under
 * a cell. DoState runs the timed sequences as chains, each step asking for the next one by
 * ChangeState.
 */
#include "tanglor3/unbuilt/PackItPiece.h"

#include <algorithm>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/unbuilt/PackItGame.h"

PackItPiece::PackItPiece(MemberCast* cast, PackItGame* owner, int member)
    : TilePiece(cast, &owner->Tiles(), owner->ImageName(), owner->ScreenPriority(kPiecePriority)), game(owner) {
  SetName(u"PackItPiece");
  isMember = member;
}

PackItPiece::PackItPiece(MemberCast* cast, PackItGame* owner, Image* image, int member)
    : TilePiece(cast, &owner->Tiles(), image, owner->ScreenPriority(kPiecePriority)), game(owner) {
  SetName(u"PackItPiece");
  isMember = member;
}

// ---------------------------------------------------------------- the pawn

void PackItPiece::SetColourFrame(int g) {
  group = std::max(g, 0);
  Show();
  SetFrame(group, 0);
  SetAlpha(255);
}

// The leader's own layer field stays as it was while the members' fields are overwritten. That is
// what lets LiftPriority pass 0 for the time of a drag and ApplyLayer bring the leader's layer
// back afterwards.
void PackItPiece::SetLayerPriority(int layerNumber) {
  const int priority = game->ScreenPriority(layerNumber);
  LockPriority(priority);
  for (TilePiece* member : members) {
    static_cast<PackItPiece*>(member)->layer = layerNumber;
    member->LockPriority(priority);
  }
}

bool PackItPiece::CanPlaceGroup(int col, int row) {
  // The leader's cell gives the first answer and the members must agree with it. Answers of -1, 4,
  // -1, 4 pass, since only pawn 4 lies below; 4 followed by 7 fails, as two pawns would be
  // covered.
  int shared = game->CellConflict(col, row, group);
  if (shared == PackItGame::kNoCell || shared == PackItGame::kBlocked) return false;
  for (TilePiece* member : members) {
    const Pt at = engine->ShapeTarget(baseColumn, baseRow, member->baseColumn, member->baseRow, col, row);
    const int answer = game->CellConflict(at.x, at.y, group);
    if (answer == PackItGame::kNoCell || answer == PackItGame::kBlocked) return false;
    if (answer == -1) continue;
    // Free cells answer -1: the first other answer is the one pawn allowed under it.
    if (shared == -1) shared = answer;
    if (answer != shared) return false;
  }
  return true;
}

void PackItPiece::MarkBumped() {
  // The flag goes to the top leader, so it does not matter which cell of the pawn was covered.
  auto* top = static_cast<PackItPiece*>(TopLeader());
  top->bumped = true;
}

void PackItPiece::BumpOff() {
  SetLayerPriority(0);
  bumped = false;
  auto glide = [this](TilePiece* piece) {
    // A cell is freed only if this piece is still its occupant; one taken over by another piece
    // keeps its new holder. The lookup needs the old column and row, so they are reset afterwards.
    if (TileCell* cell = engine->Cell(piece->currentColumn, piece->currentRow))
      if (cell->occupant == piece) {
        cell->occupant = nullptr;
        cell->state = TileCell::kOpen;
      }
    piece->currentColumn = piece->currentRow = -1;
    piece->MoveTo(piece->GetX() + kBumpStep, piece->GetY() + kBumpStep, kBumpMs);
  };
  glide(this);
  for (TilePiece* member : members) glide(member);
}

void PackItPiece::ComputeExtent() {
  // An extent of -1 means not measured yet. Later calls return here until ShapeTurned resets both
  // values, so a turned shape is measured afresh.
  if (maxColumnOffset >= 0) return;
  maxColumnOffset = maxRowOffset = 0;
  for (TilePiece* member : members) {
    maxColumnOffset = std::max(maxColumnOffset, member->baseColumn - baseColumn);
    maxRowOffset = std::max(maxRowOffset, member->baseRow - baseRow);
  }
}

double PackItPiece::SpreadAt(int x) const {
  const int full = game->FullSpreadX();
  if (x < full - kSpreadRamp) return 0.0;
  if (x > full) return 1.0;
  // With a full spread at x = 600, x = 400 gives 0, 500 gives (500 - 600 + 200) / 200 = 0.5, and
  // 600 gives 1.
  return static_cast<double>(x - full + kSpreadRamp) / kSpreadRamp;
}

// The packing board keeps the offset-row lattice's turn: four turns bring a
// shape back.
void PackItPiece::RotateGroup(int n) { TurnShape(n, true); }

void PackItPiece::ShapeTurned() {
  maxColumnOffset = maxRowOffset = -1;
  ComputeExtent();
}

void PackItPiece::StartWinState(int i) {
  if (group == PackItGame::kBlocked) {
    ChangeState(kFadeAway, kStateDelayMs);
    return;
  }
  winIndex = i;
  // From here on LimitMove no longer clamps the pawn to the play area.
  winning = true;
  ChangeState(kWinFlight, kStateDelayMs);
}

void PackItPiece::HideMembers() {
  for (TilePiece* member : members) member->Hide();
}

// ---------------------------------------------------------------- moves and input

int PackItPiece::RightBound(double s) {
  // The pawn's right edge counts, not the leader's: for a picture 100 wide, cells of 50 and an
  // offset of 2, the bound is 904 squeezed together and 804 fully spread. The extent must have
  // been computed before, as PressStarted does.
  return static_cast<int>(kRightBound - GetW() - engine->cellWidth * maxColumnOffset * s);
}

int PackItPiece::BottomBound(double s) {
  return static_cast<int>(kBottomBound - GetH() - engine->cellHeight * maxRowOffset * s);
}

Pt PackItPiece::LimitMove(int x, int y) {
  if (!winning) {
    // The spread is taken at the requested x, before clamping, and serves both bounds.
    // MasterMouseRestrict does the same.
    const double s = SpreadAt(x);
    x = std::min(std::max(x, kLeftBound), RightBound(s));
    y = std::min(std::max(y, kTopBound), BottomBound(s));
  }
  if (!leader && !grabbed) return MiniGame::KeepOnScreen(x, y, GetW(), GetH());
  return Pt(x, y);
}

void PackItPiece::OnMouseDown(int x, int y, int button) {
  if (game->IsInputLocked()) return;
  TilePiece::OnMouseDown(x, y, button);
}

void PackItPiece::PressStarted() {
  ComputeExtent();
  if (Framework* app = Framework::GetApp()) app->SetMouseRestrictMember(this);
}

bool PackItPiece::MouseDrag(int x, int y) {
  // Answering true here leaves the base class's drag code out while input is locked.
  if (game->IsInputLocked()) return true;
  return TilePiece::MouseDrag(x, y);
}

bool PackItPiece::MasterMouseRestrict(int x, int y) {
  if (!grabbed || leader) return false;
  const double s = SpreadAt(x);
  const Pt want = DragPosition(x, y);
  const int px = std::min(std::max(want.x, kLeftBound), RightBound(s));
  const int py = std::min(std::max(want.y, kTopBound), BottomBound(s));
  // A position already inside the bounds needs no correction, so the pointer is left alone.
  if (px == want.x && py == want.y) return false;
  // Where the pointer cannot be moved (no window) the pawn still stops at
  // the edge: the motion that follows the warp agrees.
  dragging = 1;
  // The pointer goes back to the spot that matches the clamped corner, with the grab offset scaled
  // by the spread. A width of 100, s = 0.5, grabX = 40 and px = 20 give 50 + 20 + 20 = 90.
  pointerX = static_cast<int>(GetW() / 2 + s * grabX + px);
  pointerY = static_cast<int>(GetH() / 2 + s * grabY + py);
  Move(px, py, true);
  if (Framework* app = Framework::GetApp()) app->ForceMousePosition(pointerX, pointerY);
  return true;
}

void PackItPiece::OnMouseUp(int x, int y, int button) {
  if (game->IsInputLocked()) return;
  TilePiece::OnMouseUp(x, y, button);
}

void PackItPiece::PressEnded() {
  if (Framework* app = Framework::GetApp())
    if (app->GetMouseRestrictMember() == this) app->SetMouseRestrictMember(nullptr);
  ApplyLayer();
}

void PackItPiece::PutDown(TilePiece* piece, int col, int row) {
  game->PlacePiece(static_cast<PackItPiece*>(piece), col, row, 3);
}

void PackItPiece::Drop(int x, int y) { game->DropPiece(this, x, y, true); }

void PackItPiece::Released(int button) { game->PieceReleased(this, button); }

// ---------------------------------------------------------------- states

void PackItPiece::DoState(int state) {
  switch (state) {
    case kSpinAway:
      TilePiece::DoState(TilePiece::kSpinAway);
      break;
    case kWinFlight:
      for (TilePiece* member : members) {
        member->ChangeState(0);
        member->MoveTo(kWinX, kWinY, kWinMs);
        member->RotateTo(kWinTurn, kWinMs, nullptr);
      }
      SetLayerPriority(winLayer);
      MoveTo(kWinX, kWinY, kWinMs);
      RotateTo(kWinTurn, kWinMs, nullptr);
      ChangeState(kWinHide, kWinMs);
      break;
    case kWinHide:
      HideMembers();
      // The coins come one after another: pawn 0 waits 10 ms, pawn 3 waits 3 * 500 + 10 = 1510 ms.
      ChangeState(kWinCoin, winIndex * kCoinStepMs + 10);
      break;
    case kWinCoin:
      game->SpawnPiece(this, GetFrame(), 0, false, false, MiniGame::kCoinScaleTenths);
      break;
    case kFadeAway:
      TilePiece::DoState(TilePiece::kFadeAway);
      break;
    case kShakeStart:
      StartShake(kShake);
      break;
    case kShake:
      ShakeStep(kShake, false);
      break;
    case kSlideIn:
      Move(-150, 69, true);
      MoveTo(50, 69, kSlideInMs);
      ChangeState(kSlideDown, kSlideInMs);
      break;
    case kSlideDown:
      // A pawn being dragged leaves the chain here: no further move is started and kSlideEnd is
      // not asked for.
      if (dragging) break;
      MoveTo(50, 700, kSlideDownMs);
      ChangeState(kSlideEnd, kSlideDownMs);
      break;
    case kSlideEnd:
      if (!dragging) waitSlot = kWaitingToCome;
      break;
    default:
      break;
  }
}
