#pragma once
// Waiting for a part of the screen to come to rest: how a scenario knows
// that the pieces it moved have arrived (and the game takes input again)
// without asking the game.
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/play/Player.h"

namespace play {

// The screen's pixels x0 <= x < x1, y0 <= y < y1.
struct Region {
  int x0, y0, x1, y1;
};

// Every pixel the screen has.
inline constexpr Region kWholeScreen{0, 0, INT_MAX, INT_MAX};

bool SameIn(const Screen& a, const Screen& b, Region region);

// Looks taken one after another, the same time apart: the screen stands still
// once three in a row agree. Two are not enough: a glide that swings past its
// place and back shows one picture at two moments, either side of its turn.
class StillLooks {
 public:
  using Same = std::function<bool(const Screen& before, const Screen& now)>;
  static constexpr int kAgreeing = 3;

  explicit StillLooks(Same same) : _same(std::move(same)) {}
  // Takes the next look; whether the screen now stands still.
  bool Take(Screen look);
  const Screen& Last() const { return _last; }

 private:
  Same _same;
  Screen _last;
  int _agreeing = 0;
};

// Waits until the region shows the same pixels in three looks in a row,
// `between` apart, and `shows` (when given) holds for the later looks;
// answers the last. Fails after `seconds` (counted in the game's frames, as
// Player::kPatience says).
Screen WaitForStill(Player& play, const std::string& what, Region region, const std::function<void()>& between,
                    const std::function<bool(const Screen&)>& shows = {}, int seconds = Player::kPatience);

// The same with looks quietMs of the game's clock apart. quietMs must
// outlast any pause inside the animations awaited.
Screen WaitForStill(Player& play, const std::string& what, Region region, int quietMs,
                    const std::function<bool(const Screen&)>& shows = {});

// The whole screen at rest but for the rectangles where something moves by
// design (a running clock, a turning belt): three looks in a row, `between`
// apart, agree everywhere else.
Screen WaitForStillBut(Player& play, const std::string& what, const std::vector<Region>& moving,
                       const std::function<void()>& between);

}  // namespace play
