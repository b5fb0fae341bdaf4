// The input-method module's queue and back ends, through a back end of the
// test's own; the platform's own back end reports that it cannot be used.
#include "stagekit2/core/InputMethod.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/TestInputMethod.h"

namespace {

using TestInputMethod = imetest::TestInputMethod;

// Null takes the test's back end out and leaves the platform's own choice. The code 8 means that
// none can be used; a failed probe gives the same code in the next test.
TEST_F(TestInputMethod, ThePlatformOffersNoInputMethod) {
  Platform::UseInputMethodBackends(nullptr);
  EXPECT_EQ(InputMethod_Init(), 8);
  EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
}

TEST_F(TestInputMethod, OneBackEndAtATime) {
  ASSERT_EQ(InputMethod_Init(), 0);
  EXPECT_STREQ(InputMethod_GetInputMethodName(), "test");
  EXPECT_EQ(InputMethod_Init(), 1);
  EXPECT_EQ(imetest::Install(), 1);
  // Queued so that the quit below can be seen to drop it.
  InputMethod_PostEvent(IM_OPENED, nullptr, 0);
  InputMethod_Quit();
  EXPECT_EQ(imetest::Calls().quit, 1);
  EXPECT_EQ(InputMethod_GetEventNumber(), 0);
  EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
  InputMethod_Quit();
  EXPECT_EQ(imetest::Calls().quit, 1) << "nothing to stop a second time";

  // The back end is found but its start fails: its code 5 is passed on, it is stopped again, which
  // takes the count from 1 to 2, and no name is left set.
  imetest::Calls().initResult = 5;
  EXPECT_EQ(InputMethod_Init(), 5) << "the back end's own code";
  EXPECT_EQ(imetest::Calls().quit, 2) << "stopped again after a failed start";
  EXPECT_EQ(imetest::Install(), 5);
  EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
  imetest::Calls().initResult = 0;
  // With the probe at 0 the result is 8 although initResult is 0 again, so a back end must pass
  // its probe before its start code counts.
  imetest::Calls().probe = 0;
  EXPECT_EQ(InputMethod_Init(), 8);
  EXPECT_EQ(imetest::Install(), 8);
  imetest::Calls().probe = 1;
  EXPECT_EQ(imetest::Install(), 0);
  EXPECT_STREQ(InputMethod_GetInputMethodName(), "other");
}

TEST_F(TestInputMethod, TheQueueKeepsEventsInOrderWithTheirResultCodes) {
  ASSERT_EQ(InputMethod_Init(), 0);
  EXPECT_EQ(InputMethod_GetCurrentMessage(), IM_NO_EVENT);
  EXPECT_EQ(InputMethod_GetCurrentEditingString(), nullptr);
  EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), 0);
  // Moving on in an empty queue does nothing, and the count stays at 0.
  InputMethod_MoveNextEvent();
  EXPECT_EQ(InputMethod_GetEventNumber(), 0);

  // Refused events leave the queue untouched: 4 answers a type it does not accept, 3 a composition
  // or result without text. Opened and closed events need none.
  EXPECT_EQ(InputMethod_PostEvent(5, u"x", 2), 4);
  EXPECT_EQ(InputMethod_PostEvent(IM_COMPOSITION, nullptr, 2), 3);
  EXPECT_EQ(InputMethod_PostEvent(IM_RESULT, nullptr, 0), 3);
  EXPECT_EQ(InputMethod_GetEventNumber(), 0);

  std::u16string composing = u"kan";
  EXPECT_EQ(InputMethod_PostEvent(IM_COMPOSITION, composing.c_str(), 4), 0);
  composing = u"changed";  // the queue keeps its own copy
  EXPECT_EQ(InputMethod_PostEvent(IM_CLOSED, u"ignored", 6), 0);
  EXPECT_EQ(InputMethod_PostEvent(IM_RESULT, u"kanji", 10), 0);
  EXPECT_EQ(InputMethod_GetEventNumber(), 3);

  EXPECT_EQ(InputMethod_GetCurrentMessage(), IM_COMPOSITION);
  EXPECT_EQ(std::u16string(InputMethod_GetCurrentEditingString()), u"kan");
  EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), 4);
  InputMethod_MoveNextEvent();
  EXPECT_EQ(InputMethod_GetCurrentMessage(), IM_CLOSED);
  EXPECT_EQ(InputMethod_GetCurrentEditingString(), nullptr) << "a closed event keeps no text";
  EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), 0);
  InputMethod_MoveNextEvent();
  EXPECT_EQ(std::u16string(InputMethod_GetCurrentEditingString()), u"kanji");
  // Looking at the current event does not remove it; the two moves did, so 3 becomes 1.
  EXPECT_EQ(InputMethod_GetEventNumber(), 1);

  InputMethod_Reset();
  EXPECT_EQ(InputMethod_GetEventNumber(), 0);
  EXPECT_EQ(imetest::Calls().reset, 1) << "the composition is cancelled too";
}

}  // namespace
