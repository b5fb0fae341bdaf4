#pragma once
// The main puzzle's doubles found on the screen and clicked away. Every
// object lies four times, two copies large and two small, and only copies of
// one size match. Over TanglorMatcher's plain objects every copy is a square
// of its object's colour, turned, so a copy's size shows in the room inside
// its colour: a patch that holds a disc wider than a small square holds is a
// large copy, a patch that is a whole small square is a small one. Copies of
// one colour that overlap show as one patch; one that spans more than a large
// square can holds two copies, clicked at its two deepest spots far apart.
//
// A patch lies on top where it shows, so a click at its deepest spot lands on
// its own copy. One pair is clicked per board at rest, as a player looks
// again after each match: a pair clicked while others still ride to the belt
// would end the puzzle with them in the air. A pair that is refused (a copy
// half hidden read for the other size) is not clicked again, and its second
// copy stays selected and shakes: the next pair's first click drops it, so a
// shaking patch is left alone.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "tests/play/PlayKit.h"
#include "tests/shell/TanglorMatcher.h"

class TanglorDoubles {
 public:
  explicit TanglorDoubles(play::Player &play) : _play(play), _board(play) {}

  // Clicks pairs until the game logs its win; answers how many pairs were clicked.
  int ClearBoard() {
    _board._wonFrom = _play.Log().size();
    int pairs = 0;
    for (int round = 0; round < TanglorMatcher::kRounds && !Won(); ++round) {
      const std::optional<Pair> pair = Plan(ReadAtRest());
      if (!pair) continue;
      _tried.push_back(*pair);
      for (const Spot &spot : *pair) _play.Click(spot.x, spot.y);
      ++pairs;
      _play.MoveTo(TanglorMatcher::kAwayX, TanglorMatcher::kAwayY);
    }
    return pairs;
  }

 private:
  using Spot = TanglorMatcher::Spot;
  using Pair = std::vector<Spot>;
  // The board is read on every kStep-th pixel of every kStep-th row: the
  // copies are 100 and 200 pixels wide.
  static constexpr int kStep = 2;
  static constexpr int kWidth = TanglorMatcher::kWidth / kStep, kHeight = TanglorMatcher::kHeight / kStep;
  static constexpr int kLeft = TanglorMatcher::kLeft, kTop = TanglorMatcher::kTop;
  // The two sizes' sides on the screen (the game scales the larger one to 200
  // pixels, the smaller to 100).
  static constexpr int kLarge = 200, kSmall = 100;
  // A disc this wide (radius) fits in a large copy's colour but not in a
  // small copy's (50), nor in two small ones overlapping (54).
  static constexpr int kLargeRoom = 62;
  // A whole small square: its pixels, the room inside it, its diagonal (141)
  // with the blended edges.
  static constexpr int kSmallLeast = kSmall * kSmall * 85 / 100, kSmallMost = kSmall * kSmall * 108 / 100;
  static constexpr int kSmallRoom = 44, kSmallSpan = 152;
  // A patch wider than one large copy (its diagonal, 283) or with more
  // pixels than one shows holds two copies.
  static constexpr int kTwoSpan = 300, kTwoPixels = kLarge * kLarge * 6 / 5;
  // Two copies of one object lie at least this far apart (centre to centre).
  static constexpr int kApart = 141;
  // A spot this deep in its colour is its copy's own whatever the edges blend.
  static constexpr int kDeepEnough = 8;
  // A spot this near one tried before is the same copy.
  static constexpr int kSameSpot = 20;
  // Looks kStillMs apart. A matched pair's flight pauses for at most 250 ms
  // (a turn with nothing to turn): a board that stayed the same over
  // kStillLooks looks is at rest. After kShakeTries looks what still moves
  // is a shaking selection.
  static constexpr int kStillLooks = 3;
  static constexpr int kShakeTries = 12;
  // Chamfer distances: a step across, a step diagonal (about 3 : 3 * sqrt 2).
  static constexpr int kStraight = 3, kDiagonal = 4;

  enum class Size { kUnknown, kSmall, kLarge };
  struct Copy {
    int kind = -1;
    Spot spot;
    int room = 0;
    Size size = Size::kUnknown;
  };
  struct Look {
    std::vector<int> labels;
    std::vector<char> moving;
  };

  // The board once kStillLooks looks agree; when a selection keeps shaking
  // (after kShakeTries looks), the pixels that changed are marked moving.
  Look ReadAtRest() {
    _play.MoveTo(TanglorMatcher::kAwayX, TanglorMatcher::kAwayY);
    std::vector<std::vector<int>> looks;
    for (int tries = 0;; ++tries) {
      if (tries > 0) _play.GameMs(TanglorMatcher::kStillMs);
      looks.push_back(Labels(_play.Look()));
      if (looks.size() > kStillLooks) looks.erase(looks.begin());
      Look look{looks.back(), std::vector<char>(looks.back().size(), 0)};
      bool still = true;
      for (size_t at = 0; at < look.labels.size(); ++at)
        for (const std::vector<int> &before : looks)
          if (before[at] != look.labels[at]) look.moving[at] = 1, still = false;
      if (Won() || (still && looks.size() == kStillLooks) || tries >= kShakeTries) return look;
    }
  }

  // The kinds the board shows (TanglorMatcher's colours), one a kStep square.
  static std::vector<int> Labels(const play::Screen &screen) {
    std::vector<int> labels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        labels[y * kWidth + x] = TanglorMatcher::KindOf(screen.At(kLeft + kStep * x, kTop + kStep * y));
    return labels;
  }

  // The win: its history line or the applause standing, both logged a while
  // after the last pair left; until then a board at rest shows no pair to click.
  bool Won() {
    return _board.Won() || _play.Log().find("stands under the flare", _board._wonFrom) != std::string::npos;
  }

  // Each pixel's chamfer distance to the nearest pixel of another kind or the board's edge.
  static std::vector<int> Rooms(const std::vector<int> &labels) {
    constexpr int kFar = 1 << 20;
    std::vector<int> room(labels.size(), kFar);
    auto edge = [&labels](int x, int y) {
      const int at = y * kWidth + x;
      return labels[at] < 0 || x == 0 || y == 0 || x + 1 == kWidth || y + 1 == kHeight ||
             labels[at - 1] != labels[at] || labels[at + 1] != labels[at] || labels[at - kWidth] != labels[at] ||
             labels[at + kWidth] != labels[at];
    };
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (edge(x, y)) room[y * kWidth + x] = 0;
    for (int y = 1; y + 1 < kHeight; ++y)
      for (int x = 1; x + 1 < kWidth; ++x) {
        const int at = y * kWidth + x;
        room[at] = std::min({room[at], room[at - 1] + kStraight, room[at - kWidth] + kStraight,
                             room[at - kWidth - 1] + kDiagonal, room[at - kWidth + 1] + kDiagonal});
      }
    for (int y = kHeight - 2; y > 0; --y)
      for (int x = kWidth - 2; x > 0; --x) {
        const int at = y * kWidth + x;
        room[at] = std::min({room[at], room[at + 1] + kStraight, room[at + kWidth] + kStraight,
                             room[at + kWidth + 1] + kDiagonal, room[at + kWidth - 1] + kDiagonal});
      }
    return room;
  }

  // The copies the still patches show: one each, or two for a patch that
  // holds two; a patch that moves (a shaking selection) shows none.
  static std::vector<Copy> Copies(const Look &look) {
    const std::vector<int> &labels = look.labels;
    const std::vector<int> room = Rooms(labels);
    std::vector<char> seen(labels.size(), 0);
    std::vector<int> patch, stack;
    std::vector<Copy> copies;
    for (int start = 0; start < kWidth * kHeight; ++start) {
      if (seen[start] || labels[start] < 0) continue;
      const int kind = labels[start];
      patch.clear();
      stack.assign(1, start);
      seen[start] = 1;
      bool moving = false;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        patch.push_back(at);
        moving = moving || look.moving[at];
        const int x = at % kWidth, y = at / kWidth;
        const int next[4] = {x > 0 ? at - 1 : -1, x + 1 < kWidth ? at + 1 : -1, y > 0 ? at - kWidth : -1,
                             y + 1 < kHeight ? at + kWidth : -1};
        for (int n : next)
          if (n >= 0 && !seen[n] && labels[n] == kind) seen[n] = 1, stack.push_back(n);
      }
      if (moving) continue;
      const int first = Deepest(patch, room, -1);
      if (Room(room[first]) < kDeepEnough) continue;
      const int span = Span(patch) * kStep;
      const int pixels = static_cast<int>(patch.size()) * kStep * kStep;
      Copy copy = CopyAt(kind, first, room);
      if (copy.size == Size::kUnknown && pixels >= kSmallLeast && pixels <= kSmallMost && span <= kSmallSpan &&
          copy.room >= kSmallRoom)
        copy.size = Size::kSmall;
      copies.push_back(copy);
      if (span > kTwoSpan || pixels > kTwoPixels) {
        const int second = Deepest(patch, room, first);
        if (second >= 0 && Room(room[second]) >= kDeepEnough) copies.push_back(CopyAt(kind, second, room));
      }
    }
    return copies;
  }

  // A copy seen at one pixel: large when its room proves it.
  static Copy CopyAt(int kind, int at, const std::vector<int> &room) {
    Copy copy;
    copy.kind = kind;
    copy.spot = {kLeft + kStep * (at % kWidth), kTop + kStep * (at / kWidth)};
    copy.room = Room(room[at]);
    if (copy.room >= kLargeRoom) copy.size = Size::kLarge;
    return copy;
  }

  // A chamfer distance in screen pixels.
  static int Room(int chamfer) { return chamfer * kStep / kStraight; }

  // The patch's pixel with the most room, at least kApart from the pixel
  // `away` when that is given; -1 if none.
  static int Deepest(const std::vector<int> &patch, const std::vector<int> &room, int away) {
    int best = -1;
    const int far = kApart / kStep;
    for (int at : patch) {
      if (away >= 0) {
        const int dx = at % kWidth - away % kWidth, dy = at / kWidth - away / kWidth;
        if (dx * dx + dy * dy < far * far) continue;
      }
      if (best < 0 || room[at] > room[best]) best = at;
    }
    return best;
  }

  // How far apart the patch's pixels lie (the widest of four directions).
  static int Span(const std::vector<int> &patch) {
    std::array<int, 4> low, high;
    low.fill(1 << 30);
    high.fill(-(1 << 30));
    for (int at : patch) {
      const int x = at % kWidth, y = at / kWidth;
      const std::array<int, 4> reach = {x, y, x + y, x - y};
      for (int d = 0; d < 4; ++d) low[d] = std::min(low[d], reach[d]), high[d] = std::max(high[d], reach[d]);
    }
    return std::max({high[0] - low[0], high[1] - low[1], static_cast<int>((high[2] - low[2]) / M_SQRT2),
                     static_cast<int>((high[3] - low[3]) / M_SQRT2)});
  }

  static bool Near(const Spot &a, const Spot &b) { return std::hypot(a.x - b.x, a.y - b.y) < kSameSpot; }
  bool Tried(const Spot &a, const Spot &b) const {
    return std::any_of(_tried.begin(), _tried.end(), [&](const Pair &pair) {
      return (Near(pair[0], a) && Near(pair[1], b)) || (Near(pair[0], b) && Near(pair[1], a));
    });
  }

  // The pair to click, read from one board at rest: of the pairs of one kind
  // whose sizes are told alike, the one with the most room; while none is
  // told, the pair of a kind that may be alike with the most room (once every
  // such pair was tried, they may be tried again). Read only at rest, the
  // plan does not hang on how the flights were timed, and the last pair is
  // the same on every run.
  std::optional<Pair> Plan(const Look &look) {
    const std::vector<Copy> copies = Copies(look);
    struct Candidate {
      size_t a, b;
      int room;
      bool told;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < copies.size(); ++i)
      for (size_t j = i + 1; j < copies.size(); ++j) {
        const Copy &a = copies[i], &b = copies[j];
        if (a.kind != b.kind || Tried(a.spot, b.spot)) continue;
        const bool told = a.size != Size::kUnknown && a.size == b.size;
        const bool alike = a.size == Size::kUnknown || b.size == Size::kUnknown || a.size == b.size;
        if (alike) candidates.push_back({i, j, std::min(a.room, b.room), told});
      }
    if (candidates.empty()) {
      _tried.clear();
      return std::nullopt;
    }
    const Candidate &best = *std::min_element(candidates.begin(), candidates.end(),
                                              [](const Candidate &x, const Candidate &y) {
                                                return x.told != y.told ? x.told : x.room > y.room;
                                              });
    return Pair{copies[best.a].spot, copies[best.b].spot};
  }

  play::Player &_play;
  TanglorMatcher _board;
  std::vector<Pair> _tried;
};
