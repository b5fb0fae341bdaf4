/*
 * Reports OnMove positions to the game and drops Move calls once the flashlight is revealed.
 */
#include "tanglor3/shell/MyCMI.h"

#include "stagekit2/stage/Cast.h"
#include "tanglor3/shell/MiniGame.h"

MyCMI::MyCMI(Cast* cast, MiniGame* game, const std::u16string& image)
    : CastMemberImage(cast, image, 0, 0, 1, false), _game(game) {
  SetName(u"MyCMI");
}

void MyCMI::Move(int x, int y, bool notify) {
  // Without a game the image still moves.
  if (_game && _game->IsFlashlightRevealed()) return;
  CastMemberImage::Move(x, y, notify);
}

void MyCMI::OnMove(int x, int y, bool animated) {
  if (_game) _game->MoveFlashlight(x, y);
}
