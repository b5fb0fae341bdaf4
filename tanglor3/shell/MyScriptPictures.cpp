// The pictures every game may show: coins. They are loaded on first use and
// kept by the resource registry for the life of the program, so a piece
// that shows one may outlive the game and the flow that made it.
#include "stagekit2/core/Resources.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/shell/MyScript.h"

namespace {

constexpr int kCoins = 15;

}  // namespace

ImageResource* MyScript::GetCoinImage(int n) {
  const int k = (n % kCoins + kCoins) % kCoins + 1;
  const std::u16string name = SPN(u"GameCoin", k);
  if (ImageResource* sheet = Resources::GetImageResource(name)) return sheet;
  return Resources::CreateNewImageResource(name, SPN(u"images/minigames/Shared/GameCoins/i", k) + u".png,1,1,perpixel");
}
