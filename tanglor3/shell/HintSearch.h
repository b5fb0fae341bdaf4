#pragma once
// The main puzzle's hint search: which pair shows most of itself, found one
// object a frame so that a large board costs no frame more than another.
// What an object shows is the caller's measure; what the winner does (the
// hint's look, or quiet blinks) is the caller's too.
#include <functional>
#include <optional>

class HintSearch {
 public:
  struct Found {
    // -1: no object had all its copies.
    int object;
    bool quiet;
  };

  // A search from the first object (value: the hint asked for; 0 counts as 1).
  void Start(int value) {
    active = value == 0 ? 1 : value;
    cursor = 0;
    best = 0;
    winner = -1;
  }
  // The pair found blinks quietly rather than showing the hint.
  void SetQuiet(bool on) { quiet = on; }
  bool Running() const { return active != 0; }
  int Winner() const { return winner; }
  // One step over objects 0 to count - 1: measure(object) answers the least
  // that one of its copies shows, or -1 when a copy is missing (passed over
  // in the same step). Answers what was found once the last object is past,
  // and the search ends.
  std::optional<Found> Step(int count, const std::function<int(int object)>& measure);

 private:
  // 0: no search.
  int active = 0;
  int cursor = 0;
  int best = 0;
  int winner = -1;
  bool quiet = false;
};
