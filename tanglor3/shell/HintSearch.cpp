// The hint search, one object a step.
#include "tanglor3/shell/HintSearch.h"

std::optional<HintSearch::Found> HintSearch::Step(int count, const std::function<int(int object)>& measure) {
  while (cursor < count) {
    const int object = cursor++;
    const int least = measure(object);
    if (least < 0) continue;
    // Strictly greater, from a best of 0: an object measuring 0 cannot win, and the first of
    // equals stays. Measures 3, 5, 5 give object 1.
    if (least > best) {
      best = least;
      winner = object;
    }
    return std::nullopt;
  }
  const Found found{winner, quiet};
  active = 0;
  quiet = false;
  return found;
}
