#pragma once
// One slot of a smart screen's object list: object number n sits at list
// position n - 1. The slot holds the main object, its versions of the "from"
// sets, and its placement in the drag-to-target play. A slot whose section
// gave no object (a deleted object, a factory answering null) stays empty,
// so later numbers keep their positions.
struct ScreenObject;

struct FullObject {
  // Placement in the drag-to-target play.
  static constexpr int kFree = 0;
  static constexpr int kWaiting = 1;
  static constexpr int kPlaced = 2;

  explicit FullObject(ScreenObject* main) : _main(main) {}
  virtual ~FullObject() = default;

  ScreenObject* _main;
  // The version loaded for from set 1, and for a from set of 2 or more.
  ScreenObject* _fromSet1 = nullptr;
  ScreenObject* _fromSetOther = nullptr;
  int _placement = kFree;
};
