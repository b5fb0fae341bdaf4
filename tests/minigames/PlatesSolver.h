#pragma once
// A single-layer plates table solved as a player would by trying: a piece is
// free when its left or its right neighbour place is empty, and `length` free
// pieces of one kind leave together; a depth-first search over the orders of
// groups finds one that clears the table (a table met before is not searched
// again). Shared by the scripted wins of the plates and of the flat racking
// table.
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platesolve {

struct Table {
  int cols = 0, rows = 0, length = 0;
  std::vector<int> kind;  // [col * rows + row]; 0: empty or taken
  int At(int c, int r) const { return c < 0 || c >= cols ? 0 : kind[c * rows + r]; }
  bool Free(int c, int r) const { return At(c, r) != 0 && (At(c - 1, r) == 0 || At(c + 1, r) == 0); }
  int Left() const {
    int n = 0;
    for (int k : kind) n += k != 0;
    return n;
  }
};

// (column, row) of each piece of a group.
using Group = std::vector<std::pair<int, int>>;

// Every group of `length` free pieces of one kind.
inline std::vector<Group> Moves(const Table& t) {
  std::map<int, Group> free;
  for (int c = 0; c < t.cols; ++c)
    for (int r = 0; r < t.rows; ++r)
      if (t.Free(c, r)) free[t.At(c, r)].push_back({c, r});
  std::vector<Group> moves;
  for (const auto& [kind, pieces] : free) {
    if (static_cast<int>(pieces.size()) < t.length) continue;
    // Each choice of `length` of them.
    std::vector<int> pick(t.length);
    std::function<void(int, int)> choose = [&](int from, int n) {
      if (n == t.length) {
        Group g;
        for (int i : pick) g.push_back(pieces[i]);
        moves.push_back(g);
        return;
      }
      for (int i = from; i < static_cast<int>(pieces.size()); ++i) {
        pick[n] = i;
        choose(i + 1, n + 1);
      }
    };
    choose(0, 0);
  }
  return moves;
}

inline Table Without(Table t, const Group& g) {
  for (auto [c, r] : g) t.kind[c * t.rows + r] = 0;
  return t;
}

// The pieces left, one character a place.
inline std::string Key(const Table& t) {
  std::string key(t.kind.size(), '0');
  for (size_t i = 0; i < t.kind.size(); ++i)
    if (t.kind[i] != 0) key[i] = '1';
  return key;
}

// Depth first; wantDeadEnd looks for a table left with pieces and no move
// instead of a cleared one.
inline bool Search(const Table& t, bool wantDeadEnd, std::vector<Group>& path,
                   std::unordered_set<std::string>& seen) {
  if (!seen.insert(Key(t)).second) return false;
  const std::vector<Group> moves = Moves(t);
  if (moves.empty()) return wantDeadEnd ? t.Left() > 0 : t.Left() == 0;
  for (const Group& g : moves) {
    path.push_back(g);
    if (Search(Without(t, g), wantDeadEnd, path, seen)) return true;
    path.pop_back();
  }
  return false;
}

// Groups that clear the table (wantDeadEnd: that lead into a dead end), in the
// order to take them; none when there is no such order.
inline std::vector<Group> Solve(const Table& t, bool wantDeadEnd = false) {
  std::vector<Group> path;
  std::unordered_set<std::string> seen;
  if (!Search(t, wantDeadEnd, path, seen)) path.clear();
  return path;
}

}  // namespace platesolve
