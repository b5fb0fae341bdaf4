/*
 * Drives the joystick reader through a fake pad backend and checks the exact events it hands out,
 * with no hardware or real time involved. A test sets the pad's state and moves the fake clock,
 * then polls: the reader takes in the state, fills a list of SDL events, and each event is
 * flattened to five numbers for comparison. The fixture opens the backend before a reader is made
 * and takes the fake out of use afterwards. Button, stick, trigger, remapping and vibration rules
 * are all pinned this way, timing included.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "stagekit2/core/JoystickXInput.h"
#include "tests/core/FakePads.h"

namespace {

// One SDL event flattened to plain numbers, so whole lists can be compared with ==, order
// included, and a failing test prints them through the operator below.
struct Ev {
  int type, code, state, v1, v2;
  bool operator==(const Ev&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Ev& e) {
  return os << "{" << e.type << "," << e.code << "," << e.state << "," << e.v1 << "," << e.v2 << "}";
}

class PadTest : public ::testing::Test {
 protected:
  FakePads fake;

  void SetUp() override {
    GamePadBackend::Use(&fake);
    // A default state stands for a pad that is connected with nothing pressed. Indexes not put in
    // here count as absent, which the last test relies on with pad 2.
    fake.pads[0] = GamePadState{};
    ASSERT_TRUE(JoystickXInput::Initialize(true));
  }
  // The backend holds a pointer to a member of this fixture, so it must be dropped before the
  // fixture is destroyed.
  void TearDown() override { GamePadBackend::Use(nullptr); }

  std::unique_ptr<JoystickXInput> Reader(int index) {
    auto reader = std::make_unique<JoystickXInput>();
    reader->SetID(index);
    return reader;
  }

  // One pass of the main loop for one reader, after the pad clock moved on.
  std::vector<Ev> Poll(JoystickXInput& reader, uint32_t advanceMs, int index = 0) {
    // The clock belongs to the fake and is shared by all readers. When two readers are polled in
    // the same pass, the second call passes 0 so that time moves only once.
    fake.now += advanceMs;
    std::vector<Ev> out;
    // A result other than 0 ends the pass with an empty list, so an empty list alone does not tell
    // an absent pad from a quiet one.
    if (reader.UpdateJoystickState() != 0) return out;
    std::vector<SDL_Event*> list;
    reader.Joystick_PollEvent(&list, index);
    for (SDL_Event* e : list) {
      EXPECT_EQ(PadEvent::Pad(*e), index);
      out.push_back({e->type, PadEvent::Code(*e), PadEvent::State(*e), PadEvent::Value1(*e), PadEvent::Value2(*e)});
      // The reader allocates the events and the caller owns them, so each is deleted once its
      // numbers are copied.
      delete e;
    }
    return out;
  }
};

GamePadState Buttons(uint16_t mask) {
  GamePadState s;
  s.buttons = mask;
  return s;
}
GamePadState LeftStick(int16_t x, int16_t y) {
  GamePadState s;
  s.thumbLX = x;
  s.thumbLY = y;
  return s;
}

using namespace GamePadButton;

// The clock moves by advanceMs with the state already set, and the poll must then give exactly
// these events. An empty list demands silence.
struct Step {
  uint32_t advanceMs;
  GamePadState state;
  std::vector<Ev> expected;
};
struct Case {
  const char* name;
  int fourDirectionDeadZone;
  std::vector<Step> steps;
};

// Each case is a short history on one pad. Buttons report as soon as they change, while sticks
// wait for a tick of the pad clock. Diagonals of the D-pad keep the length of a straight push:
// 10000 * 0.7071 gives 7071 on each axis. The four-direction dead zone changes only the code: with
// 6000, a y of 5000 counts as none and 108 becomes 107, yet the values 20000 and 5000 are passed
// on whole.
TEST_F(PadTest, WorkedCasesWithDefaultSettings) {
  GamePadState rightStick;
  rightStick.thumbRX = -30000;
  rightStick.thumbRY = -100;
  GamePadState triggers;
  triggers.leftTrigger = 1;
  const Case cases[] = {
      {"Y press then release", 0,
       {{10, Buttons(kY), {{201, 145, 1, 0, 0}}}, {10, Buttons(0), {{202, 144, 0, 0, 0}}}}},
      {"A is the left mouse button", 0,
       {{10, Buttons(kA), {{207, 1, 1, 0, 0}}}, {10, Buttons(0), {{206, 1, 0, 0, 0}}}}},
      {"B and X are the right and middle buttons", 0,
       {{10, Buttons(kB | kX), {{207, 3, 1, 0, 0}, {207, 2, 1, 0, 0}}}}},
      {"holding Start gives one press", 0,
       {{10, Buttons(kStart), {{201, 127, 1, 0, 0}}}, {60, Buttons(kStart), {}}, {500, Buttons(kStart), {}}}},
      {"held D-pad up moves the pointer at every press pass; release is silent", 0,
       {{10, Buttons(kDpadUp), {{208, 111, 0, 0, 10000}}},
        {10, Buttons(kDpadUp), {}},  // nothing changed and no tick due
        {60, Buttons(kDpadUp), {{208, 111, 0, 0, 10000}}},
        {10, Buttons(0), {}}}},
      {"up and left together", 0, {{10, Buttons(kDpadUp | kDpadLeft), {{208, 113, 0, -7071, 7071}}}}},
      {"down and right together", 0, {{10, Buttons(kDpadDown | kDpadRight), {{208, 121, 0, 7071, -7071}}}}},
      {"stick up-right without a four-direction dead zone", 0,
       {{60, LeftStick(20000, 5000), {{208, 108, 0, 20000, 5000}}}}},
      {"stick right within a four-direction dead zone", 6000,
       {{60, LeftStick(20000, 5000), {{208, 107, 0, 20000, 5000}}}}},
      {"stick dead zone, one centred report, then quiet", 0,
       {{60, LeftStick(7000, -7000), {}},
        {60, LeftStick(20000, 0), {{208, 107, 0, 20000, 0}}},
        {60, LeftStick(20000, 0), {{208, 107, 0, 20000, 0}}},
        {60, LeftStick(0, 0), {{203, 109, 0, 0, 0}}},
        {60, LeftStick(0, 0), {}}}},
      {"stick reports wait for the 50 ms tick", 0, {{10, LeftStick(0, 30000), {}}, {50, LeftStick(0, 30000), {{208, 101, 0, 0, 30000}}}}},
      {"right stick keeps its own type", 0, {{60, rightStick, {{204, 104, 0, -30000, -100}}}}},
      {"a trigger value of 1 is a press", 0,
       {{10, triggers, {{201, 147, 1, 0, 0}}}, {10, GamePadState{}, {{202, 146, 0, 0, 0}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.Set(0, GamePadState{});
    // A fresh reader for each case, so no held button or stick report carries over from the case
    // before.
    auto reader = Reader(0);
    reader->Set4DirectionDeadZone(c.fourDirectionDeadZone);
    // The fake time is set before Initialize, which takes it as the start of the pad clock. The
    // advances of a case therefore add up from 0: steps of 10 and 50 read 10 and 60, and only the
    // second is past the 50 ms tick.
    fake.now = 5000;
    ASSERT_TRUE(JoystickXInput::Initialize(true));  // pad clock back to 0
    int step = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(step++);
      fake.Set(0, s.state);
      EXPECT_EQ(Poll(*reader, s.advanceMs), s.expected);
    }
  }
}

TEST_F(PadTest, ButtonModeDpadReleasesEveryDirectionAndDiagonalsRepeat) {
  // Unmaps last for the whole process, so this one is made on a pad that
  // no other test reads.
  fake.pads[3] = GamePadState{};
  // With the D-pad unmapped it reports as buttons, types 201 and 202, instead of moving the
  // pointer with type 208.
  JoystickXInput::UnMapControlButton(3, PadEvent::kDpad);
  auto reader = Reader(3);  // SetID applies the pad's unmaps
  fake.Set(3, Buttons(kDpadUp | kDpadLeft));
  EXPECT_EQ(Poll(*reader, 10, 3), (std::vector<Ev>{{201, 113, 1, 0, 0}}));
  fake.Set(3, Buttons(kDpadUp));
  // Diagonals have press codes of their own, but releases name single directions. Letting go of
  // left gives 114, and up, still held, is pressed again under its own code 111.
  EXPECT_EQ(Poll(*reader, 10, 3), (std::vector<Ev>{{202, 114, 0, 0, 0}, {201, 111, 1, 0, 0}}));
  fake.Set(3, Buttons(kDpadLeft | kDpadDown));
  EXPECT_EQ(Poll(*reader, 10, 3), (std::vector<Ev>{{202, 110, 0, 0, 0}, {201, 117, 1, 0, 0}}));
  // Both directions let go in one poll: both released, none stays held.
  fake.Set(3, Buttons(0));
  EXPECT_EQ(Poll(*reader, 10, 3), (std::vector<Ev>{{202, 118, 0, 0, 0}, {202, 114, 0, 0, 0}}));
  fake.Set(3, Buttons(kDpadDown));
  EXPECT_EQ(Poll(*reader, 10, 3), (std::vector<Ev>{{201, 119, 1, 0, 0}}));
  fake.Set(3, Buttons(kDpadDown | kDpadLeft));
  // Adding left to a held down gives only the diagonal's press; down was not let go, so no 118
  // comes first.
  EXPECT_EQ(Poll(*reader, 10, 3), (std::vector<Ev>{{201, 117, 1, 0, 0}}));
}

TEST_F(PadTest, UnmapReachesItsOwnPadWhileAnotherIsConnected) {
  fake.pads[1] = GamePadState{};
  auto pad0 = Reader(0);
  auto pad1 = Reader(1);
  Poll(*pad0, 10, 0);
  // Both readers have run a pass before the unmap, so the change has to reach readers already in
  // use and not just new ones.
  Poll(*pad1, 0, 1);
  JoystickXInput::UnMapControlButton(1, PadEvent::kDpad);
  // Pad 0 is read first in every pass; the unmap must still reach pad 1.
  fake.Set(0, Buttons(kDpadUp));
  fake.Set(1, Buttons(kDpadUp));
  EXPECT_EQ(Poll(*pad0, 10, 0), (std::vector<Ev>{{208, 111, 0, 0, 10000}}));
  EXPECT_EQ(Poll(*pad1, 0, 1), (std::vector<Ev>{{201, 111, 1, 0, 0}}));
}

TEST_F(PadTest, RemapsAnalogTriggersAndOutOfRangeCalls) {
  auto reader = Reader(0);
  // Out of range: ignored, nothing written past the tables.
  reader->MapControlButton(99, 201, 5);
  reader->MapControlButton(250, 201, 5);
  JoystickXInput::UnMapControlButton(4, PadEvent::kDpad);
  JoystickXInput::UnMapControlButton(-1, PadEvent::kDpad);
  JoystickXInput::UnMapControlButton(0, 250);
  // Would bring in a wrongly recorded unmap; the events expected below show that the reader still
  // works as before.
  reader->UpdateDefaults();

  reader->MapControlButton(145, 24, 77);  // Y press becomes a type 24 event with code 77
  reader->SetAnalogTriggers(true);
  GamePadState s = Buttons(kY);
  s.leftTrigger = 40;
  s.rightTrigger = 200;
  fake.Set(0, s);
  // 60 ms is past the tick, so the triggers come as one event with left 40 and right 200, in place
  // of a press for each. The remapped Y press comes before it.
  EXPECT_EQ(Poll(*reader, 60), (std::vector<Ev>{{24, 77, 1, 0, 0}, {200, 200, 0, 40, 200}}));
  // The held state follows the code of the event sent, so the remapped press is found under 77.
  EXPECT_TRUE(reader->IsMouseButtonDown(77));
  EXPECT_FALSE(reader->IsMouseButtonDown(1));
}

TEST_F(PadTest, MouseButtonsHeldFollowPressesAndReleases) {
  auto reader = Reader(0);
  fake.Set(0, Buttons(kA | kB));
  Poll(*reader, 10);
  EXPECT_TRUE(reader->IsMouseButtonDown(1));
  EXPECT_TRUE(reader->IsMouseButtonDown(3));
  EXPECT_FALSE(reader->IsMouseButtonDown(2));
  fake.Set(0, Buttons(kB));
  Poll(*reader, 10);
  EXPECT_FALSE(reader->IsMouseButtonDown(1));
  EXPECT_TRUE(reader->IsMouseButtonDown(3));
}

TEST_F(PadTest, VibrationRunsOutOnThePadClock) {
  auto reader = Reader(0);
  Poll(*reader, 100);
  reader->SetVibrationPercent(50, 100, 2000);
  // Percentages scale to 65535 and the fraction is cut: 50 percent is 32767.5, sent as 32767.
  EXPECT_EQ(fake.sent.leftMotorSpeed, 32767);
  EXPECT_EQ(fake.sent.rightMotorSpeed, 65535);
  EXPECT_EQ(fake.sent.durationMs, 2000u) << "the pad may time it too";
  // The effect began at 100, so the clock now reads 2100 and exactly 2000 ms have passed. That
  // still counts as running; the motors stop only once the time is exceeded, 1 ms later.
  Poll(*reader, 2000);
  EXPECT_EQ(reader->GetVibration().rightMotorSpeed, 65535);
  Poll(*reader, 1);
  EXPECT_EQ(fake.sent.leftMotorSpeed, 0);
  EXPECT_EQ(fake.sent.rightMotorSpeed, 0);

  reader->SetVibrationPercent(150, -5, JoystickXInput::kForever);  // held to 0..100
  EXPECT_EQ(fake.sent.leftMotorSpeed, 65535);
  EXPECT_EQ(fake.sent.rightMotorSpeed, 0);
  EXPECT_EQ(fake.sent.durationMs, 0u) << "until changed";
  Poll(*reader, 100000);
  EXPECT_EQ(fake.sent.leftMotorSpeed, 65535);
}

TEST_F(PadTest, WithoutPadsNothingIsConnectedOrSent) {
  fake.openResult = false;
  ASSERT_FALSE(JoystickXInput::Initialize(true));
  auto reader = Reader(0);
  // With no backend open the update returns 0, the same as success, so IsConnected is what tells
  // the two apart.
  EXPECT_EQ(reader->UpdateJoystickState(), 0);
  EXPECT_FALSE(reader->IsConnected());
  reader->SetVibrationPercent(100, 100, 10);
  EXPECT_EQ(fake.setStateCalls, 0);

  fake.openResult = true;
  ASSERT_TRUE(JoystickXInput::Initialize(true));
  auto absent = Reader(2);
  EXPECT_EQ(absent->UpdateJoystickState(), GamePadBackend::kNotConnected);
  EXPECT_FALSE(absent->IsConnected());
}

}  // namespace
