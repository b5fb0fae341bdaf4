/*
 * Moves, scales, turns and colours the puzzle's tiles, with a group handled through its leader and
 * the members list. Decisions about the board are left to the game: Drop, Released and PutDown
 * pass the piece straight on to PolyGame. FitsAt answers whether a group could lie at a place and
 * moves nothing. The two markers are separate pictures that the tile holds and takes down in
 * ReleaseImages.
 */
#include "tanglor3/unbuilt/PolyPiece.h"

#include <algorithm>

#include "tanglor3/shell/TakeOff.h"
#include "tanglor3/unbuilt/PolyGame.h"

namespace {

// A piece on its own, let go, stays within these.
constexpr int kRightEdge = 800;
constexpr int kBottomEdge = 600;
constexpr int kRightStop = 750;
constexpr int kBottomStop = 550;

}  // namespace

PolyPiece::PolyPiece(MemberCast* cast, PolyGame* owner, int member)
    : TilePiece(cast, &owner->Tiles(), owner->TileImage(), owner->ScreenPriority(kPiecePriority)), game(owner) {
  SetName(u"PolyPiece");
  isMember = member;
}

PolyPiece::PolyPiece(MemberCast* cast, PolyGame* owner, Image* image, int member)
    : TilePiece(cast, &owner->Tiles(), image, owner->ScreenPriority(kPiecePriority)), game(owner) {
  SetName(u"PolyPiece");
  isMember = member;
}

// With maxColors at 10, groups 0 to 9 get alpha 255, 10 to 19 get 127 and 20 to 29 get 85; the max
// with 1 keeps a zero maxColors from dividing by zero.
void PolyPiece::SetColourFrame(int g) {
  group = std::max(g, 0);
  Show();
  SetFrame(group % 10, 0);
  SetAlpha(255 / (group / std::max(game->MaxColors(), 1) + 1));
}

void PolyPiece::SetStackPriority(int p) {
  SetPriority(p, false);
  stackPriority = p;
  for (TilePiece* member : members) {
    static_cast<PolyPiece*>(member)->stackPriority = p;
    member->SetPriority(p, false);
  }
}

void PolyPiece::ReapplyPriority() {
  // Twice, as the stage settles a priority in two steps.
  SetStackPriority(stackPriority);
  SetStackPriority(stackPriority);
}

void PolyPiece::Rotate(int n) { TurnShape(n, !game->SquareTiles()); }

bool PolyPiece::FitsAt(int col, int row) {
  if (!engine->CellAccepts(col, row, group)) return false;
  for (TilePiece* member : members) {
    // A member is tested where the shape would put it with the leader in (col, row), not where it
    // lies now.
    const Pt at = engine->ShapeTarget(baseColumn, baseRow, member->baseColumn, member->baseRow, col, row);
    if (!engine->CellAccepts(at.x, at.y, member->group)) return false;
  }
  return true;
}

void PolyPiece::SetMarkers(CastMemberImage* cell, CastMemberImage* colour) {
  cellMarker = cell;
  colourMarker = colour;
  for (CastMemberImage* marker : {cell, colour})
    if (marker) marker->DeleteOnRemovedFromCast(true);
}

void PolyPiece::CentreMarkers(int x, int y) {
  for (CastMemberImage* marker : {cellMarker, colourMarker})
    if (marker) marker->CenterAt(x, y, true);
}

void PolyPiece::ReleaseImages() {
  TilePiece::ReleaseImages();
  TakeOff(cellMarker);
  TakeOff(colourMarker);
  // Cleared so that a later CentreMarkers skips markers that have been taken off.
  cellMarker = colourMarker = nullptr;
}

// ---------------------------------------------------------------- moves and input

Pt PolyPiece::LimitMove(int x, int y) {
  if (leader || grabbed) return Pt(x, y);
  x = std::max(x, -GetW() / 2);
  y = std::max(y, -GetH() / 2);
  // A piece let go at x 790 stays there, but one at 801 jumps back to 750.
  if (x > kRightEdge) x = kRightStop;
  if (y > kBottomEdge) y = kBottomStop;
  return Pt(x, y);
}

void PolyPiece::ChooseScale(int x, int y) {
  const int limit = game->WaitingLimit();
  // In the hand the pointer decides, not the tile's corner: with the limit at 200, past 220 the
  // group is full size, below 180 small, and between them it keeps its size, so it does not
  // flicker at the limit.
  if (!grabbed) {
    SetScalePercent(x < kWaitingEdge ? game->WaitingScale() : 100);
  } else if (pointerX > limit + kDeadBand) {
    SetScalePercent(100);
  } else if (pointerX < limit - kDeadBand) {
    SetScalePercent(game->WaitingScale());
  }
}

void PolyPiece::PutDown(TilePiece* piece, int col, int row) {
  game->PlacePiece(static_cast<PolyPiece*>(piece), col, row, 3);
}

void PolyPiece::Drop(int x, int y) { game->DropPiece(this, x, y); }

void PolyPiece::Released(int button) { game->PieceReleased(this, button); }

void PolyPiece::DoState(int state) {
  if (state != kSettle) {
    TilePiece::DoState(state);
    return;
  }
  // The tile goes home first, so that the solved test sees it in place.
  PlaceAt(homeColumn, homeRow);
  game->CheckSolved();
}
