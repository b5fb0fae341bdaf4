#include "tests/play/WaitForStill.h"

#include <utility>

namespace play {

bool SameIn(const Screen& a, const Screen& b, Region region) {
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x)
      if (!(a.At(x, y) == b.At(x, y))) return false;
  return true;
}

Screen WaitForStill(Player& play, const std::string& what, Region region, int quietMs,
                    const std::function<bool(const Screen&)>& shows) {
  const int looks = Player::kPatience * 1000 / quietMs;
  Screen before = play.Look();
  for (int look = 0; look < looks; ++look) {
    play.GameMs(quietMs);
    Screen now = play.Look();
    if (SameIn(before, now, region) && (!shows || shows(now))) return now;
    before = std::move(now);
  }
  play.Fail(what + " (the screen never came to rest showing it)");
}

}  // namespace play
