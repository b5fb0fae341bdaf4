/*
 * Decides that a screen has come to rest by comparing successive looks at it. The public waits
 * differ only in what counts as the same picture and in what passes between looks; each hands both
 * to UntilSame, which feeds play.Look() to a StillLooks until enough looks agree or the frame
 * budget runs out.
 */
#include "tests/play/WaitForStill.h"

#include <algorithm>
#include <utility>

namespace play {

bool StillLooks::Take(Screen look) {
  // The first look has nothing to agree with and counts as 1; a look that differs also restarts at
  // 1, not 0, since it may begin the next still run. Looks A, A, B, B, B count 1, 2, 1, 2, 3, and
  // only the last answers true.
  _agreeing = _agreeing > 0 && _same(_last, look) ? _agreeing + 1 : 1;
  _last = std::move(look);
  return _agreeing >= kAgreeing;
}

bool SameIn(const Screen& a, const Screen& b, Region region) {
  // Cutting to the larger screen gives kWholeScreen's INT_MAX a real edge to stop at.
  const int x1 = std::min(region.x1, std::max(a.W(), b.W()));
  const int y1 = std::min(region.y1, std::max(a.H(), b.H()));
  for (int y = region.y0; y < y1; ++y)
    for (int x = region.x0; x < x1; ++x)
      if (!(a.At(x, y) == b.At(x, y))) return false;
  return true;
}

namespace {

namespace waitforstill {

bool Inside(int x, int y, const std::vector<Region>& regions) {
  return std::any_of(regions.begin(), regions.end(),
                     [x, y](const Region& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
}

}  // namespace waitforstill

bool SameBut(const Screen& a, const Screen& b, const std::vector<Region>& moving) {
  if (a.W() != b.W() || a.H() != b.H()) return false;
  for (int y = 0; y < a.H(); ++y)
    for (int x = 0; x < a.W(); ++x)
      if (!(a.At(x, y) == b.At(x, y)) && !waitforstill::Inside(x, y, moving)) return false;
  return true;
}

Screen UntilSame(Player& play, const std::string& what, const std::function<bool(const Screen&, const Screen&)>& same,
                 const std::function<void()>& between, int seconds) {
  // Bounded by the game's frames, as every wait is: a busy machine's slow
  // frames leave the animations as far along as an idle one's.
  const long until = play.FramesRun() + Player::FramesIn(seconds);
  StillLooks looks(same);
  // This look comes before any pause, so an answer takes at least two calls of between.
  looks.Take(play.Look());
  while (play.FramesRun() < until) {
    between();
    if (looks.Take(play.Look())) return looks.Last();
  }
  play.Fail(what + " (the screen never came to rest showing it)");
}

}  // namespace

Screen WaitForStill(Player& play, const std::string& what, Region region, const std::function<void()>& between,
                    const std::function<bool(const Screen&)>& shows, int seconds) {
  return UntilSame(
      play, what,
      [region, &shows](const Screen& before, const Screen& now) {
        // A look that fails shows restarts the count just as a changed pixel does.
        return SameIn(before, now, region) && (!shows || shows(now));
      },
      between, seconds);
}

Screen WaitForStillBut(Player& play, const std::string& what, const std::vector<Region>& moving,
                       const std::function<void()>& between) {
  return UntilSame(
      play, what, [&moving](const Screen& before, const Screen& now) { return SameBut(before, now, moving); },
      between, Player::kPatience);
}

Screen WaitForStill(Player& play, const std::string& what, Region region, int quietMs,
                    const std::function<bool(const Screen&)>& shows) {
  return WaitForStill(play, what, region, [&play, quietMs] { play.GameMs(quietMs); }, shows);
}

}  // namespace play
