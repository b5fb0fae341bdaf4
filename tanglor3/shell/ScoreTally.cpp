// The chain of quick matches.
#include "tanglor3/shell/ScoreTally.h"

#include <algorithm>

int ScoreTally::Chain(int now, int window) {
  int chain = 1;
  // The smallest time gives way: an empty slot's 0 first, then the oldest match.
  for (int t : matchTimes) chain += t != 0 && t + window > now;
  *std::min_element(matchTimes.begin(), matchTimes.end()) = now;
  return chain;
}
