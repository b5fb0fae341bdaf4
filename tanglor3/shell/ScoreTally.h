#pragma once
// What the main puzzle's results are counted from as it is played: the hits
// and the misses, the points of the taken coins, letters and tiles and of the
// gloams, and the chain of quick matches with its extra.
#include <array>

class ScoreTally {
 public:
  enum Kind { kCoin, kLetter, kTile, kGloam, kKinds };

  // A new puzzle's round: no points, no hits, no misses.
  void Clear() {
    points.fill(0);
    hits = misses = 0;
  }
  void Hit() { ++hits; }
  void Miss() { ++misses; }
  void Add(Kind kind, int more) { points[kind] += more; }
  int Points(Kind kind) const { return points[kind]; }
  int Hits() const { return hits; }
  int Misses() const { return misses; }

  // A match at now (seconds) in a chain: answers how many of the last five
  // matches, this one among them, came within window seconds of it.
  int Chain(int now, int window);
  // A new puzzle: no match made yet.
  void ClearChain() { matchTimes.fill(0); }
  // What a chain's bonus gets on top (the slices style: where the rider was).
  void SetChainExtra(int extra) { chainExtra = extra; }
  int ChainExtra() const { return chainExtra; }

 private:
  std::array<int, kKinds> points{};
  int hits = 0;
  int misses = 0;
  // The times of the last five matches (seconds; 0: none yet).
  std::array<int, 5> matchTimes{};
  int chainExtra = 0;
};
