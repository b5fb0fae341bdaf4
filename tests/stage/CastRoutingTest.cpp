// Who gets the input the cast routes: dialogs, the front-most taker, the
// catcher, drop receivers and the hover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/stage/InputCatcher.h"
#include "stagekit2/stage/Receiver.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"

namespace {

// A member that says what it was told and takes what it is told to take.
class Probe : public CastMember {
 public:
  // The base constructor takes a position and a priority but no size, so the size is set here.
  // Input is switched on for each probe; the ClickableSpot test switches it off again to take one
  // out of play.
  Probe(Cast* cast, int x, int y, int w, int h, int priority) : CastMember(cast, x, y, priority) {
    SetDimensions(w, h);
    AllowInput(true);
  }
  // A member that takes a press follows it to its release.
  bool MouseDown(int, int, int) override {
    log.push_back("down");
    // Tracking is asked for only when the press is taken. It is what brings a release back to the
    // probe even away from its rectangle: the release at 0,0 still reaches a probe that starts at
    // 20,20.
    if (takes) GetCast()->Tracking(this);
    return takes;
  }
  bool MouseUp(int x, int, int) override {
    // A cancelled press arrives as a release with x 10000. It gets its own word so that a test can
    // tell it from a release by the user.
    log.push_back(x == 10000 ? "up-cancel" : "up");
    return true;
  }
  bool MouseDrag(int, int) override {
    log.push_back("drag");
    return true;
  }
  bool MouseMove(int, int, bool inside) override {
    log.push_back(inside ? "enter" : "leave");
    // The answer decides whether the probe becomes the member under the pointer. After false the
    // cast keeps no record of it, so the next move asks again and no leave follows.
    return entersWhenAsked;
  }
  void OnMouseHover(int, int) override { log.push_back("hover"); }
  void OnMouseHoverEnded() override { log.push_back("hover-ended"); }
  bool KeyDown(SDLKey, SDLMod, char16_t, bool) override {
    log.push_back("key");
    return takes;
  }
  bool JoystickButtonDown(int, int, int) override {
    log.push_back("pad-down");
    return takes;
  }
  bool JoystickTriggerMove(int x, int) override {
    // The x is written into the log because the test must show which of the cast's arguments
    // arrives here.
    log.push_back("trigger " + std::to_string(x));
    return takes;
  }
  bool JoystickMove(int, int, int, int, bool inside) override {
    log.push_back(inside ? "pad-enter" : "pad-leave");
    return true;
  }

  std::vector<std::string> log;
  // Answers presses, keys, pad buttons and triggers. Releases, drags and pad moves return true
  // whatever it says.
  bool takes = true;
  bool entersWhenAsked = true;
};

class Dialog : public CastMemberDialog {
 public:
  // The base constructor gets no geometry or priority, so these are set before a test attaches the
  // dialog.
  Dialog(Cast* cast, int x, int y, int w, int h, int priority) : CastMemberDialog(cast, 0, nullptr) {
    Move(x, y, false);
    SetDimensions(w, h);
    SetPriority(priority, false);
  }
  // No canvas here: the whole rectangle is the dialog.
  bool OnPixel(int, int) override { return true; }
  bool MouseDown(int, int, int) override {
    log.push_back("down");
    return true;
  }
  bool MouseUp(int, int, int) override {
    // The dialog never asks for Tracking, yet a release outside its rectangle is expected here:
    // the cast sends it to the dialog by itself.
    log.push_back("up");
    return true;
  }
  void MouseDownOutsideOfDialog() override { log.push_back("outside"); }
  // Logs without calling the base, so a test counts exactly how often the dialog is told.
  void Detach() override { log.push_back("detach"); }
  std::vector<std::string> log;
};

// The plus or minus is the flag the cast passes along, so the log shows both that the catcher
// heard an event and whether it counted as taken.
class RoutingCatcher : public InputCatcher {
 public:
  void MouseDown(int, int, int, bool taken) override { log.push_back(taken ? "down+" : "down-"); }
  void MouseUp(int, int, int, bool taken) override { log.push_back(taken ? "up+" : "up-"); }
  void MouseMove(int, int, bool taken) override { log.push_back(taken ? "move+" : "move-"); }
  void MouseWheelUp(int, int, bool) override { log.push_back("wheel-up"); }
  void MouseWheelDown(int, int, bool) override { log.push_back("wheel-down"); }
  void MouseHover(int, int, bool over) override { log.push_back(over ? "hover+" : "hover-"); }
  bool KeyDown(SDLKey, SDLMod, char16_t, bool) override {
    log.push_back("key");
    return true;
  }
  void NoReceiverAccepts(CastMember*, bool isDrop, bool anyContained) override {
    // A refused drop over a receiver reads "none-drop-contained"; a click over no receiver would
    // read "none-click".
    log.push_back(std::string("none") + (isDrop ? "-drop" : "-click") + (anyContained ? "-contained" : ""));
  }
  std::vector<std::string> log;
};

// Contains a single point, so which receiver is found shows which point of the dragged member the
// cast tried. The asked counter separates a receiver that refused from one that was passed over.
class SpotReceiver : public Receiver {
 public:
  SpotReceiver(int x, int y, bool accepts) : _x(x), _y(y), _accepts(accepts) {}
  bool ReceiverContains(int x, int y) override { return x == _x && y == _y; }
  bool ReceiverAccepts(CastMember*, bool) override {
    ++asked;
    return _accepts;
  }
  int asked = 0;

 private:
  int _x, _y;
  bool _accepts;
};

using Log = std::vector<std::string>;

// Members are built in the order declared: the stepped clock stands before the app, the stage
// needs the app, and the cast comes from the stage. Keep that order when adding fields.
struct Routing : ::testing::Test {
  Routing() {
    Debug::_AllowDebugDotText = true;  // the stand-in's options may have closed the log
    ticks.Set(10000);
    cast->SetInputCatcher(&catcher);
  }
  SteppedTicks ticks;
  TestApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  Cast* cast = stage->GetCast();
  RoutingCatcher catcher;
};

TEST_F(Routing, PressGoesToTheFrontMostTakerWithinThePriorityLimit) {
  // The lower priority number is in front. The two overlap from 20 to 40, so 25,25 lies on both.
  auto* front = new Probe(cast, 0, 0, 40, 40, 3);
  auto* back = new Probe(cast, 20, 20, 40, 40, 7);
  cast->MouseDown(25, 25, 1);
  EXPECT_EQ(front->log, Log{"down"});
  EXPECT_TRUE(back->log.empty());
  cast->MouseUp(25, 25, 1);
  EXPECT_EQ(front->log, (Log{"down", "up"}));

  front->takes = false;
  cast->MouseDown(25, 25, 1);
  EXPECT_EQ(back->log, Log{"down"}) << "a member that refuses lets the press on";
  // This release is outside the back probe but still reaches it through Tracking. It is the second
  // of the two entries counted below.
  cast->MouseUp(0, 0, 1);

  // The back probe's priority 7 is now behind the limit of 5, and 50,50 lies on it alone.
  cast->SetInputPriorityLimit(5);
  cast->MouseDown(50, 50, 1);
  EXPECT_EQ(back->log.size(), 2u) << "behind the limit: reached no member";
  EXPECT_TRUE(cast->Taken().mouseDown) << "but counts as taken";
  cast->MouseDown(100, 100, 1);
  // One pair for the front probe, one for the back probe, then two presses that reached no member.
  // The last hit empty stage, so while a limit is set even that counts as taken.
  EXPECT_EQ(catcher.log, (Log{"down+", "up+", "down+", "up+", "down+", "down+"}));
  cast->UnsetInputPriorityLimit();
  cast->MouseDown(100, 100, 1);
  EXPECT_EQ(catcher.log.back(), "down-");
  EXPECT_FALSE(cast->Taken().mouseDown);
}

TEST_F(Routing, ModalDialogsTakeEveryPressAndLockPressesBriefly) {
  auto* member = new Probe(cast, 0, 0, 100, 100, 10);
  auto* modal = new Dialog(cast, 10, 10, 20, 20, 1);
  ASSERT_TRUE(modal->AttachDialog(false));
  // The log text may hold lines from before, so the search below starts at this length.
  const size_t logMark = sktest::LogText().size();
  ticks.Advance(200);
  cast->MouseDown(50, 50, 1);
  EXPECT_TRUE(modal->log.empty()) << "200 ms after the attach nothing is routed";
  // Now 400 ms after the attach, past the 350 ms lock that the message adds up to (200 gone, 150
  // left).
  ticks.Advance(200);
  cast->MouseDown(50, 50, 1);
  cast->MouseDown(15, 15, 1);
  cast->MouseUp(90, 90, 1);
  // 50,50 misses the dialog's 10 to 30 square and is told as outside, 15,15 hits it, and the
  // release at 90,90 goes to the dialog although it lies outside.
  EXPECT_EQ(modal->log, (Log{"outside", "down", "up"}));
  EXPECT_TRUE(member->log.empty());
  // The refused press, and it alone, is said: where, and for how long yet.
  const std::string said = sktest::LogText().substr(logMark);
  EXPECT_NE(said.find("refuses a press at 50 50: a dialog came or went 200 ms ago, 150 ms left"), std::string::npos)
      << said;
  // The first and the last find being the same place proves the message was written once.
  EXPECT_EQ(said.find("refuses a press"), said.rfind("refuses a press")) << said;

  auto* second = new Dialog(cast, 60, 60, 10, 10, 1);
  EXPECT_FALSE(second->AttachDialog(false)) << "a modal main dialog is not replaced";
  // With true the dialog is attached as a second one on top, and the main dialog stays waiting
  // beneath it.
  EXPECT_TRUE(second->AttachDialog(true));
  EXPECT_EQ(cast->GetDialog(), second);
  // Each attach or detach starts the lock anew, so the clock has to pass 350 ms again before a
  // press is routed.
  ticks.Advance(400);
  cast->MouseDown(15, 15, 1);
  EXPECT_EQ(second->log, Log{"outside"}) << "the second dialog comes first";
  // Attaching null takes off the front dialog. The result says whether another dialog is left:
  // true while the main one returns, false once that has gone too.
  EXPECT_TRUE(cast->AttachDialog(nullptr, false, false)) << "the main dialog is attached again";
  EXPECT_EQ(cast->GetDialog(), modal);
  EXPECT_FALSE(cast->AttachDialog(nullptr, false, false));
  EXPECT_EQ(modal->log.back(), "detach");

  auto* modeless = new Dialog(cast, 10, 10, 20, 20, 1);
  modeless->SetModeless(true);
  ASSERT_TRUE(modeless->AttachDialog(false));
  ticks.Advance(400);
  cast->MouseDown(50, 50, 1);
  EXPECT_EQ(member->log, Log{"down"}) << "a modeless dialog lets presses through";
}

TEST_F(Routing, AttachingAModalDialogCancelsADrag) {
  auto* dragged = new Probe(cast, 0, 0, 40, 40, 5);
  cast->MouseDown(10, 10, 1);
  cast->Dragging(dragged);
  cast->MouseMove(10, 10);
  auto* modal = new Dialog(cast, 100, 100, 10, 10, 1);
  ASSERT_TRUE(modal->AttachDialog(false));
  // The dragged probe first hears the cancelled release and then the leave, so it can end its drag
  // while it still counts as being under the pointer.
  EXPECT_EQ(dragged->log, (Log{"down", "enter", "up-cancel", "leave"}));
  EXPECT_EQ(cast->GetMouseOverObj(), nullptr);
}

TEST_F(Routing, MovesAnnounceEnteringAndLeaving) {
  auto* a = new Probe(cast, 0, 0, 20, 20, 5);
  auto* shy = new Probe(cast, 40, 0, 20, 20, 5);
  shy->entersWhenAsked = false;
  cast->MouseMove(5, 5);
  cast->MouseMove(6, 6);
  cast->MouseMove(45, 5);
  cast->MouseMove(46, 5);
  cast->MouseMove(100, 100);
  // The move to 6,6 stays within the probe and is not announced; the leave comes with the move to
  // 45,5.
  EXPECT_EQ(a->log, (Log{"enter", "leave"}));
  EXPECT_EQ(shy->log, (Log{"enter", "enter"})) << "a member that refuses to enter is asked again and never left";
  EXPECT_EQ(catcher.log.back(), "move-");
}

TEST_F(Routing, WheelGoesOnlyToTheCatcherTurnedAround) {
  auto* member = new Probe(cast, 0, 0, 50, 50, 5);
  // SDL numbers the wheel buttons 4 for up and 5 for down; the cast passes them on the other way
  // round.
  cast->MouseWheel(10, 10, 5);
  cast->MouseWheel(10, 10, 4);
  EXPECT_EQ(catcher.log, (Log{"wheel-up", "wheel-down"}));
  EXPECT_TRUE(member->log.empty());
}

TEST_F(Routing, HoverGoesToTheMemberUnderThePointerUntilThePointerLeavesIt) {
  auto* member = new Probe(cast, 0, 0, 20, 20, 5);
  cast->MouseHover(5, 5);
  // The last argument tells whether a mouse move caused the call. The result is whether the hover
  // goes on, so 8,8 inside the 20 by 20 probe keeps it.
  EXPECT_TRUE(cast->MouseHoverEnded(8, 8, true)) << "a move within the member keeps the hover";
  EXPECT_FALSE(cast->MouseHoverEnded(8, 8, false)) << "any other event ends it";
  EXPECT_EQ(member->log, (Log{"hover", "hover-ended"}));
  EXPECT_EQ(catcher.log.front(), "hover+");
}

TEST_F(Routing, KeysGoToTheFirstMemberTakingKeystrokesThenTheCatcher) {
  // In front of the listener, but it never allowed keystrokes, so the cast does not ask it.
  auto* deaf = new Probe(cast, 0, 0, 5, 5, 1);
  auto* listener = new Probe(cast, 0, 0, 5, 5, 2);
  listener->AllowKeystrokes(true);
  EXPECT_TRUE(cast->KeyDown(SDLK_a, KMOD_NONE, u'a', true));
  EXPECT_TRUE(deaf->log.empty());
  listener->takes = false;
  // The listener refuses, the key moves on to the catcher, and the catcher's true becomes the
  // cast's answer.
  EXPECT_TRUE(cast->KeyDown(SDLK_a, KMOD_NONE, u'a', true));
  EXPECT_EQ(catcher.log, Log{"key"});
}

TEST_F(Routing, PadInputIgnoresDialogsAndTheLimitAndTriggersCarryThePointersX) {
  // Priority 9 is behind the limit of 1 and a modal dialog is attached. Either would stop a mouse
  // press, but neither stops the pad.
  auto* member = new Probe(cast, 0, 0, 20, 20, 9);
  auto* modal = new Dialog(cast, 50, 50, 10, 10, 1);
  ASSERT_TRUE(modal->AttachDialog(false));
  cast->SetInputPriorityLimit(1);
  cast->JoystickButtonDown(5, 5, 1);
  cast->JoystickTriggerMove(7, 5, 300, 2);
  cast->JoystickMove(5, 5, 1, 2, 0, 0);
  cast->JoystickMove(6, 6, 1, 2, 0, 0);
  cast->JoystickMove(90, 90, 1, 2, 0, 0);
  // The trigger entry carries 7, the pointer's x, and not the 300. The pad move to 6,6 is silent
  // because the probe was already entered.
  EXPECT_EQ(member->log, (Log{"pad-down", "trigger 7", "pad-enter", "pad-leave"}));
  EXPECT_FALSE(cast->Taken().padMove);
}

TEST_F(Routing, DropReceiversAreFoundByCentreThenQuarterPoints) {
  auto* dragged = new Probe(cast, 100, 100, 40, 40, 5);
  // The dragged probe spans 100 to 140 both ways: its centre is 120,120 and its first quarter
  // point 110,110.
  SpotReceiver centre(120, 120, false);
  SpotReceiver quarter(110, 110, true);
  SpotReceiver restricted(120, 120, true);
  cast->AddReceiver(&restricted);
  cast->AddReceiver(&centre);
  cast->AddReceiver(&quarter);
  // Added a second time on purpose: the duplicate must not change which receiver is found.
  cast->AddReceiver(&quarter);
  cast->SetRestrictionOn(&restricted);
  cast->Dragging(dragged);
  // The centre receiver is asked once and refuses, so the search goes on to the quarter points.
  // The restricted one holds the same centre point but is passed over without being asked.
  EXPECT_EQ(cast->DetermineReceiverOnDrag(dragged), &quarter);
  EXPECT_EQ(centre.asked, 1);
  EXPECT_EQ(restricted.asked, 0);

  SpotReceiver refusing(110, 110, false);
  cast->RemoveAllReceivers();
  cast->AddReceiver(&refusing);
  EXPECT_EQ(cast->DetermineReceiverOnDrag(dragged), nullptr);
  // Containing the point and accepting are separate: this receiver holds 110,110 and refuses, so
  // null is returned and the catcher learns that something was there.
  EXPECT_EQ(catcher.log.back(), "none-drop-contained");
  EXPECT_EQ(cast->DetermineReceiverOnClick(dragged), nullptr);
  EXPECT_EQ(catcher.log.back(), "none-click-contained");
  EXPECT_EQ(restricted.asked, 0);
}

TEST_F(Routing, ForceDialogsDisposeClosesAndDetachesEveryDialogMember) {
  EXPECT_FALSE(cast->ForceDialogsDispose(true)) << "no dialog to dispose of";
  auto* attached = new Dialog(cast, 0, 0, 10, 10, 1);
  auto* loose = new Dialog(cast, 20, 20, 10, 10, 2);
  ASSERT_TRUE(attached->AttachDialog(false));
  EXPECT_TRUE(cast->ForceDialogsDispose(true));
  EXPECT_EQ(attached->log, (Log{"detach", "detach"})) << "closed (the cast detaches it), then told again";
  // Never attached, but a dialog member of this cast, so it is told as well.
  EXPECT_EQ(loose->log, Log{"detach"});
  EXPECT_EQ(cast->GetDialog(), nullptr);
  // Disposing of the dialogs also starts the press lock, so the clock must pass it first.
  ticks.Advance(400);
  auto* member = new Probe(cast, 40, 40, 10, 10, 5);
  cast->MouseDown(45, 45, 1);
  EXPECT_EQ(member->log, Log{"down"}) << "presses reach the members again";
}

TEST_F(Routing, ClickableSpotIsWhereNoMemberInFrontWouldTakeThePress) {
  // The back probe spans x 0 to 40 and the front one 20 to 60: x 10 is on the back alone, 30 on
  // both and 50 on the front alone.
  auto* back = new Probe(cast, 0, 0, 40, 40, 5);
  auto* front = new Probe(cast, 20, 0, 40, 40, 3);
  EXPECT_TRUE(cast->ClickableSpot(back, 10, 10));
  EXPECT_FALSE(cast->ClickableSpot(back, 30, 10)) << "covered by the front member";
  EXPECT_FALSE(cast->ClickableSpot(back, 50, 10)) << "not on it at all";
  front->AllowInput(false);
  EXPECT_TRUE(cast->ClickableSpot(back, 30, 10)) << "a member that takes no input covers nothing";
  front->AllowInput(true);
  // A glide of 1000 ms with no frame run after it: what frees the spot is that the probe is
  // moving, not that it has arrived elsewhere.
  front->MoveTo(100, 100, 1000);
  EXPECT_TRUE(cast->ClickableSpot(back, 30, 10)) << "nor does a moving one";
}

}  // namespace
