#include "tanglor3/minigames/JigsawPiece.h"

#include <SDL/SDL_rotozoom.h>

#include <algorithm>

#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/JigsawGame.h"

JigsawPiece::JigsawPiece(MemberCast* cast, JigsawGame* owner, Image* image, int member)
    : TilePiece(cast, &owner->Tiles(), image, owner->ScreenPriority(kPiecePriority)), game(owner) {
  SetName(u"JigsawPiece");
  isMember = member;
}

JigsawPiece::JigsawPiece(MemberCast* cast, JigsawGame* owner, int member)
    : TilePiece(cast, &owner->Tiles(), Debug::SPN(u"JigsawTilesA", JigsawGame::kTileSet),
                owner->ScreenPriority(kPiecePriority)),
      game(owner) {
  SetName(u"JigsawPiece");
  isMember = member;
}

// ---------------------------------------------------------------- moves

Pt JigsawPiece::LimitMove(int x, int y) {
  if (leader || grabbed || game->onDemand) return Pt(x, y);
  return MiniGame::KeepOnScreen(x, y, GetW(), GetH());
}

void JigsawPiece::ChooseScale(int x, int y) {
  // Full size over the board, the waiting size off it: by the group's
  // place, or while it is carried by the pointer, which leaves a band
  // round the board where the size stays as it is.
  if (!grabbed) {
    SetScalePercent(game->OverBoard(x + GetW() / 2, y + GetH() / 2) ? 100 : game->waitingScale);
  } else if (game->OverBoard(pointerX, pointerY)) {
    SetScalePercent(100);
  } else if (!game->OverBoard(pointerX, pointerY, kDeadBand)) {
    SetScalePercent(game->waitingScale);
  }
}

// ---------------------------------------------------------------- colours and the board

int JigsawPiece::ComputeColour() {
  const int k = game->colourCount;
  if (k == 0) return group;
  const int blocks = game->Tiles().columns / 3;
  // Under three columns there are no block columns to spread the colours by.
  const int b = game->perfect != 0 && blocks != 0 && blocks % k == 0 ? group / blocks : 0;
  return (b + group) % k + 1 + (game->FullMode() ? 0 : 1);
}

void JigsawPiece::ApplyComputedColour() { SetGroupColour(ComputeColour()); }

void JigsawPiece::StartWinState() { ChangeState(game->pictureResource ? kFadeAway : kSpinAway, kWinDelayMs); }

void JigsawPiece::PaintOnBoard(int x, int y, bool colourMode) {
  SmartScreen* screen = game->GetGameScreen();
  Image* background = screen ? screen->GetImage() : nullptr;
  Canvas* canvas = background ? background->GetCanvas() : nullptr;
  if (!canvas) return;
  const int cw = game->Tiles().cellWidth, ch = game->Tiles().cellHeight;
  if (!colourMode) {
    PaintGroupGuide(canvas, x, y);
  } else if (colourBlock) {
    colourBlock->SetFrame(group, 0);
    Image* block = colourBlock->GetImage();
    Canvas* blockCanvas = block ? block->GetCanvas() : nullptr;
    SDL_Surface* source = blockCanvas ? blockCanvas->GetSurface() : nullptr;
    if (!source || block->GetW() <= 0 || block->GetH() <= 0) return;
    SDL_Surface* sized = zoomSurface(source, static_cast<double>(GetW()) / block->GetW(),
                                     static_cast<double>(GetH()) / block->GetH(), SMOOTHING_ON);
    if (!sized) return;
    canvas->Blit(sized, x, y);
    for (TilePiece* member : members)
      canvas->Blit(sized, x + cw * (member->baseColumn - baseColumn), y + ch * (member->baseRow - baseRow));
    SDL_FreeSurface(sized);
  }
  screen->Repaint();
}

void JigsawPiece::PlaceInWaitingArea(int k, int total) {
  if (placement == kHidden) {
    Move(1500, 1500, true);
    HideGroup();
  } else if (placement == kPlacedAtStart) {
    SnapHome();
    checkAfterPlace = 0;
  }
}

JigsawPiece::Shape JigsawPiece::CellsSpanned() const {
  Shape shape;
  for (const TilePiece* member : members) {
    const int dc = member->baseColumn - baseColumn, dr = member->baseRow - baseRow;
    shape.left = std::min(shape.left, dc);
    shape.right = std::max(shape.right, dc);
    shape.top = std::min(shape.top, dr);
    shape.bottom = std::max(shape.bottom, dr);
  }
  return shape;
}

void JigsawPiece::PlaceBoxAt(Pt spot, int percent) {
  const Shape shape = CellsSpanned();
  const TileEngine& tiles = game->Tiles();
  // Each cell shrinks round its middle, its neighbours that much closer.
  const int stepX = static_cast<int>(tiles.cellWidth * (percent / 100.0f));
  const int stepY = static_cast<int>(tiles.cellHeight * (percent / 100.0f));
  // The zoom rounds a scaled side to the nearest pixel; the picture is
  // centred in its cell as GetScaledX and GetScaledY find it.
  const int inX = (GetW() - (GetW() * percent + 50) / 100) / 2, inY = (GetH() - (GetH() * percent + 50) / 100) / 2;
  Move(spot.x - inX - shape.left * stepX, spot.y - inY - shape.top * stepY, true);
}
