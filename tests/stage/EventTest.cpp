/*
 * Checks that the four ways to construct an Event store what they are given and mark the rest as
 * not given: -1 for numbers, SDLK_UNKNOWN for the key.
 */
#include <gtest/gtest.h>

#include <memory>

#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Event.h"

namespace {

TEST(Event, ConstructorsFillTheirFields) {
  SDLKey key = SDLK_F5;
  // The expected names depend on the order of construction. The joystick event takes no number,
  // and the other three are numbered 1 to 3, which works because braced initialisers are evaluated
  // from left to right.
  struct Case {
    std::shared_ptr<Event> event;
    const char* name;
    int type, x, y, button, joyData;
    SDLKey key;
  } cases[] = {
      {std::make_shared<Event>(Event::kJoystickMove, 3, -4, 2, 77), "EVENT JOY", 15, 3, -4, 2, 77, SDLK_UNKNOWN},
      // A mouse event has no joystick datum; it reads as "not given", never as leftover memory.
      {std::make_shared<Event>(Event::kMouseDown, 10, 20, 1), "EVENT 1", 1, 10, 20, 1, -1, SDLK_UNKNOWN},
      {std::make_shared<Event>(7, key), "EVENT 2", 7, -1, -1, -1, -1, SDLK_F5},
      {std::make_shared<Event>(9), "EVENT 3", 9, -1, -1, -1, -1, SDLK_UNKNOWN},
  };
  for (const auto& c : cases) {
    Event& e = *c.event;
    EXPECT_EQ(Text::Narrow(e.GetName()), c.name);
    EXPECT_EQ(e.GetConstructionValue(), 0) << c.name;
    EXPECT_EQ(e.GetLogLevel(), 0) << c.name;
    EXPECT_EQ(e.GetType(), c.type) << c.name;
    EXPECT_EQ(e.GetX(), c.x) << c.name;
    EXPECT_EQ(e.GetY(), c.y) << c.name;
    EXPECT_EQ(e.GetButtonNum(), c.button) << c.name;
    EXPECT_EQ(e.GetJoyData(), c.joyData) << c.name;
    EXPECT_EQ(e.GetKey(), c.key) << c.name;
  }
  // The key is handed out by reference.
  cases[2].event->GetKey() = SDLK_a;
  EXPECT_EQ(cases[2].event->GetKey(), SDLK_a);
}

}  // namespace
