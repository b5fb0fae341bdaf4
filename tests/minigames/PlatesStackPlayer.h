#pragma once
// A stacked plates table played as a player plays it, knowing only what the
// screen shows: the height of every stack and the kind of its top plate.
// The kinds under the tops come to light as groups are taken, and stay
// remembered when groups are taken back. A stack's top is free when a
// neighbour stack on its left or its right is lower. The player prefers the
// groups that uncover the most (the tallest stacks, the most plates freed),
// looks ahead over what is known, and at a dead end takes groups back and
// tries another order; a table found to lead nowhere is not tried again.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace platestack {

// (column, row) of each stack of a group.
using Group = std::vector<std::pair<int, int>>;

struct Table {
  int cols = 0, rows = 0, layers = 0, length = 0;
  std::vector<int> height;  // [col * rows + row]
  std::vector<int> kind;    // [(col * rows + row) * layers + layer]; 0: not seen yet

  Table(int c, int r, int l, int n)
      : cols(c), rows(r), layers(l), length(n), height(c * r, l), kind(c * r * l, 0) {}
  int H(int c, int r) const { return c < 0 || c >= cols ? 0 : height[c * rows + r]; }
  int& Kind(int c, int r, int l) { return kind[(c * rows + r) * layers + l]; }
  int Kind(int c, int r, int l) const { return kind[(c * rows + r) * layers + l]; }
  int Top(int c, int r) const { return H(c, r) == 0 ? 0 : Kind(c, r, H(c, r) - 1); }
  bool Free(int c, int r) const {
    const int h = H(c, r);
    return h > 0 && (H(c - 1, r) < h || H(c + 1, r) < h);
  }
  int Left() const {
    int n = 0;
    for (int h : height) n += h;
    return n;
  }
  int FreeCount() const {
    int n = 0;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) n += Free(c, r);
    return n;
  }
  Table Without(const Group& g) const {
    Table t = *this;
    for (auto [c, r] : g) --t.height[c * rows + r];
    return t;
  }
};

// Every group of `length` free tops of one known kind.
inline std::vector<Group> Moves(const Table& t) {
  std::map<int, Group> free;
  for (int c = 0; c < t.cols; ++c)
    for (int r = 0; r < t.rows; ++r)
      if (t.Free(c, r) && t.Top(c, r) != 0) free[t.Top(c, r)].push_back({c, r});
  std::vector<Group> moves;
  for (const auto& [kind, tops] : free) {
    if (static_cast<int>(tops.size()) < t.length) continue;
    std::vector<int> pick(t.length);
    std::function<void(int, int)> choose = [&](int from, int n) {
      if (n == t.length) {
        Group g;
        for (int i : pick) g.push_back(tops[i]);
        moves.push_back(g);
        return;
      }
      for (int i = from; i < static_cast<int>(tops.size()); ++i) {
        pick[n] = i;
        choose(i + 1, n + 1);
      }
    };
    choose(0, 0);
  }
  return moves;
}

// What a search over the known plates says of a table: cleared, a top not
// seen yet comes to light on the way (anything may follow), or every order
// ends with plates left and no group.
enum class Outlook { kClears, kUnseen, kDead };

class Player {
 public:
  Player(int cols, int rows, int layers, int length) : _known(cols, rows, layers, length) {}

  // What the screen shows: each stack's height and top kind (0: not seen).
  void See(const std::vector<int>& heights, const std::vector<int>& tops) {
    _known.height = heights;
    for (int c = 0; c < _known.cols; ++c)
      for (int r = 0; r < _known.rows; ++r)
        if (_known.H(c, r) > 0 && tops[c * _known.rows + r] != 0)
          _known.Kind(c, r, _known.H(c, r) - 1) = tops[c * _known.rows + r];
  }

  // The game found no group left here (before every top could be seen).
  void DeadEnd() { _dead.insert(_known.height); }

  const Table& Known() const { return _known; }

  // The group to take next; none when the table is cleared or the last
  // group must be taken back (a dead end, or every order from here tried).
  Group Next() {
    if (_known.Left() == 0) return {};
    Group best;
    int bestScore = -1;
    for (const Group& g : Moves(_known)) {
      const Table after = _known.Without(g);
      if (_dead.count(after.height)) continue;
      std::map<std::vector<int>, Outlook> memo;
      const Outlook outlook = Look(after, memo);
      if (outlook == Outlook::kDead) {
        _dead.insert(after.height);
        continue;
      }
      const int score = outlook == Outlook::kClears ? 1 << 30 : Score(g, after);
      if (score > bestScore) bestScore = score, best = g;
    }
    if (best.empty()) _dead.insert(_known.height);
    return best;
  }

 private:
  // Tall stacks first (more plates under them to uncover), then the plates
  // the group sets free.
  static int Score(const Group& g, const Table& after) {
    int tall = 0;
    for (auto [c, r] : g) tall += after.H(c, r);
    return tall * 100 + after.FreeCount() * 10 + static_cast<int>(Moves(after).size());
  }

  Outlook Look(const Table& t, std::map<std::vector<int>, Outlook>& memo) const {
    if (t.Left() == 0) return Outlook::kClears;
    if (_dead.count(t.height)) return Outlook::kDead;
    for (int c = 0; c < t.cols; ++c)
      for (int r = 0; r < t.rows; ++r)
        if (t.Free(c, r) && t.Top(c, r) == 0) return Outlook::kUnseen;
    auto it = memo.find(t.height);
    if (it != memo.end()) return it->second;
    Outlook result = Outlook::kDead;
    for (const Group& g : Moves(t)) {
      const Outlook o = Look(t.Without(g), memo);
      if (o == Outlook::kClears) {
        result = o;
        break;
      }
      if (o == Outlook::kUnseen) result = o;
    }
    memo[t.height] = result;
    return result;
  }

  Table _known;
  // Tables (by their heights) from which no order clears.
  std::set<std::vector<int>> _dead;
};

}  // namespace platestack
