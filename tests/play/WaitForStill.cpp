#include "tests/play/WaitForStill.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace play {

bool SameIn(const Screen& a, const Screen& b, Region region) {
  const int x1 = std::min(region.x1, std::max(a.W(), b.W()));
  const int y1 = std::min(region.y1, std::max(a.H(), b.H()));
  for (int y = region.y0; y < y1; ++y)
    for (int x = region.x0; x < x1; ++x)
      if (!(a.At(x, y) == b.At(x, y))) return false;
  return true;
}

Screen WaitForStill(Player& play, const std::string& what, Region region, const std::function<void()>& between,
                    const std::function<bool(const Screen&)>& shows, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  Screen before = play.Look();
  while (std::chrono::steady_clock::now() < until) {
    between();
    Screen now = play.Look();
    if (SameIn(before, now, region) && (!shows || shows(now))) return now;
    before = std::move(now);
  }
  play.Fail(what + " (the screen never came to rest showing it)");
}

Screen WaitForStill(Player& play, const std::string& what, Region region, int quietMs,
                    const std::function<bool(const Screen&)>& shows) {
  return WaitForStill(play, what, region, [&play, quietMs] { play.GameMs(quietMs); }, shows);
}

}  // namespace play
