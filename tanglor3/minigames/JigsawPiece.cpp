#include "tanglor3/minigames/JigsawPiece.h"

#include <SDL/SDL_rotozoom.h>

#include <algorithm>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/JigsawGame.h"
#include "tanglor3/shell/BoardMap.h"

namespace {

constexpr int kPiecePriority = 15000;
constexpr unsigned int kWinDelayMs = 100;

}  // namespace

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
  if (game->FullMode()) {
    SetScalePercent(100);
    return;
  }
  const bool left = game->stackMode == u"left";
  if (!grabbed) {
    if (left)
      SetScalePercent(x > game->leftLimit ? 100 : game->waitingScale);
    else
      SetScalePercent(y <= game->bottomLimit ? 100 : game->waitingScale);
    return;
  }
  if (left) {
    if (pointerX > game->leftLimit + kDeadBand)
      SetScalePercent(100);
    else if (pointerX < game->leftLimit - kDeadBand)
      SetScalePercent(game->waitingScale);
  } else {
    if (pointerY > game->bottomLimit + kDeadBand)
      SetScalePercent(game->waitingScale);
    else if (pointerY < game->bottomLimit - kDeadBand)
      SetScalePercent(100);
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
    return;
  }
  if (placement == kPlacedAtStart) {
    SnapHome();
    checkAfterPlace = 0;
    return;
  }
  int x, y;
  if (game->boardMap) {
    int spread = 150;
    x = 512;
    y = 384;
    if (game->level == 6) {
      spread = 50;
      if (group == 2) {
        x = 212;
      } else if (group == 3) {
        x = 812;
      } else {
        y = 75;
      }
    }
    x += RuntimeRandom::Next() % spread - spread / 2;
    y += RuntimeRandom::Next() % spread - spread / 2;
  } else if (game->stackMode == u"left") {
    x = 150;
    y = 150 + k * 550 / std::max(total, 1);
  } else {
    x = 50 + k * 700 / std::max(total, 1);
    y = 550;
  }
  const int px = GroupCentreX(x);
  Move(px, GroupCentreY(y), true);
}
