#pragma once
// The application of a window program that says on standard output where
// the pointer stands once the stage has it ("pointer at X Y"). The main loop
// folds a pass's burst of motion into its last, so the scripts under
// tests/extra move on only once the program has said the place they aim at:
// a drag's way and a hover are seen motion by motion.
#include <cstdint>
#include <cstdio>

namespace sktest {

template <class App>
class SaysPointer : public App {
 public:
  using App::App;
  void OnMouseMove(uint16_t x, uint16_t y, int16_t xrel, int16_t yrel, bool left, bool right, bool middle,
                   bool fromPad) override {
    App::OnMouseMove(x, y, xrel, yrel, left, right, middle, fromPad);
    std::printf("pointer at %d %d\n", x, y);
    std::fflush(stdout);
  }
};

}  // namespace sktest
