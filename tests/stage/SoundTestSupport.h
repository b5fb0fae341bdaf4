#pragma once
// Shared by the sound tests: an open audio device, a stepped clock for the
// start limit, and a listener that records end reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "stagekit2/stage/CueListener.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace soundtest {

using sktest::LogText;

struct Report {
  bool changeState;  // ChangeStateSound rather than a cue
  int type;
  std::u16string name;
  int cueId;
  int cueParam;
  std::thread::id thread;
  bool operator==(const Report& other) const {
    return changeState == other.changeState && type == other.type && name == other.name &&
           cueId == other.cueId && cueParam == other.cueParam;
  }
};

class RecordingListener : public CueListener {
 public:
  void Cue(CastMember* member, int type, std::u16string name) override {
    reports.push_back({false, type, name, 0, 0, std::this_thread::get_id()});
    nullMember = nullMember && member == nullptr;
  }
  void ChangeStateSound(int cueId, int cueParam) override {
    reports.push_back({true, 0, u"", cueId, cueParam, std::this_thread::get_id()});
  }
  std::vector<Report> reports;
  bool nullMember = true;
};

// Opens the dummy audio device with the framework's settings and 16 channels;
// the start limit reads a clock the test steps.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  SteppedTicks clock;
};

}  // namespace soundtest
