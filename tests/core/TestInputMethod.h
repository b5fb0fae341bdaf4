#pragma once
// A back end of the test's own for the input-method module: it can be used,
// counts the calls it gets, and fails its start when told to. It stands in
// the platform's table for the life of each test, which starts with the
// module stopped and leaves it stopped.
#include <gtest/gtest.h>

#include "stagekit2/core/InputMethod.h"

namespace imetest {

struct BackendCalls {
  int probe = 1;
  int initResult = 0;
  int quit = 0;
  int reset = 0;
};

inline BackendCalls& Calls() {
  static BackendCalls calls;
  return calls;
}

inline int Probe() { return Calls().probe; }
inline int Init() { return Calls().initResult; }
inline void Quit() { ++Calls().quit; }
inline void Reset() { ++Calls().reset; }

inline const InputMethodBackend kBackend{"test", &Probe, &Init, &Quit, &Reset};
inline const InputMethodBackend* const kTable[] = {&kBackend, nullptr};

// The test's back end installed as the caller's own.
inline int Install() { return InputMethod_InitFromOther("other", &Probe, &Init, &Quit, &Reset); }

class TestInputMethod : public ::testing::Test {
 protected:
  void SetUp() override {
    InputMethod_Quit();
    Calls() = BackendCalls();
    Platform::UseInputMethodBackends(kTable);
  }
  void TearDown() override {
    InputMethod_Quit();
    Platform::UseInputMethodBackends(nullptr);
  }
};

}  // namespace imetest
