/*
 * Checks two contracts of the notification interfaces: the cue enumerators keep fixed integer
 * values, and the listener base classes can be used without overriding anything. One test compares
 * a table of enumerators with literal numbers; the other calls the inherited methods directly on a
 * single object, with no stage or cast behind it. The tests share no state.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/DraggingListener.h"
#include "stagekit2/stage/InputCatcher.h"
#include "stagekit2/stage/KeyListener.h"
#include "stagekit2/stage/MouseInsideListener.h"
#include "stagekit2/stage/MouseMoveListener.h"
#include "stagekit2/stage/Receiver.h"
#include "stagekit2/stage/RemoveListener.h"

TEST(CueTypes, NumbersAreFixed) {
  // Stored in data and compared by number, so each must keep its value.
  const struct {
    CueTypes cue;
    int number;
  } table[] = {
      {CUE_MOVE_ENDED, 1},     {CUE_TIME, 2},           {CUE_BLINK_ENDED, 3},       {CUE_SCALE_ENDED, 4},
      {CUE_ROTATE_ENDED, 5},   {CUE_ALPHA_ENDED, 6},    {CUE_FADED_IN, 7},          {CUE_FADED_OUT, 8},
      {CUE_FADED_TO, 9},       {CUE_DROP_ACCEPTED, 10}, {CUE_SOUND_ENDED, 11},      {CUE_CYCLE_ENDED, 12},
      {CUE_ANIMATION_DONE, 13}, {CUE_RESOURCE_LOADED, 14}, {CUE_TRANSFORM_ENDED, 15},
  };
  std::set<int> seen;
  for (const auto& row : table) {
    // A failed EXPECT lets the loop go on, so one run reports each row whose value moved.
    EXPECT_EQ(static_cast<int>(row.cue), row.number);
    seen.insert(row.cue);
  }
  // The set drops duplicates: two rows sharing 7 would leave 14 entries. A row added to the table
  // must raise this count too.
  EXPECT_EQ(seen.size(), 15u);  // one number per kind of ending
  EXPECT_EQ(sizeof(CueTypes), 4u);
  EXPECT_EQ(static_cast<int>(RESOURCE_CFGS), 5);
}

TEST(Listeners, DefaultsDoNothingAndAnswerFalse) {
  // A class that derives and overrides nothing takes every notification
  // without effect, the loader's cue on another thread included.
  struct Everything : CueListener, ButtonListener, DraggingListener, RemoveListener, InputCatcher, Receiver,
                      KeyListener, MouseMoveListener, MouseInsideListener {};
  // Compiles only while none of the bases leaves a method pure virtual.
  Everything e;
  std::thread loader([&] { e.Cue(CUE_RESOURCE_LOADED, 3, RESOURCE_SOUNDS, u"CFG_AUDIO", u"GameSounds", 9); });
  // The lambda holds e by reference, and destroying a thread still joinable would call
  // std::terminate.
  loader.join();
  // These calls return nothing to compare; they pass if the defaults cope with null pointers.
  e.Cue(nullptr, CUE_SOUND_ENDED, std::u16string(u"click"));
  e.Cue(nullptr, CUE_MOVE_ENDED, 0);
  e.CuePoint(nullptr, CUE_ANIMATION_DONE, 2);
  e.ChangeStateSound(3, 500);
  e.ScreenTransitionDoit(0.5f, 1, 2);
  e.ButtonClicked(1, 1);
  e.EndDragging(nullptr, true);
  e.Remove(nullptr, false);
  e.NoReceiverAccepts(nullptr, true, false);
  e.OnEnterKey(nullptr, u"name");
  e.AnimManagerMouseInside(nullptr);

  EXPECT_FALSE(e.KeyDown(SDLK_a, KMOD_NONE, u'a', true));
  EXPECT_FALSE(e.KeyUp(SDLK_a, KMOD_NONE, u'a', true));
  EXPECT_FALSE(e.ReceiverContains(0, 0));
  EXPECT_FALSE(e.ReceiverAccepts(nullptr, true));
  EXPECT_FALSE(e.MouseMoved(1, 1));
  EXPECT_FALSE(e.MouseDragged(1, 1));
}
