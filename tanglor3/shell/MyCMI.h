#pragma once
// The flashlight's spot: an image member that follows the pointer over the
// dark tiles of its game and tells the game where it went.
#include <string>

#include "stagekit2/members/CastMemberImage.h"

class Cast;
class MiniGame;

class MyCMI : public CastMemberImage {
 public:
  // The registered picture image, at (0, 0) with priority 1.
  MyCMI(Cast* cast, MiniGame* game, const std::u16string& image);

  // Still once the game has revealed its flashlight.
  void Move(int x, int y, bool notify) override;
  using CastMemberImage::Move;
  void OnMove(int x, int y, bool animated) override;
  // No configured animation runs.
  void DoState(int state) override {}

 private:
  MiniGame* _game;
};
